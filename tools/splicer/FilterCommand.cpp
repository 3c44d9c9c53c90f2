// SPDX-License-Identifier: MIT
#include "document/StepFilter.h"
#include "messages/Translate.h"
#include "tools/splicer/Commands.h"
#include "tools/splicer/FilterChain.h"
#include "tools/splicer/StreamedCommand.h"

int RunFilter(const CommandLine& line, Console& console) {
    std::vector<QueryStep> steps;
    std::vector<StepFilter> filters;
    const int chain = ReadFilterChain(line, console, steps, filters);
    if (chain != kExitSuccess) return chain;
    return RunStreamed(
        line, console, [filters](SubItem& sub) mutable { return TakeThroughChain(filters, sub); },
        [&steps, &console](CSiftwellDoc& doc) {
            // The chain runs as Siftwell's Continue Query entries on the list of all
            // comments, and the document saves its ticked comments: untick every one the
            // chain left out. The steps were made ready above, so none is refused here.
            console.Progress().Show(Tr(u"正在筛选弹幕"), 0, 0);
            doc.RunSteps(steps);
            doc.TickOnlyResults();
        });
}

// SPDX-License-Identifier: MIT
#include "tools/splicer/FilterChain.h"

#include "document/RuleFile.h"
#include "tools/splicer/ExitStatus.h"

int ReadFilterChain(const CommandLine& line, Console& console, std::vector<QueryStep>& steps,
                    std::vector<StepFilter>& filters) {
    steps.clear();
    for (const FilterStep& item : line.steps) {
        if (!item.rulesFile) {
            steps.push_back(item.step);
            continue;
        }
        std::vector<QueryStep> rules;
        CString message;
        const RuleFileStatus status = ReadRuleFile(*item.rulesFile, rules, message);
        if (status != RuleFileStatus::Read) {
            console.Error(message);
            // A bad line is a mistake in the conditions given, as a bad option value is.
            return status == RuleFileStatus::BadLine ? kExitUsageError : kExitFileError;
        }
        steps.insert(steps.end(), rules.begin(), rules.end());
    }
    CString problem;
    if (!StepFilter::MakeChain(steps, filters, problem)) {
        console.Error(problem);
        return kExitUsageError;
    }
    return kExitSuccess;
}

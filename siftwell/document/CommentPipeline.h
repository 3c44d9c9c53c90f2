// SPDX-License-Identifier: MIT
// A comment file's records, one at a time, through what the document does between Open and
// Save: each record taken as the load takes it, changed or dropped by a step, and written as
// Save writes it. Memory does not grow with the file, and the bytes written equal those the
// document saves after the same steps.
#pragma once

#include <functional>

#include "document/StepOutcome.h"
#include "document/SubItem.h"
#include "splicer/Splicer.h"

class CommentPipeline final : public SplicerCommentSink {
public:
    // What happens to each record once taken: it may change the record, keep it, drop it, or
    // stop the pass (NeedsWholeFile). A step that needs more than the record (repeat merging)
    // keeps its own state between calls; each pipeline works on its own copy of the step.
    using Step = std::function<StepOutcome(SubItem& sub)>;

    // Writes to out (nothing before the read names the format) in saveFormat, or when that is
    // Unknown in the format Save chooses after Open: compact after a compact file, else site.
    // An empty step keeps every record as it is.
    CommentPipeline(SplicerCommentOutput& out, SplicerFormat saveFormat, Step step);

    bool Format(SplicerFormat format) override;
    bool Comment(ZobexSubEx& sub, CompactExtra& extra) override;
    bool Head(CompactHead& head) override;

    // True after the read stopped because one pass cannot give the document's bytes: another
    // format took over after comments were written, or the step asked for the whole file. The
    // caller then loads the file whole instead.
    bool NeedsWholeFile() const { return m_needsWholeFile; }
    // The comments read (kept or not) and the format they were read in.
    int Count() const { return m_count; }
    SplicerFormat InputFormat() const { return m_inputFormat; }

private:
    bool GiveUp();

    SplicerCommentOutput& m_out;
    SplicerFormat m_saveFormat;
    Step m_step;
    SplicerFormat m_inputFormat = SplicerFormat::Unknown;
    SubItem m_item;
    int m_count = 0;
    bool m_needsWholeFile = false;
};

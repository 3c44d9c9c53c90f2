// SPDX-License-Identifier: MIT
#include "document/CommentPipeline.h"

#include <utility>

#include "document/CompactRecord.h"
#include "document/RecordTakeover.h"
#include "splicer/SplicerFormats.h"

CommentPipeline::CommentPipeline(SplicerCommentOutput& out, SplicerFormat saveFormat, Step step)
    : m_out(out), m_saveFormat(saveFormat), m_step(std::move(step)) {}

bool CommentPipeline::GiveUp() {
    m_needsWholeFile = true;
    return false;
}

bool CommentPipeline::Format(SplicerFormat format) {
    if (m_inputFormat != SplicerFormat::Unknown) return GiveUp();
    m_inputFormat = format;
    if (m_saveFormat == SplicerFormat::Unknown)
        m_saveFormat = SplicerFormatRowOf(format).saveFormat;
    return m_out.Begin(m_saveFormat);
}

bool CommentPipeline::Head(CompactHead& head) {
    if (m_saveFormat != SplicerFormat::Compact) return true;
    return m_out.Head(head);
}

bool CommentPipeline::Comment(ZobexSubEx& sub, CompactExtra& extra) {
    const bool compactInput = SplicerKeepsExtras(m_inputFormat);
    TakeRecord(m_item, sub, compactInput ? &extra : nullptr, m_inputFormat);
    ++m_count;
    if (m_step) {
        const StepOutcome outcome = m_step(m_item);
        if (outcome == StepOutcome::NeedsWholeFile) return GiveUp();
        if (outcome == StepOutcome::Drop) return true;
    }
    if (m_saveFormat != SplicerFormat::Compact) return m_out.Comment(m_item, CompactExtra());
    ToCompactRecord(m_item, m_inputFormat);
    return m_out.Comment(m_item, CompactExtraOf(m_inputFormat, m_item.compactRest));
}

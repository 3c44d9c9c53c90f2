// SPDX-License-Identifier: MIT
// What every reader told by its content must give for any bytes: 0 or -1 and never a failure
// to open, one extra per record when the format keeps extras, and records that the compact
// writer writes and the compact reader reads back as they were (a text XML cannot hold, such
// as a control character, is the writer's one refusal).
#pragma once

#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "platform/HResult.h"
#include "splicer/Splicer.h"
#include "splicer/SplicerFormats.h"

inline void CheckContentRead(const FuzzFile& input, const FuzzFile& saved) {
    SplicerCommentFile file;
    SplicerReadResult result;
    const long returned = ReadCommentFile(input.Path(), file, result);
    if ((returned != 0 && returned != -1) || result.notOpened) std::abort();
    if (SplicerKeepsExtras(file.format) && file.extras.size() != file.subs.size()) std::abort();
    if (file.format == SplicerFormat::Unknown || file.extras.size() != file.subs.size()) return;

    CCompactSplicer compact;
    for (size_t i = 0; i < file.subs.size(); ++i) compact.InsertSub(file.subs[i], file.extras[i]);
    SplicerWriteResult written;
    if (compact.WriteToFile(saved.Path(), written) != 0) {
        if (written.status != XML_E_INVALIDCHAR && written.status != E_INVALIDARG) std::abort();
        return;
    }
    CCompactSplicer again;
    if (again.OpenSourceXml(saved.Path(), result) != 0 || result.status != 0) std::abort();
    if (again.m_SourceSubs.size() != file.subs.size()) std::abort();
    for (size_t i = 0; i < file.subs.size(); ++i) {
        if (!(again.m_SourceSubs[i] == file.subs[i])) std::abort();
        if (again.m_SourceExtras[i].rest != file.extras[i].rest) std::abort();
    }
}

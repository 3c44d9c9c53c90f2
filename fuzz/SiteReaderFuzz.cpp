// SPDX-License-Identifier: MIT
// The site-format reader on any bytes. A readable file always gives 0 (a malformed document
// ends the reading early, it does not fail it), and every record the reader yields survives
// being saved and read again, as the filter program's save does with loaded comments.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "splicer/Splicer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const FuzzFile input("site_reader");
    static const FuzzFile saved("site_reader_saved");
    input.Write(data, size);

    CSplicer splicer;
    SplicerReadResult result;
    if (splicer.OpenSourceXml(input.Path(), result) != 0 || result.notOpened) std::abort();

    if (splicer.WriteToFile(saved.Path()) != 0) std::abort();
    CSplicer again;
    if (again.OpenSourceXml(saved.Path(), result) != 0 || result.status != 0) std::abort();
    if (again.m_SourceSubs.size() != splicer.m_SourceSubs.size()) std::abort();
    for (size_t i = 0; i < splicer.m_SourceSubs.size(); ++i) {
        const ZobexSubEx& written = splicer.m_SourceSubs[i];
        const ZobexSubEx& read = again.m_SourceSubs[i];
        if (!(written == read) || (written.isCData != 0) != (read.isCData != 0)) std::abort();
    }
    return 0;
}

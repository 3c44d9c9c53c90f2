// SPDX-License-Identifier: MIT
// The Niconico reader on any bytes: a readable file always gives 0, and no record it yields
// is marked as a CDATA message.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "splicer/Splicer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const FuzzFile input("nico_reader");
    input.Write(data, size);

    CNicoSplicer splicer;
    SplicerReadResult result;
    if (splicer.OpenSourceXml(input.Path(), result) != 0 || result.notOpened) std::abort();
    for (const ZobexSubEx& sub : splicer.m_SourceSubs) {
        if (sub.isCData != 0) std::abort();
    }
    return 0;
}

// SPDX-License-Identifier: MIT
// The plain-text configuration reader on any bytes, as UTF-16 (after FF FE) or as 8-bit text
// in a multi-byte ANSI code page: 0 or -1, nothing thrown, the width list keeps its length
// and a file that was accepted leaves exactly one save folder.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "tunecraft/Tunecraft.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceEnabled(false);
    // A code page with multi-byte characters exercises the conversion more than a single-byte one.
    setenv("TUNECRAFT_ANSI_CODEPAGE", "CP936", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const FuzzFile input("config_text");
    input.Write(data, size);

    CTunecraft config(nullptr);
    const size_t widths = config.m_ColumnWidths.size();
    const int result = config.ReadConfigure(input.Path());
    if (result != 0 && result != -1) std::abort();
    if (config.m_ColumnWidths.size() != widths) std::abort();
    if (result == 0 && config.m_SavePaths.size() != 1) std::abort();
    return 0;
}

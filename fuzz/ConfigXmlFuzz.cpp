// SPDX-License-Identifier: MIT
// The XML configuration reader on any bytes: 0 or -1, and the configuration it leaves always
// has a save folder and as many column widths as column titles.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "tunecraft/Tunecraft.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const FuzzFile input("config_xml");
    input.Write(data, size);

    CTunecraft config(nullptr);
    const int result = config.ReadConfigureXml(input.Path());
    if (result != 0 && result != -1) std::abort();
    if (config.m_SavePaths.empty() || config.m_ColumnNames.empty()) std::abort();
    if (config.m_ColumnNames.size() != config.m_ColumnWidths.size()) std::abort();
    return 0;
}

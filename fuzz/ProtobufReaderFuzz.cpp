// SPDX-License-Identifier: MIT
// The protobuf reader on any bytes, through the reading of a file by its content: see
// ContentReaderCheck.h for what it must give.
#include <cstdint>

#include "fuzz/ContentReaderCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const FuzzFile input("protobuf_reader");
    static const FuzzFile saved("protobuf_reader_saved");
    input.Write(data, size);
    CheckContentRead(input, saved);
    return 0;
}

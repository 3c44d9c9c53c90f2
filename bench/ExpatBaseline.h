// SPDX-License-Identifier: MIT
// The floor the comment reads are measured against: expat alone over a file, read in 64 KiB
// pieces, with empty handlers.
#pragma once

#include <expat.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace expat_baseline {

inline void OnStart(void*, const XML_Char*, const XML_Char**) {}
inline void OnEnd(void*, const XML_Char*) {}
inline void OnText(void*, const XML_Char*, int) {}

}  // namespace expat_baseline

// Parses the file at path with expat and nothing else.
inline void ExpatParse(const std::string& path) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetElementHandler(parser, expat_baseline::OnStart, expat_baseline::OnEnd);
    XML_SetCharacterDataHandler(parser, expat_baseline::OnText);
    const int fd = ::open(path.c_str(), O_RDONLY);
    for (;;) {
        void* buffer = XML_GetBuffer(parser, 65536);
        const ssize_t n = ::read(fd, buffer, 65536);
        if (n < 0 || XML_ParseBuffer(parser, static_cast<int>(n), n == 0) != XML_STATUS_OK) break;
        if (n == 0) break;
    }
    ::close(fd);
    XML_ParserFree(parser);
}

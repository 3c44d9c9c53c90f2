// SPDX-License-Identifier: MIT
// An opened comment file with its first bytes read, so that its format can be told by its
// content before a reader takes it; works for pipes too, which cannot be read twice.
#pragma once

#include <string>
#include <string_view>

#include "common/FileStream.h"
#include "platform/ComBase.h"
#include "splicer/Splicer.h"

class InputBytes {
public:
    // Opens path and reads its first bytes (up to a few KB). On failure traces "Error creating
    // file reader, error is %08.8lx" and gives the system error in result-code form.
    HRESULT Open(const CString& path);

    // The first bytes of the file; all of it when it is that short.
    std::string_view Head() const { return m_head; }
    // The stream, positioned after Head.
    FileStream* Stream() const { return m_stream.Get(); }
    // Moves the stream back to the file's start when it can (Head is then read again by
    // whoever reads the stream) and empties Head; false for a pipe, whose Head stays.
    bool Rewind();
    // Appends the rest of the file after Head to Head; the system error on failure.
    HRESULT ReadRest();
    // Gives up Head's bytes, leaving it empty.
    std::string TakeHead() { return std::move(m_head); }

private:
    CComPtr<FileStream> m_stream;
    std::string m_head;
};

// What the first bytes of a file say of its content.
enum class ContentKind {
    Empty,  // no byte at all
    Xml,    // a byte-order mark or white space, then "<", or UTF-16 without a mark
    Json,   // white space, then "{" or "["
    Other,  // anything else: perhaps a protobuf segment
};

// The kind of content head, the first bytes of a file, starts.
ContentKind KindOfContent(std::string_view head);

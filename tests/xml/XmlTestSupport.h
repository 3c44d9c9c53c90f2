// SPDX-License-Identifier: MIT
// Reads a whole document through the XML reader and writes one through the writer, for the
// XML tests.
#pragma once

#include <string>
#include <vector>

#include "platform/XmlLite.h"
#include "tests/xml/MemoryStream.h"

// One node as the reader reports it.
struct NodeRow {
    XmlNodeType type;
    std::u16string prefix;
    std::u16string name;
    std::u16string value;
    bool empty = false;
    friend bool operator==(const NodeRow&, const NodeRow&) = default;
};

// Every node of a document, and what the last Read returned.
struct ReadOutcome {
    std::vector<NodeRow> nodes;
    HRESULT end = S_OK;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

// A reader attached to stream through an input made with the name "utf-8".
CComPtr<IXmlReader> OpenReader(MemoryStream& stream);

// Reads xml, handed out by the stream in pieces of piece bytes, until Read stops.
ReadOutcome ReadAll(const std::string& xml, std::uint32_t piece = 1u << 30);

// A writer over stream through an output named "utf-8", with indentation as given.
CComPtr<IXmlWriter> OpenWriter(MemoryStream& stream, bool indent);

std::string ToUtf8(const std::u16string& text);

void PrintTo(const NodeRow& row, std::ostream* out);

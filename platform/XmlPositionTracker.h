// SPDX-License-Identifier: MIT
// Line and column of places in a UTF-8 document, worked out only when asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CXmlPositionTracker {
public:
    // A line from 1 and a column from 1, counted in characters; a line ends at LF, CR or CR LF.
    struct Position {
        std::uint32_t line = 1;
        std::uint32_t column = 1;
    };

    // Forgets all bytes and the base; the next byte appended has offset 0.
    void Reset();
    // Keeps a copy of the next count bytes of the document.
    void Append(const char* bytes, std::size_t count);
    // Tells the position of the byte at offset, known from elsewhere. Offsets before it can no
    // longer be asked for, and the bytes before it are dropped with the next Append.
    void SetBase(std::uint64_t offset, Position position);
    // Offset just past the last byte appended.
    std::uint64_t End() const { return m_firstOffset + m_bytes.size(); }
    // Counts the LF at offset as a line end of its own even after a CR, as the parser does
    // where a piece of input ended between the two.
    void SeparateLineEndAt(std::uint64_t offset);
    // The position of the byte at offset, which lies between the base and the end of the bytes
    // appended; counts on from the last answer when offset is not before it.
    Position At(std::uint64_t offset);

private:
    bool IsSeparate(const char* lineFeed) const;

    // The document's bytes from offset m_firstOffset on.
    std::vector<char> m_bytes;
    std::uint64_t m_firstOffset = 0;
    // Offsets given to SeparateLineEndAt, in order, none before the base after an Append.
    std::vector<std::uint64_t> m_separateLineEnds;
    std::uint64_t m_baseOffset = 0;
    Position m_base;
    std::uint64_t m_lastOffset = 0;
    Position m_last;
};

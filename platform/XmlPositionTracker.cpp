// SPDX-License-Identifier: MIT
#include "platform/XmlPositionTracker.h"

#include <algorithm>
#include <cassert>

void CXmlPositionTracker::Reset() {
    m_bytes.clear();
    m_separateLineEnds.clear();
    m_firstOffset = m_baseOffset = m_lastOffset = 0;
    m_base = m_last = Position{};
}

void CXmlPositionTracker::Append(const char* bytes, std::size_t count) {
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + (m_baseOffset - m_firstOffset));
    m_firstOffset = m_baseOffset;
    std::erase_if(m_separateLineEnds, [this](std::uint64_t at) { return at < m_baseOffset; });
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

void CXmlPositionTracker::SeparateLineEndAt(std::uint64_t offset) {
    m_separateLineEnds.push_back(offset);
}

void CXmlPositionTracker::SetBase(std::uint64_t offset, Position position) {
    assert(offset >= m_baseOffset && offset <= m_firstOffset + m_bytes.size());
    m_baseOffset = m_lastOffset = offset;
    m_base = m_last = position;
}

CXmlPositionTracker::Position CXmlPositionTracker::At(std::uint64_t offset) {
    assert(offset >= m_baseOffset && offset <= m_firstOffset + m_bytes.size());
    if (offset < m_lastOffset) {
        m_lastOffset = m_baseOffset;
        m_last = m_base;
    }
    const char* byte = m_bytes.data() + (m_lastOffset - m_firstOffset);
    const char* end = m_bytes.data() + (offset - m_firstOffset);
    for (; byte < end; ++byte) {
        if (*byte == '\n' || *byte == '\r') {
            if (*byte == '\r' && byte + 1 < end && byte[1] == '\n' && !IsSeparate(byte + 1)) {
                ++byte;
            }
            ++m_last.line;
            m_last.column = 1;
        } else if ((static_cast<unsigned char>(*byte) & 0xC0) != 0x80) {
            // Every byte but a UTF-8 continuation byte starts a character.
            ++m_last.column;
        }
    }
    m_lastOffset = offset;
    return m_last;
}

bool CXmlPositionTracker::IsSeparate(const char* lineFeed) const {
    const std::uint64_t offset = m_firstOffset + (lineFeed - m_bytes.data());
    return std::find(m_separateLineEnds.begin(), m_separateLineEnds.end(), offset) !=
           m_separateLineEnds.end();
}

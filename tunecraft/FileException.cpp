// SPDX-License-Identifier: MIT
#include "tunecraft/FileException.h"

#include <cstring>
#include <utility>

#include "platform/SystemPath.h"
CFileException::CFileException(CString fileName, int osError, bool writing)
    : m_strFileName(std::move(fileName)), m_lOsError(osError) {
    m_message = std::string(writing ? "Error writing file " : "Error reading file ") +
                PathForDisplay(m_strFileName).ToUtf8() + ": " + std::strerror(osError);
}

const char* CFileException::what() const noexcept { return m_message.c_str(); }

// SPDX-License-Identifier: MIT
// The failure of a file operation that passes out of CTunecraft::WriteConfigure (and out of
// ReadConfigure on a read error of the system).
#pragma once

#include <exception>
#include <string>

#include "platform/CString.h"
#include "tunecraft/tunecraft_export.h"

class TUNECRAFT_API CFileException : public std::exception {
public:
    // A failure to read (writing false) or write (writing true) fileName with the system
    // error osError (an errno value).
    CFileException(CString fileName, int osError, bool writing);
    // "Error writing file <name>: <system message>" (or "reading"), UTF-8.
    const char* what() const noexcept override;

    CString m_strFileName;
    int m_lOsError;

private:
    std::string m_message;
};

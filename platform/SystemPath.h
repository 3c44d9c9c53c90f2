// SPDX-License-Identifier: MIT
// File names between the system, which takes any bytes, and the wide text that carries them
// through the program. A name that is not UTF-8 keeps its bytes: each byte that does not
// decode stands as a lone surrogate U+DC80 to U+DCFF, which encodes back to the same byte.
#pragma once

#include <string>
#include <string_view>

#include "platform/CString.h"

// The text of a name from the system: UTF-8 decoded, every byte of an invalid sequence as
// U+DC00 plus the byte. The empty name gives the empty text.
CString PathFromSystem(std::string_view bytes);
// The bytes of a name for the system; PathToSystem(PathFromSystem(b)) == b for any b. A lone
// surrogate outside U+DC80 to U+DCFF, which no name decodes to, becomes U+FFFD's bytes.
std::string PathToSystem(const CString& path);
// True when the name holds a byte that did not decode (a lone surrogate of that range).
bool HasUndecodedBytes(const CString& path);
// The name as a one-line message shows it: each byte that did not decode as "\xE9", a line
// break or tab as "\n", "\r", "\t", any other control character (C0, DEL, C1, the line and
// paragraph separators) by its code, "\x1B" or "\u0085"; the rest as is. Every message that
// names a file names it through this.
CString PathForDisplay(const CString& path);

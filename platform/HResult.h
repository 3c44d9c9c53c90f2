// SPDX-License-Identifier: MIT
// Result codes of the stream and XML layers: 0 success, 1 "nothing left", negative failure.
#pragma once

#include <cstdint>

using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);

// Failure of the XML reader: the document is not well-formed at the reader's position.
constexpr HRESULT XML_E_MALFORMED = static_cast<HRESULT>(0xC00CEE00u);
// Failure of the XML reader: the document holds a document type declaration, which is refused.
constexpr HRESULT XML_E_DTDPROHIBITED = static_cast<HRESULT>(0xC00CEE3Bu);
// Failure of the XML reader: the input is not UTF-8 (for example UTF-16 with a byte-order mark).
constexpr HRESULT XML_E_ENCODING = static_cast<HRESULT>(0xC00CE556u);
// Failure of the XML writer: a text holds a character that XML cannot represent.
constexpr HRESULT XML_E_INVALIDCHAR = static_cast<HRESULT>(0xC00CEF00u);
// Failure of the XML writer: the call does not fit the writer's state (no open element).
constexpr HRESULT XML_E_INVALIDSTATE = static_cast<HRESULT>(0xC00CEF01u);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// The result-code form of a system error: c > 0 becomes (c & 0xFFFF) | 0x80070000, the rest stay.
constexpr HRESULT HResultFromSystemError(int error) {
    return error <= 0
               ? static_cast<HRESULT>(error)
               : static_cast<HRESULT>((static_cast<std::uint32_t>(error) & 0xFFFFu) | 0x80070000u);
}

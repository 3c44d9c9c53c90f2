// SPDX-License-Identifier: MIT
// The XML reader and writer set up over a stream as both libraries use them, with the fixed
// trace line of each step that fails.
#pragma once

#include "platform/ComBase.h"
#include "platform/XmlLite.h"

// How a library ends its trace lines: the comment library ends each failure line with a line
// break, the configuration library prints it without one.
enum class TraceEnd { LineBreak, None };

// Makes reader read stream as UTF-8 (base address "c:\temp"). On failure traces the step
// ("Error creating xml reader, ...", "Error creating xml reader with encoding code page, ..."
// or "Error setting input for reader, ...", with the code as %08.8lx) and returns its code;
// reader and input then hold what was made before it.
HRESULT SetUpXmlReader(IUnknown* stream, TraceEnd end, CComPtr<IXmlReader>& reader,
                       CComPtr<IUnknown>& input);

// Makes writer write to stream as UTF-8 with indentation. On failure traces the step
// ("Error creating xml writer, ...", "Error creating xml writer output with encoding name,
// ...", "Error setting output for writer, ..." or "Error setting indent property in writer,
// ...") and returns its code; writer and output then hold what was made before it.
HRESULT SetUpXmlWriter(IUnknown* stream, TraceEnd end, CComPtr<IXmlWriter>& writer,
                       CComPtr<IUnknown>& output);

// SPDX-License-Identifier: MIT
// A pull XML reader and a streaming XML writer over IStream, with the calls and results that
// the comment and configuration files need.
#pragma once

#include <cstdint>

#include "platform/ComBase.h"

enum XmlNodeType : std::uint32_t {
    XmlNodeType_None = 0,
    XmlNodeType_Element = 1,
    XmlNodeType_Attribute = 2,
    XmlNodeType_Text = 3,
    XmlNodeType_CDATA = 4,
    XmlNodeType_ProcessingInstruction = 7,
    XmlNodeType_Comment = 8,
    XmlNodeType_DocumentType = 10,
    XmlNodeType_Whitespace = 13,
    XmlNodeType_EndElement = 15,
    XmlNodeType_XmlDeclaration = 17,
};

enum XmlStandalone : std::uint32_t {
    XmlStandalone_Omit = 0,
    XmlStandalone_Yes = 1,
    XmlStandalone_No = 2,
};

enum XmlWriterProperty : std::uint32_t {
    XmlWriterProperty_Indent = 1,
};

// Reads a UTF-8 document node by node. Names and values are NUL-terminated and stay valid
// until the next Read or SetInput. A document type declaration is refused where it stands
// (XML_E_DTDPROHIBITED); no entity is ever expanded. White space outside the root element
// comes as white-space nodes; CDATA sections that follow each other directly are one node.
class IXmlReader : public IUnknown {
public:
    // Attaches an input made by CreateXmlReaderInputWithEncodingName (or a stream, read as
    // UTF-8) and starts the document afresh; null detaches. E_NOINTERFACE for anything else.
    virtual HRESULT SetInput(IUnknown* input) = 0;
    // Moves to the next node: S_OK with its type, S_FALSE at the end of the document, or a
    // failure (malformed from here on, refused declaration, undecodable, read error). Every
    // node before the failing point is delivered first; after a failure every call fails.
    // A read failure of the stream is returned as it is; E_UNEXPECTED without an input.
    virtual HRESULT Read(XmlNodeType* nodeType) = 0;
    // The prefix of the current element or attribute; length 0 when there is none.
    virtual HRESULT GetPrefix(const char16_t** prefix, std::uint32_t* length) = 0;
    // The local name of the current element, attribute, processing instruction or
    // declaration ("xml").
    virtual HRESULT GetLocalName(const char16_t** name, std::uint32_t* length) = 0;
    // The value of the current node or attribute, entities resolved.
    virtual HRESULT GetValue(const char16_t** value, std::uint32_t* length) = 0;
    // True for an element written as an empty-element tag (it has no end node), also while
    // on one of its attributes.
    virtual bool IsEmptyElement() = 0;
    // S_OK on the first attribute, S_FALSE when the node has none.
    virtual HRESULT MoveToFirstAttribute() = 0;
    // S_OK on the next attribute (the first when on the element), S_FALSE when none is left.
    virtual HRESULT MoveToNextAttribute() = 0;
    // Back from an attribute to its element: S_OK, or S_FALSE when not on an attribute.
    virtual HRESULT MoveToElement() = 0;
    // 1-based line and column of the current node, or of the failure after a failed Read.
    virtual HRESULT GetLineNumber(std::uint32_t* line) = 0;
    virtual HRESULT GetLinePosition(std::uint32_t* column) = 0;
};

// Writes a UTF-8 document with a byte-order mark, buffered and passed to the stream in large
// blocks. A call that fails writes nothing. Failures: E_UNEXPECTED without an output,
// XML_E_INVALIDSTATE for a call out of order (nothing open, a second root, an attribute after
// content), E_INVALIDARG for a name that is not an XML name, E_NOTIMPL for a namespace URI;
// once the stream fails, that failure is returned by the call that hit it and every later one.
class IXmlWriter : public IUnknown {
public:
    // Attaches an output made by CreateXmlWriterOutputWithEncodingName (or a stream, written
    // as UTF-8) and starts a new document; the previous output is flushed first.
    virtual HRESULT SetOutput(IUnknown* output) = 0;
    // Only XmlWriterProperty_Indent is known: nonzero puts every element on a line of its own.
    virtual HRESULT SetProperty(std::uint32_t property, std::intptr_t value) = 0;
    // Writes the declaration: version 1.0, encoding utf-8, standalone as given; only as the
    // first thing of the document.
    virtual HRESULT WriteStartDocument(XmlStandalone standalone) = 0;
    // Opens an element; with indentation on a new line indented by two blanks per level,
    // unless its parent holds text.
    virtual HRESULT WriteStartElement(const char16_t* prefix, const char16_t* localName,
                                      const char16_t* namespaceUri) = 0;
    // Adds an attribute to the element just opened; the value is escaped so that tabs, line
    // ends and quotes read back unchanged. XML_E_INVALIDCHAR as for WriteString.
    virtual HRESULT WriteAttributeString(const char16_t* prefix, const char16_t* localName,
                                         const char16_t* namespaceUri, const char16_t* value) = 0;
    // Escaped character data (& < > and carriage returns as references); XML_E_INVALIDCHAR
    // for a character XML cannot hold (a control character other than tab, line feed and
    // carriage return, U+FFFE, U+FFFF, a lone surrogate). Null counts as empty.
    virtual HRESULT WriteString(const char16_t* text) = 0;
    // One CDATA section, or several when the text holds "]]>"; XML_E_INVALIDCHAR as for
    // WriteString, and for a carriage return, which a section cannot carry unchanged.
    virtual HRESULT WriteCData(const char16_t* text) = 0;
    // Markup written as it stands, as content of the open element and placed like an element
    // (with indentation on a new line, unless the parent holds text); for markup kept from a
    // file read before. It must be well-formed content: only XML_E_INVALIDCHAR as for
    // WriteString is checked.
    virtual HRESULT WriteRaw(const char16_t* markup) = 0;
    // Closes the innermost element with an end tag, also when it is empty.
    virtual HRESULT WriteFullEndElement() = 0;
    // Closes every open element (an empty one as an empty-element tag).
    virtual HRESULT WriteEndDocument() = 0;
    // Passes everything buffered to the stream; the stream's failure if it fails.
    virtual HRESULT Flush() = 0;
};

// A new reader (iid IID_IXmlReader); malloc must be null.
HRESULT CreateXmlReader(REFIID iid, void** reader, void* malloc);
// An input over stream that is decoded as UTF-8 whatever the document declares; a UTF-16
// byte-order mark is refused by Read with XML_E_ENCODING. E_INVALIDARG for an encoding name
// other than "utf-8" (any letter case; null counts as utf-8).
HRESULT CreateXmlReaderInputWithEncodingName(IUnknown* stream, void* malloc,
                                             const char16_t* encodingName, bool encodingHint,
                                             const char16_t* baseUri, IUnknown** input);
// A new writer (iid IID_IXmlWriter); malloc must be null.
HRESULT CreateXmlWriter(REFIID iid, void** writer, void* malloc);
// An output over stream in the named encoding; only "utf-8" (any letter case) is known,
// anything else gives E_INVALIDARG.
HRESULT CreateXmlWriterOutputWithEncodingName(IUnknown* stream, void* malloc,
                                              const char16_t* encodingName, IUnknown** output);

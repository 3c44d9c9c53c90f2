// SPDX-License-Identifier: MIT
// The writing that every comment format shares: a new file beside the target that replaces it
// only once everything is on disk, the XML writer set up with indentation over it, and writer
// calls that trace their failures. A format supplies its root element and what it holds.
#pragma once

#include "common/FileStream.h"
#include "platform/XmlLite.h"
#include "splicer/Splicer.h"

class CommentWriter {
public:
    virtual ~CommentWriter() = default;

    // Writes the document to path, replacing it only when all was written. 0, or -1 with
    // result telling the failed step and why (E_OUTOFMEMORY when memory ran out, also in a
    // producer the format calls), and any existing file left untouched.
    int Write(CString path, SplicerWriteResult& result);

protected:
    // Writes the root element and everything in it, after the declaration; 0, or the failure
    // code after a traced failure.
    virtual HRESULT WriteRoot() = 0;

    HRESULT StartElement(const char16_t* name);
    // Closes the innermost element with an end tag, also when it is empty.
    HRESULT EndElement();
    // Character data, or a CDATA section when cdata is set; a text holding a NUL is refused
    // with XML_E_INVALIDCHAR, since the writer would cut it there.
    HRESULT WriteText(const CString& text, bool cdata);
    // An element holding the text as character data.
    HRESULT WriteTextElement(const char16_t* name, const CString& text);
    // An attribute of the element just started; NUL refused as for WriteText.
    HRESULT WriteAttribute(const char16_t* name, const CString& value);
    // Traces a failure of the kind of call named by method; returns hr.
    static HRESULT Checked(HRESULT hr, const char16_t* method);

    // The site format's root start, and one comment as a data element: playTime, message with
    // its three style attributes, times (SiteWriter.cpp).
    HRESULT StartSiteRoot() { return StartElement(u"information"); }
    HRESULT WriteSiteComment(const ZobexSubEx& sub);
    // The compact format's root start, a head (its markup, else an element of its name and
    // text), and one comment as a d element whose p packs the five fields and the extra's rest,
    // followed by the extra's attributes (CompactWriter.cpp). A comma inside one of the five
    // fields, a rest that does not start with one, or an extra attribute named p or twice, is
    // refused with E_INVALIDARG, since the element could not be read back as written.
    HRESULT StartCompactRoot() { return StartElement(u"i"); }
    HRESULT WriteCompactHead(const CompactHead& head);
    HRESULT WriteCompactComment(const ZobexSubEx& sub, const CompactExtra& extra);

private:
    int WriteFile(CString path, SplicerWriteResult& result);
    HRESULT WriteExtraAttributes(const CompactExtra& extra);
    HRESULT WriteDocument(FileStream* stream);

    IXmlWriter* m_writer = nullptr;
    CString m_p;
    CString m_prefix;
    CString m_local;
    CString m_value;
};

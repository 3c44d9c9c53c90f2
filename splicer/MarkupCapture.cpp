// SPDX-License-Identifier: MIT
#include "splicer/MarkupCapture.h"

void AppendEscapedMarkup(std::u16string& markup, std::u16string_view value, bool inAttribute) {
    for (const char16_t c : value) {
        switch (c) {
            case u'&':
                markup += u"&amp;";
                break;
            case u'<':
                markup += u"&lt;";
                break;
            case u'>':
                markup += u"&gt;";
                break;
            case u'\r':
                markup += u"&#xD;";
                break;
            case u'"':
                markup += inAttribute ? u"&quot;" : u"\"";
                break;
            case u'\t':
                markup += inAttribute ? u"&#x9;" : u"\t";
                break;
            case u'\n':
                markup += inAttribute ? u"&#xA;" : u"\n";
                break;
            default:
                markup += c;
        }
    }
}

void MarkupCapture::AppendName(Name prefix, Name localName) {
    if (!prefix.empty()) m_markup.append(prefix).push_back(u':');
    m_markup.append(localName);
}

void MarkupCapture::StartElement(Name prefix, Name localName) {
    m_markup += u'<';
    const std::size_t start = m_markup.size();
    AppendName(prefix, localName);
    m_open.push_back(m_names.size());
    m_names.append(m_markup, start, m_markup.size() - start);
}

void MarkupCapture::Attribute(Name prefix, Name localName, std::u16string_view value) {
    m_markup += u' ';
    AppendName(prefix, localName);
    m_markup += u"=\"";
    AppendEscapedMarkup(m_markup, value, true);
    m_markup += u'"';
}

void MarkupCapture::EndStartTag(bool empty) {
    if (!empty) {
        m_markup += u'>';
        return;
    }
    m_markup += u"/>";
    m_names.resize(m_open.back());
    m_open.pop_back();
}

void MarkupCapture::EndElement() {
    if (m_open.empty()) return;
    m_markup += u"</";
    m_markup.append(m_names, m_open.back());
    m_markup += u'>';
    m_names.resize(m_open.back());
    m_open.pop_back();
}

void MarkupCapture::Content(std::u16string_view value, bool cdata) {
    if (m_open.size() == 1) m_text.assign(value);
    if (!cdata) {
        AppendEscapedMarkup(m_markup, value, false);
        return;
    }
    // "]]>" cannot stand inside a section: the section ends after "]]" and the next starts
    // with ">".
    m_markup += u"<![CDATA[";
    std::size_t start = 0;
    for (std::size_t end; (end = value.find(u"]]>", start)) != std::u16string_view::npos;
         start = end + 2) {
        m_markup.append(value.substr(start, end + 2 - start)).append(u"]]><![CDATA[");
    }
    m_markup.append(value.substr(start)).append(u"]]>");
}

void MarkupCapture::Comment(std::u16string_view value) {
    m_markup.append(u"<!--").append(value).append(u"-->");
}

void MarkupCapture::ProcessingInstruction(Name target, std::u16string_view value) {
    m_markup.append(u"<?").append(target);
    if (!value.empty()) m_markup.append(u" ").append(value);
    m_markup.append(u"?>");
}

void MarkupCapture::CloseAll() {
    while (Active()) EndElement();
}

std::u16string MarkupCapture::TakeMarkup() {
    std::u16string markup = std::move(m_markup);
    m_markup.clear();
    return markup;
}

std::u16string MarkupCapture::TakeText() {
    std::u16string text = std::move(m_text);
    m_text.clear();
    return text;
}

// SPDX-License-Identifier: MIT
// A node of a document written back as XML markup while it is read: an element with
// everything inside it, an XML comment, a processing instruction or a text, so that data no
// comment format models can be written again exactly as it stood.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class MarkupCapture {
public:
    using Name = std::u16string_view;

    // True from the start of a captured element until its end.
    bool Active() const { return !m_open.empty(); }

    // Starts an element (the outermost one starts the capture); its attributes follow, then
    // EndStartTag.
    void StartElement(Name prefix, Name localName);
    void Attribute(Name prefix, Name localName, std::u16string_view value);
    // Closes the start tag, as an empty-element tag when empty (which also ends the element).
    void EndStartTag(bool empty);
    void EndElement();
    // Character data (also white space) or a CDATA section. Within the outermost element
    // itself (not deeper) the last one is its text.
    void Content(std::u16string_view value, bool cdata);
    void Comment(std::u16string_view value);
    void ProcessingInstruction(Name target, std::u16string_view value);
    // Ends the elements still open, for a document that ended early.
    void CloseAll();

    // The markup captured since the last Take and the text of its outermost element; empties
    // both.
    std::u16string TakeMarkup();
    std::u16string TakeText();

private:
    void AppendName(Name prefix, Name localName);

    std::u16string m_markup;
    std::u16string m_text;
    // Per open element, the offset of its name in m_names.
    std::vector<std::size_t> m_open;
    std::u16string m_names;
};

// Appends value to markup escaped as character data (& < > and carriage returns as
// references), or as an attribute value (also " tab and line feed) when inAttribute.
void AppendEscapedMarkup(std::u16string& markup, std::u16string_view value, bool inAttribute);

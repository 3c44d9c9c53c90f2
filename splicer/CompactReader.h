// SPDX-License-Identifier: MIT
// The compact reader: one record per d element, its play time, mode, size, colour and posting
// time from the first five fields of the p attribute, the fields after them and the d's other
// attributes into an extra beside the record, its text from the d's content. Every other node
// of the root (elements whole, XML comments, processing instructions, texts other than white
// space) is a head, kept as markup with its place among the comments.
#pragma once

#include "splicer/CommentFormat.h"
#include "splicer/MarkupCapture.h"

class CompactReader final : public CommentFormat {
public:
    using CommentFormat::CommentFormat;

    void StartElement(Name name) override {
        using namespace std::string_view_literals;
        ++m_depth;
        m_onComment = name == u"d"sv;
        if (m_onComment) {
            m_inComment = true;
        } else if (!m_inComment && m_depth == 2) {
            m_headName.assign(name);
            m_keep = true;
        }
    }

    void Attribute(Name prefix, Name name, const char16_t* value, std::uint32_t length) override {
        using namespace std::string_view_literals;
        if (!m_onComment) return;
        if (name == u"p"sv && prefix.empty()) {
            Unpack(std::u16string_view(value, length));
        } else {
            AddAttribute(prefix, name, std::u16string_view(value, length));
        }
    }

    // The last node wins, as in the other formats; a CDATA section marks the message as one.
    // Text of the root itself other than white space is a head.
    void Content(const char16_t* value, std::uint32_t length, bool cdata) override {
        if (m_inComment) {
            m_record.isCData = cdata ? 1 : 0;
            m_record.message.str().assign(value, length);
        } else if (m_depth == 1) {
            KeepRootText(std::u16string_view(value, length), cdata);
        }
    }

    bool KeepsElement() const override { return m_keep; }
    bool KeepsOtherNode() const override { return m_depth == 1 && !m_inComment; }
    void Kept(std::u16string&& markup, std::u16string&& text) override {
        CompactHead head;
        if (m_keep) {
            head.name.str() = std::move(m_headName);
            m_headName.clear();
            --m_depth;
            m_keep = false;
        }
        head.text.str() = std::move(text);
        head.markup.str() = std::move(markup);
        head.commentsBefore = Count();
        Target().Head(head);
    }

    // A d's end appends its record whether or not a d started, as the other formats' ends do.
    void EndElement(Name name) override {
        using namespace std::string_view_literals;
        if (name == u"d"sv) AppendComment();
        --m_depth;
    }

    // <d p="..."/> is a comment with an empty text.
    void EndEmptyElement() override {
        if (m_onComment) AppendComment();
        m_onComment = false;
        --m_depth;
    }

private:
    void AppendComment() {
        AppendRecord(m_extra);
        m_extra = Cleared();
        m_inComment = false;
    }

    void AddAttribute(Name prefix, Name name, std::u16string_view value) {
        if (prefix.empty()) {
            m_extra.AddAttribute(name, value);
            return;
        }
        std::u16string& qualified = m_qualified;
        qualified.assign(prefix).append(u":").append(name);
        m_extra.AddAttribute(qualified, value);
    }

    // The text between the root's children, its surrounding white space left to the writer's
    // line breaks.
    void KeepRootText(std::u16string_view text, bool cdata) {
        constexpr std::u16string_view kWhite = u" \t\r\n";
        const std::size_t first = text.find_first_not_of(kWhite);
        if (first == std::u16string_view::npos && !cdata) return;
        if (!cdata) text = text.substr(first, text.find_last_not_of(kWhite) + 1 - first);
        MarkupCapture markup;
        markup.Content(text, cdata);
        Kept(markup.TakeMarkup(), std::u16string());
    }

    // Splits p at its commas: the first five fields go to the record as they stand (missing
    // ones empty), the rest, from the fifth field's end on, to the extra.
    void Unpack(std::u16string_view p) {
        CString* const fields[] = {&m_record.playTime, &m_record.style.mode,
                                   &m_record.style.fontsize, &m_record.style.color,
                                   &m_record.times};
        size_t at = 0;
        bool more = true;
        for (CString* field : fields) {
            if (!more) {
                field->Empty();
                continue;
            }
            size_t end = p.find(u',', at);
            if (end == std::u16string_view::npos) {
                end = p.size();
                more = false;
            }
            field->str().assign(p.data() + at, end - at);
            at = end + 1;
        }
        if (more) {
            m_extra.rest.str().assign(p.data() + at - 1, p.size() - (at - 1));
        } else {
            m_extra.rest.Empty();
        }
    }

    // Like the record under construction, the extra starts empty: only a p gives it fields.
    static CompactExtra Cleared() { return CompactExtra{CString()}; }

    CompactExtra m_extra = Cleared();
    std::u16string m_headName;
    std::u16string m_qualified;
    int m_depth = 0;
    bool m_onComment = false;  // the element that started last is a d
    bool m_inComment = false;
    bool m_keep = false;  // the element that started last is kept whole
};

// The compact reader: one record per d element, its play time, mode, size, colour and posting
// time from the first five fields of the p attribute, the fields after them into an extra
// beside the record, its text from the d's content; the other children of the root are the
// head elements.
#pragma once

#include "splicer/CommentFormat.h"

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
            m_head = CompactHead{CString(name), CString()};
            m_inHead = true;
        }
    }

    void Attribute(Name name, const char16_t* value, std::uint32_t length) override {
        using namespace std::string_view_literals;
        if (m_onComment && name == u"p"sv) Unpack(std::u16string_view(value, length));
    }

    // The last node wins, as in the other formats; a CDATA section marks the message as one.
    void Content(const char16_t* value, std::uint32_t length, bool cdata) override {
        if (m_inComment) {
            m_record.isCData = cdata ? 1 : 0;
            m_record.message.str().assign(value, length);
        } else if (m_inHead && m_depth == 2) {
            m_head.text.str().assign(value, length);
        }
    }

    // A d's end appends its record whether or not a d started, as the other formats' ends do.
    void EndElement(Name name) override {
        using namespace std::string_view_literals;
        if (name == u"d"sv) {
            AppendComment();
        } else if (m_depth == 2) {
            EndHead();
        }
        --m_depth;
    }

    // <d p="..."/> is a comment with an empty text; an empty head element has an empty text.
    void EndEmptyElement() override {
        if (m_onComment) {
            AppendComment();
        } else if (m_depth == 2) {
            EndHead();
        }
        m_onComment = false;
        --m_depth;
    }

    // A head cut off by an early end still counts, with the text it got.
    void Finish() override { EndHead(); }

private:
    void AppendComment() {
        AppendRecord(m_extra);
        m_extra = Cleared();
        m_inComment = false;
    }

    // A head goes to the target at its end, with the text of its last node.
    void EndHead() {
        if (m_inHead) Target().Head(m_head);
        m_inHead = false;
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

    CompactHead m_head;
    CompactExtra m_extra = Cleared();
    int m_depth = 0;
    bool m_onComment = false;  // the element that started last is a d
    bool m_inComment = false;
    bool m_inHead = false;
};

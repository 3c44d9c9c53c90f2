// SPDX-License-Identifier: MIT
// The site-format reader: one record per data element, its texts from the playTime, message
// and times elements and its style from the fontsize, color, mode and display attributes of
// whatever element carries them.
#pragma once

#include "splicer/CommentFormat.h"

class SiteReader final : public CommentFormat {
public:
    using CommentFormat::CommentFormat;

    void StartElement(Name name) override {
        using namespace std::string_view_literals;
        // A start only ever sets a flag; an empty-element tag leaves it set until an end tag
        // of that name.
        if (name == u"data"sv) {
            m_inData = true;
        } else if (name == u"playTime"sv) {
            m_inPlayTime = true;
        } else if (name == u"message"sv) {
            m_inMessage = true;
        } else if (name == u"times"sv) {
            m_inTimes = true;
        } else if (m_inData) {
            Unwritable(m_unwritableElements, name);
        }
    }

    void Attribute(Name, Name name, const char16_t* value, std::uint32_t length) override {
        using namespace std::string_view_literals;
        SubStyle& style = m_record.style;
        if (name == u"fontsize"sv) {
            style.fontsize.str().assign(value, length);
        } else if (name == u"color"sv) {
            style.color.str().assign(value, length);
        } else if (name == u"mode"sv || name == u"display"sv) {
            style.mode.str().assign(value, length);
        } else if (m_inData) {
            Unwritable(m_unwritableAttributes, name);
            return;
        }
    }

    void Content(const char16_t* value, std::uint32_t length, bool cdata) override {
        if (!m_inData) return;
        if (cdata) {
            // CDATA counts only as a message; in playTime or times it is ignored.
            if (m_inMessage) {
                m_record.isCData = 1;
                m_record.message.str().assign(value, length);
            }
            return;
        }
        if (m_inMessage) {
            m_record.isCData = 0;
            m_record.message.str().assign(value, length);
        }
        if (m_inPlayTime) m_record.playTime.str().assign(value, length);
        if (m_inTimes) m_record.times.str().assign(value, length);
    }

    void EndElement(Name name) override {
        using namespace std::string_view_literals;
        if (name == u"data"sv) {
            AppendRecord();
            m_inData = false;
            if (m_holdsUnwritable) ++m_unwritable;
            m_holdsUnwritable = false;
        } else if (name == u"playTime"sv) {
            m_inPlayTime = false;
        } else if (name == u"message"sv) {
            m_inMessage = false;
        } else if (name == u"times"sv) {
            m_inTimes = false;
        }
    }

    void Report(SplicerReadResult& result) const override {
        result.unwritable += m_unwritable;
        result.unwritableElements = m_unwritableElements;
        result.unwritableAttributes = m_unwritableAttributes;
    }

private:
    // The comment being read holds something the writer has no place for; the first few
    // names are kept for the message.
    void Unwritable(std::vector<CString>& names, Name name) {
        m_holdsUnwritable = true;
        constexpr std::size_t kNamesKept = 3;
        if (names.size() >= kNamesKept) return;
        for (const CString& known : names)
            if (known.str() == name) return;
        names.emplace_back().str().assign(name.data(), name.size());
    }

    std::size_t m_unwritable = 0;
    std::vector<CString> m_unwritableElements;
    std::vector<CString> m_unwritableAttributes;
    bool m_holdsUnwritable = false;
    bool m_inData = false;
    bool m_inPlayTime = false;
    bool m_inMessage = false;
    bool m_inTimes = false;
};

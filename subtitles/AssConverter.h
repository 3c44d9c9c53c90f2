// Turns comment records of any format the comment library reads into an Advanced SubStation
// Alpha (v4.00+) subtitle file: scrolling comments cross the frame, top and bottom ones stand
// still, centred, and the layout keeps every two comments apart (see CCommentLayout).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "splicer/Splicer.h"
#include "subtitles/AssWriteResult.h"
#include "subtitles/CommentLayout.h"
#include "subtitles/LayoutCounts.h"
#include "subtitles/RecordKind.h"
#include "subtitles/SubtitleComment.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/TextMeasure.h"

class CAssConverter {
public:
    // Converts with settings, each value brought into its range first (WithinRanges), measuring
    // texts with the installed fonts for the font name.
    explicit CAssConverter(const SubtitleSettings& settings);
    // Converts with settings, measuring texts with measure, which must outlive the converter.
    CAssConverter(const SubtitleSettings& settings, TextMeasure& measure);
    ~CAssConverter();
    CAssConverter(const CAssConverter&) = delete;
    CAssConverter& operator=(const CAssConverter&) = delete;

    // Takes one record read as kind: a play time that is no number reads as 0, a size or
    // colour that is none as medium and white, a size above the largest font size as that. A record
    // of a mode that is not converted, of a kind switched off, or ending before time 0 is only
    // counted.
    void AddRecord(const ZobexSubEx& record, RecordKind kind);
    // Room for count more records.
    void Reserve(size_t count);
    // Orders the comments by play time (ties in the order added) and lays them out. Done by
    // WriteToFile and ToText when records were added since.
    void Layout();

    // The comments taken, in order of play time once laid out, with their boxes and fates.
    const std::vector<SubtitleComment>& Comments() const { return m_comments; }
    // A comment's text (trimmed as the settings say).
    std::u16string_view TextOf(const SubtitleComment& comment) const;
    // What the last layout made of the records, and those only counted.
    const LayoutCounts& Counts() const { return m_counts; }
    // The layout, for positions and durations of the comments.
    const CCommentLayout& GetLayout() const { return *m_layout; }
    const SubtitleSettings& Settings() const { return m_settings; }

    // The whole file's text, in UTF-8.
    std::string ToText();
    // Writes the file at path (UTF-8, or the configuration library's ANSI code page), replacing
    // it only when all was written. 0, or -1 with any existing file left untouched and result
    // telling at which step and why.
    int WriteToFile(const CString& path, AssWriteResult& result);
    int WriteToFile(const CString& path);

private:
    SubtitleSettings m_settings;
    std::unique_ptr<TextMeasure> m_ownMeasure;
    std::unique_ptr<CCommentLayout> m_layout;
    std::vector<SubtitleComment> m_comments;
    std::u16string m_texts;
    LayoutCounts m_counts;
    bool m_laidOut = true;
};

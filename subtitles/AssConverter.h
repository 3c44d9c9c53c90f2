// SPDX-License-Identifier: MIT
// Turns comment records of any format the comment library reads into an Advanced SubStation
// Alpha (v4.00+) subtitle file: scrolling comments cross the frame, top and bottom ones stand
// still, centred, and the layout keeps every two comments apart (see CCommentLayout).
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/CString.h"
#include "splicer/Splicer.h"
#include "subtitles/AssWriteResult.h"
#include "subtitles/CommentLayout.h"
#include "subtitles/LayoutCounts.h"
#include "subtitles/LiveEvent.h"
#include "subtitles/PositionedComment.h"
#include "subtitles/RecordKind.h"
#include "subtitles/SubtitleComment.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/TextMeasure.h"

class AnsiEncoder;

class CAssConverter {
public:
    // Converts with settings, each value brought into its range first (WithinRanges), measuring
    // texts with the installed fonts for the font name; when that font is not installed, with
    // the fallback for settings.language, which the file then names (see FontUsed).
    explicit CAssConverter(const SubtitleSettings& settings);
    // Converts with settings, measuring texts with measure, which must outlive the converter.
    CAssConverter(const SubtitleSettings& settings, TextMeasure& measure);
    ~CAssConverter();
    CAssConverter(const CAssConverter&) = delete;
    CAssConverter& operator=(const CAssConverter&) = delete;

    // Takes one record read as kind: a play time that is no number reads as 0, a size or
    // colour that is none as medium and white, a size above the largest font size as that; a
    // site text as its player shows it. A record of a mode that is not converted, of a kind
    // switched off, ending before time 0, an owner-script line or a positioned comment whose
    // payload cannot be read is only counted. repeats: how many comments merging made this
    // one stand for (shown after the text as " ×N" when above 1 and the settings ask for it).
    void AddRecord(const ZobexSubEx& record, RecordKind kind, int repeats = 1);
    // Takes a super chat, gift or guard purchase of a live recording: shown as the settings
    // say, else only counted.
    void AddLiveEvent(const LiveEvent& event);
    // Room for count more records.
    void Reserve(size_t count);
    // Orders the comments by play time (ties in the order added) and lays them out. Done by
    // WriteToFile and ToText when records were added since.
    void Layout();

    // The comments taken, in order of play time once laid out, with their boxes and fates.
    const std::vector<SubtitleComment>& Comments() const { return m_comments; }
    // The positioned comments taken, in order of play time once laid out.
    const std::vector<PositionedComment>& Positioned() const { return m_positioned; }
    // The font the file names: settings.fontName, or the installed one used in its place.
    const std::u16string& FontUsed() const { return m_settings.fontName; }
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
    // Writes the file's bytes to out (the standard output, say) as WriteToFile would; 0, or
    // -1 with result telling why (Encoding or Writing).
    int WriteToStream(std::FILE* out, AssWriteResult& result);

private:
    // Hands the file's text, in pieces that end with a whole line, to send (which returns
    // false to stop); false when send did.
    bool Emit(const std::function<bool(std::string&)>& send);
    // The encoder to the ANSI code page when the settings ask for it (null for UTF-8); on
    // failure result says so.
    std::unique_ptr<AnsiEncoder> OpenEncoder(AssWriteResult& result) const;
    // Passes text, encoded when encoder is given, to write and empties it; false, with
    // result set, when it cannot be encoded, or when write returns false.
    static bool SendEncoded(std::string& text, AnsiEncoder* encoder, AssWriteResult& result,
                            const std::function<bool(const std::string&)>& write);
    void AddPositioned(const ZobexSubEx& record, const RecordKindRule& rule);
    // Gives each live event the lowest slot of the corner free at its start.
    void PlaceLive();
    // The start of record in hundredths of a second.
    std::int64_t StartOf(const ZobexSubEx& record, const RecordKindRule& rule) const;
    // A font size in pixels the record gives, scaled to the frame.
    int ScaledSize(int size) const;

    SubtitleSettings m_settings;
    std::unique_ptr<TextMeasure> m_ownMeasure;
    std::unique_ptr<CCommentLayout> m_layout;
    std::vector<SubtitleComment> m_comments;
    std::vector<PositionedComment> m_positioned;
    // The live events to show, and once laid out the slot each takes in the corner (-1: none
    // was free).
    std::vector<LiveEvent> m_live;
    std::vector<int> m_liveSlots;
    // Whether the fonts positioned comments name are installed, as found out.
    std::unordered_map<std::u16string, bool> m_fontInstalled;
    std::u16string m_texts;
    LayoutCounts m_counts;
    bool m_laidOut = true;
};

// SPDX-License-Identifier: MIT
// A compact file through the document: what its comments carry beyond the record and its head
// elements survive queries, ticks, ordering and a time shift; other formats saved as compact
// get the defaults; the save dialog's type chooses the format.
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DocumentTest.h"
#include "platform/WideNumber.h"

namespace {

const char kCompactFixture[] = "compact_round_trip.xml";

CString CompactFixture() {
    return CString::FromUtf8(std::string(TEST_DATA_DIR) + "/splicer/" + kCompactFixture);
}

std::string ReadBytes(const CString& path) {
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The compact file at path as its reader gives it.
CCompactSplicer ReadCompact(const CString& path) {
    CCompactSplicer file;
    EXPECT_EQ(file.OpenSourceXml(path), 0);
    EXPECT_EQ(file.m_SourceSubs.size(), file.m_SourceExtras.size());
    return file;
}

// The p attribute the compact writer makes of record i.
std::u16string PText(const CCompactSplicer& file, size_t i) {
    const ZobexSubEx& sub = file.m_SourceSubs[i];
    return (sub.playTime + CString(u",") + sub.style.mode + CString(u",") + sub.style.fontsize +
            CString(u",") + sub.style.color + CString(u",") + sub.times +
            file.m_SourceExtras[i].rest)
        .str();
}

// The format ReadCommentFile finds in the file at path.
SplicerFormat FormatOf(const CString& path) {
    SplicerCommentFile file;
    SplicerReadResult result;
    ReadCommentFile(path, file, result);
    return file.format;
}

class CompactDocumentTest : public DocumentTest {};

TEST_F(CompactDocumentTest, UnchangedCompactFileSavesByteForByte) {
    ASSERT_TRUE(doc.OpenDocumentFile(CompactFixture()));
    EXPECT_EQ(doc.m_OpenFormat, SplicerFormat::Compact);
    window.saveAnswers.push_back(Scratch("out.xml"));
    ASSERT_TRUE(doc.OnFileSave());
    // The dialog offers the compact type first, since that is what the file was.
    ASSERT_EQ(window.saveRuns.size(), 1u);
    EXPECT_EQ(window.saveRuns[0].filterIndex, 1);
    EXPECT_EQ(ReadBytes(Scratch("out.xml")), ReadBytes(CompactFixture()));
}

TEST_F(CompactDocumentTest, QueryTickSortAndShiftKeepEverythingButTheShiftedPlayTime) {
    const CCompactSplicer original = ReadCompact(CompactFixture());
    ASSERT_TRUE(doc.OpenDocumentFile(CompactFixture()));
    ASSERT_EQ(doc.m_AllSubs.size(), original.m_SourceSubs.size());

    // Keep the comments whose message holds "e", as a user would: query, untick the rest.
    window.SetQuery(0, u"e");
    doc.OnQuery();
    std::vector<char> kept(doc.m_AllSubs.size(), 0);
    for (int index : doc.m_Results) kept[index] = 1;
    ASSERT_GT(doc.m_Results.size(), 1u);
    ASSERT_LT(doc.m_Results.size(), doc.m_AllSubs.size());
    for (size_t i = 0; i < kept.size(); ++i) doc.SetTicked(static_cast<int>(i), kept[i]);
    doc.SortResults(2);
    doc.ShiftSubs(1.5);
    ASSERT_EQ(doc.WriteCheckedSubs(Scratch("out.xml")), 0);

    const CCompactSplicer saved = ReadCompact(Scratch("out.xml"));
    ASSERT_EQ(saved.m_Heads.size(), original.m_Heads.size());
    for (size_t i = 0; i < saved.m_Heads.size(); ++i) {
        EXPECT_EQ(saved.m_Heads[i].name, original.m_Heads[i].name);
        EXPECT_EQ(saved.m_Heads[i].text, original.m_Heads[i].text);
    }
    // The saved comments are the kept ones in file order, each with its own extra fields.
    size_t next = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (!kept[i]) continue;
        SCOPED_TRACE(original.m_SourceSubs[i].message.ToUtf8());
        ASSERT_LT(next, saved.m_SourceSubs.size());
        ZobexSubEx expected = original.m_SourceSubs[i];
        const ZobexSubEx& got = saved.m_SourceSubs[next];
        // The shift writes two decimals.
        EXPECT_NEAR(WideToDouble(got.playTime.GetString()),
                    WideToDouble(expected.playTime.GetString()) + 1.5, 0.005 + 1e-9);
        expected.playTime = got.playTime;
        EXPECT_EQ(got, expected);
        EXPECT_EQ(got.isCData, expected.isCData);
        EXPECT_EQ(saved.m_SourceExtras[next].rest, original.m_SourceExtras[i].rest);
        ++next;
    }
    EXPECT_EQ(next, saved.m_SourceSubs.size());
}

// Save keeps what the compact format does not model: heads where they stood among the
// comments (an unticked comment takes none with it) and the d elements' other attributes.
TEST_F(CompactDocumentTest, SaveKeepsDataWithoutAModelInPlace) {
    const CString input =
        CString::FromUtf8(std::string(TEST_DATA_DIR) + "/tools/compact_kept_data.xml");
    ASSERT_TRUE(doc.OpenDocumentFile(input));
    ASSERT_EQ(doc.m_AllSubs.size(), 3u);
    const std::string original = ReadBytes(input);
    ASSERT_EQ(doc.WriteCheckedSubs(Scratch("same.xml")), 0);
    EXPECT_EQ(ReadBytes(Scratch("same.xml")), original);

    for (int unticked = 0; unticked < 3; ++unticked) {
        SCOPED_TRACE(unticked);
        for (int i = 0; i < 3; ++i) doc.SetTicked(i, i == unticked ? 0 : 1);
        ASSERT_EQ(doc.WriteCheckedSubs(Scratch("out.xml")), 0);
        // The line of the unticked comment is the only one missing.
        const std::string message = doc.m_AllSubs[unticked].message.ToUtf8();
        const size_t end = original.find(">" + message + "</d>\n");
        ASSERT_NE(end, std::string::npos);
        const size_t start = original.rfind("  <d ", end);
        std::string expected = original;
        expected.erase(start, original.find('\n', end) + 1 - start);
        EXPECT_EQ(ReadBytes(Scratch("out.xml")), expected);
    }
}

struct OtherFormatCase {
    const char* fixture;
    // The p attributes of the compact file saved from it, in order.
    std::vector<std::u16string> p;
};

// Play time and colour as the document holds them (Niconico's converted to seconds and
// decimal), Niconico's sizes as pixels, and pool 0, no poster hash, id 0 for every comment.
const OtherFormatCase kOtherFormatCases[] = {
    {"site_basic.xml",
     {u"12.34,1,25,16711680,2013-05-01 12:00:00,0,,0", u"3,4,18,255,2013-05-01 12:00:01,0,,0",
      u"1234,5,25,0xFF0000,2013-05-01 12:00:02,0,,0"}},
    {"nico_basic.xml",
     {u"12.3,3,25,16711680,1300000000,0,,0", u"0.5,3,25,16777215,1300000001,0,,0",
      u"0.0,5,36,16777215,1300000002,0,,0"}},
};

TEST_F(CompactDocumentTest, OtherFormatsSavedAsCompactGetTheDefaults) {
    for (const OtherFormatCase& c : kOtherFormatCases) {
        SCOPED_TRACE(c.fixture);
        ASSERT_TRUE(doc.OpenDocumentFile(Fixture(c.fixture)));
        // Save As picks the compact type.
        window.saveAnswers.push_back(Scratch("out.xml"));
        window.saveTypes.push_back(1);
        ASSERT_TRUE(doc.OnFileSaveAs());
        EXPECT_EQ(window.saveRuns.back().filterIndex, 0);
        const CCompactSplicer saved = ReadCompact(Scratch("out.xml"));
        EXPECT_TRUE(saved.m_Heads.empty());
        std::vector<std::u16string> p;
        for (size_t i = 0; i < saved.m_SourceSubs.size(); ++i) p.push_back(PText(saved, i));
        EXPECT_EQ(p, c.p);
    }
}

struct SaveTypeCase {
    const char* name;
    bool openCompact;     // the document holds the compact fixture, else a site file
    int type;             // the type chosen in the Save As dialog
    SplicerFormat saved;  // the format of the file written, and of the next Save
};

const SaveTypeCase kSaveTypeCases[] = {
    {"compact as site", true, 0, SplicerFormat::Site},
    {"compact as compact", true, 1, SplicerFormat::Compact},
    {"compact as all files", true, 2, SplicerFormat::Compact},
    {"site as site", false, 0, SplicerFormat::Site},
    {"site as compact", false, 1, SplicerFormat::Compact},
    {"site as all files", false, 2, SplicerFormat::Site},
};

TEST_F(CompactDocumentTest, SaveAsTypeChoosesTheFormatThatSaveKeeps) {
    for (const SaveTypeCase& c : kSaveTypeCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            doc.OpenDocumentFile(c.openCompact ? CompactFixture() : Fixture("site_basic.xml")));
        window.saveAnswers.push_back(Scratch("as.xml"));
        window.saveTypes.push_back(c.type);
        ASSERT_TRUE(doc.OnFileSaveAs());
        EXPECT_EQ(window.saveRuns.back().filterIndex, c.openCompact ? 1 : 0);
        EXPECT_EQ(FormatOf(Scratch("as.xml")), c.saved);

        // Save goes on in the chosen format without asking.
        const size_t runs = window.saveRuns.size();
        std::filesystem::remove(std::filesystem::path(Scratch("as.xml").ToUtf8()));
        doc.SetTicked(0, 0);
        ASSERT_TRUE(doc.OnFileSave());
        EXPECT_EQ(window.saveRuns.size(), runs);
        EXPECT_EQ(FormatOf(Scratch("as.xml")), c.saved);
    }
}

TEST_F(CompactDocumentTest, NewForgetsTheCompactFile) {
    ASSERT_TRUE(doc.OpenDocumentFile(CompactFixture()));
    ASSERT_FALSE(doc.m_Heads.empty());
    doc.OnFileNew();
    EXPECT_TRUE(doc.m_Heads.empty());
    window.saveAnswers.push_back(Scratch("new.xml"));
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(window.saveRuns.back().filterIndex, 0);
    // No comment to tell the format by: the root says it.
    EXPECT_NE(ReadBytes(Scratch("new.xml")).find("<information"), std::string::npos);
}

}  // namespace

// SPDX-License-Identifier: MIT
// The fixture of the document's tests: a document with a scripted window and a counting view,
// and a fresh scratch folder for the files it writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeDocWindow.h"
#include "document/SiftwellDoc.h"

// A record with the given texts and isCData 0, ticked.
inline SubItem MakeSub(const char16_t* playTime, const char16_t* message = u"",
                       const char16_t* color = u"16777215", const char16_t* fontsize = u"25",
                       const char16_t* mode = u"1", const char16_t* times = u"2020-01-01") {
    SubItem sub;
    sub.playTime = playTime;
    sub.message = message;
    sub.style.color = color;
    sub.style.fontsize = fontsize;
    sub.style.mode = mode;
    sub.times = times;
    return sub;
}

// A fixture file of this layer.
inline CString Fixture(const char* name) {
    return CString::FromUtf8(std::string(TEST_DATA_DIR) + "/document/" + name);
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTraceEnabled(false);  // the reader's node-by-node lines would drown the report
        std::string pattern = (std::filesystem::temp_directory_path() / "docXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        doc.SetWindow(&window);
        doc.AddView(&view);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // A path in the scratch folder.
    CString Scratch(const std::string& name) const {
        return CString::FromUtf8((m_dir / name).string());
    }

    // Writes the records as a site-format file and opens it like a dropped file.
    void LoadRecords(const std::vector<SubItem>& subs, const std::string& name = "in.xml") {
        CSplicer splicer;
        for (const SubItem& sub : subs) splicer.InsertSub(sub);
        const CString path = Scratch(name);
        ASSERT_EQ(splicer.WriteToFile(path), 0);
        ASSERT_TRUE(doc.OpenDocumentFile(path));
        ASSERT_EQ(doc.m_AllSubs.size(), subs.size());
    }

    // n records with play times 0..n-1 and messages "m0".."m<n-1>", from the file name.
    void LoadNumbered(int n, const std::string& name = "in.xml") {
        std::vector<SubItem> subs;
        for (int i = 0; i < n; ++i) {
            CString time, text;
            time.Format(u"%i", i);
            text.Format(u"m%i", i);
            subs.push_back(MakeSub(time.GetString(), text.GetString()));
        }
        LoadRecords(subs, name);
    }

    // The records of a site-format file, in file order.
    static std::vector<ZobexSubEx> ReadBack(const CString& path) {
        CSplicer splicer;
        EXPECT_EQ(splicer.OpenSourceXml(path), 0);
        return splicer.m_SourceSubs;
    }

    // The messages of the records, in order.
    static std::vector<std::u16string> Messages(const std::vector<ZobexSubEx>& subs) {
        std::vector<std::u16string> texts;
        for (const ZobexSubEx& sub : subs) texts.push_back(sub.message.str());
        return texts;
    }
    // The messages of the records the result list shows, in display order.
    std::vector<std::u16string> ShownMessages() const {
        std::vector<std::u16string> texts;
        for (int index : doc.m_Results) texts.push_back(doc.m_AllSubs[index].message.str());
        return texts;
    }

public:
    std::filesystem::path m_dir;
    FakeDocWindow window;
    CountingView view;
    CSiftwellDoc doc;
};

// SPDX-License-Identifier: MIT
// The comment file library against faults of the file system and hostile comment files.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/HResult.h"
#include "splicer/Splicer.h"
#include "tests/hardening/Hardening.h"

namespace {

using namespace hardening;

class SplicerHardening : public ::testing::Test {
protected:
    void SetUp() override { SetTraceEnabled(false); }
    void TearDown() override { SetTraceEnabled(true); }
};

ZobexSubEx Comment(const char16_t* message) {
    ZobexSubEx sub;
    sub.playTime = u"12.5";
    sub.message = message;
    sub.style.fontsize = u"25";
    sub.style.color = u"16777215";
    sub.style.mode = u"1";
    sub.times = u"2010-01-01 12:00";
    return sub;
}

// A save of count comments whose messages are length characters long.
SaveFunction SaveOf(size_t count, size_t length) {
    auto splicer = std::make_shared<CSplicer>();
    const std::u16string message(length, u'x');
    for (size_t i = 0; i < count; ++i) splicer->InsertSub(Comment(message.c_str()));
    return [splicer](const CString& path) { return splicer->WriteToFile(path); };
}

TEST_F(SplicerHardening, WriteFaultsLeaveEverythingAsItWas) {
    // About 200 KiB, past the file-size limit of the child.
    ExpectFaultsChangeNothing(CommonWriteFaults(), SaveOf(1000, 100));
}

TEST_F(SplicerHardening, CompactWriteFaultsLeaveEverythingAsItWas) {
    auto splicer = std::make_shared<CCompactSplicer>();
    splicer->m_Heads.push_back(CompactHead{u"chatid", u"1"});
    const std::u16string message(100, u'x');
    for (size_t i = 0; i < 1000; ++i) splicer->InsertSub(Comment(message.c_str()));
    ExpectFaultsChangeNothing(
        CommonWriteFaults(), [splicer](const CString& path) { return splicer->WriteToFile(path); });
}

TEST_F(SplicerHardening, WritesThatPermissionsForbidLeaveEverythingAsItWas) {
    ExpectFaultsChangeNothing(PermissionWriteFaults(), SaveOf(3, 10));
}

TEST_F(SplicerHardening, StoppedSaveLeavesTheOldFileWholeAndNoNewFile) {
    // About 50 MB.
    for (const int signal : {SIGKILL, SIGQUIT, SIGINT, SIGTERM, SIGHUP})
        ExpectStoppedSaveKeepsOldFile(SaveOf(50000, 1000), signal);
}

// Memory that runs out inside the library is a status result, never an exception that would
// end the caller: reads and writes give -1 with E_OUTOFMEMORY, a merge -1, and a write leaves
// no file behind.
TEST_F(SplicerHardening, OutOfMemoryIsAStatusResult) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    TempFolder folder;
    const CString big = CString::FromUtf8(folder.File("big.xml"));
    WriteBytes(folder.File("big.xml"),
               "<information><data><playTime>1</playTime><message fontsize=\"25\" color=\"1\" "
               "mode=\"1\">" +
                   std::string(64 << 20, 'x') + "</message><times>t</times></data></information>");
    constexpr size_t kRoom = 32 << 20;
    EXPECT_EQ(RunWithMemoryLimit(kRoom,
                                 [&] {
                                     CSplicer splicer;
                                     SplicerReadResult read;
                                     if (splicer.OpenSourceXml(big, read) != -1) return 1;
                                     if (read.status != E_OUTOFMEMORY) return 2;
                                     SplicerCommentFile file;
                                     if (ReadCommentFile(big, file, read) != -1) return 3;
                                     return read.status == E_OUTOFMEMORY ? 0 : 4;
                                 }),
              0);

    const CString target = CString::FromUtf8(folder.File("out.xml"));
    CSplicer huge;
    huge.InsertSub(Comment(std::u16string(48 << 20, u'x').c_str()));
    EXPECT_EQ(RunWithMemoryLimit(kRoom,
                                 [&] {
                                     SplicerWriteResult write;
                                     if (huge.WriteToFile(target, write) != -1) return 1;
                                     return write.status == E_OUTOFMEMORY ? 0 : 2;
                                 }),
              0);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"big.xml"});

    CSplicer many;
    for (int i = 0; i < 200000; ++i) {
        many.InsertSub(Comment(u"a"));
        many.m_SourceSubs.back().playTime.Format(u"%i", i);
    }
    many.m_AddSubs = many.m_SourceSubs;
    for (ZobexSubEx& sub : many.m_AddSubs) sub.times = u"another time";
    EXPECT_EQ(RunWithMemoryLimit(4 << 20, [&] { return many.Merge() == -1 ? 0 : 1; }), 0);
}

TEST_F(SplicerHardening, LinksAreWrittenThroughAndKept) { ExpectLinksKept(SaveOf(3, 10)); }

TEST_F(SplicerHardening, FifoIsWrittenInPlace) { ExpectFifoWrittenInPlace(SaveOf(3, 10)); }

TEST_F(SplicerHardening, RecordsXmlCannotHoldAreRefused) {
    const CString withNul(std::u16string(u"before\0after", 12));
    const struct {
        const char* name;
        std::function<void(ZobexSubEx&)> spoil;
    } cases[] = {
        {"NUL inside the message", [&](ZobexSubEx& sub) { sub.message = withNul; }},
        {"NUL inside a CDATA message",
         [&](ZobexSubEx& sub) {
             sub.message = withNul;
             sub.isCData = 1;
         }},
        {"NUL inside an attribute", [&](ZobexSubEx& sub) { sub.style.color = withNul; }},
        {"lone surrogate in the time", [](ZobexSubEx& sub) { sub.times = u"\xD800x"; }},
        {"control character in the play time", [](ZobexSubEx& sub) { sub.playTime = u"1\x01"; }},
        {"U+FFFF in a CDATA message",
         [](ZobexSubEx& sub) {
             sub.message = u"\xFFFF";
             sub.isCData = 1;
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        TempFolder folder;
        const std::string target = folder.File("old.xml");
        WriteBytes(target, "the old file\n");
        CSplicer splicer;
        splicer.InsertSub(Comment(u"fine"));
        ZobexSubEx spoilt = Comment(u"fine");
        each.spoil(spoilt);
        splicer.InsertSub(spoilt);
        EXPECT_EQ(splicer.WriteToFile(CString::FromUtf8(target)), -1);
        EXPECT_EQ(ReadBytes(target), "the old file\n");
        EXPECT_EQ(folder.Names(), std::set<std::string>{"old.xml"});
    }
}

// How a reading ended: at the end of the document, or early for the given reason (any
// failure for Early).
enum class Ending { End, Early, DocumentType, Encoding };

void ExpectEnding(const SplicerReadResult& result, Ending ending) {
    switch (ending) {
        case Ending::End:
            EXPECT_EQ(result.status, S_OK);
            break;
        case Ending::Early:
            EXPECT_TRUE(FAILED(result.status));
            break;
        case Ending::DocumentType:
            EXPECT_EQ(result.status, XML_E_DTDPROHIBITED);
            break;
        case Ending::Encoding:
            EXPECT_EQ(result.status, XML_E_ENCODING);
            break;
    }
    EXPECT_FALSE(result.notOpened);
}

// One comment format as the hostile documents need it.
struct Format {
    const char* root;
    // A comment element with the given message and extra attributes.
    std::function<std::string(const std::string& message, const std::string& attributes)> comment;
    // An attribute whose value the reader keeps, and the field it lands in.
    const char* keptAttribute;
    std::function<const CString&(const ZobexSubEx&)> keptField;
    std::function<long(const CString& path, std::vector<ZobexSubEx>& subs,
                       SplicerReadResult& result)>
        read;
};

const Format kSiteFormat{
    "information",
    [](const std::string& message, const std::string& attributes) {
        return "<data><playTime>1.5</playTime><message fontsize=\"25\" mode=\"1\"" + attributes +
               ">" + message + "</message><times>2010</times></data>";
    },
    "color",
    [](const ZobexSubEx& sub) -> const CString& { return sub.style.color; },
    [](const CString& path, std::vector<ZobexSubEx>& subs, SplicerReadResult& result) {
        CSplicer splicer;
        const long status = splicer.OpenSourceXml(path, result);
        subs = std::move(splicer.m_SourceSubs);
        return status;
    },
};

const Format kNiconicoFormat{
    "packet",
    [](const std::string& message, const std::string& attributes) {
        return "<chat vpos=\"150\" mail=\"ue\"" + attributes + ">" + message + "</chat>";
    },
    "date",
    [](const ZobexSubEx& sub) -> const CString& { return sub.times; },
    [](const CString& path, std::vector<ZobexSubEx>& subs, SplicerReadResult& result) {
        CNicoSplicer splicer;
        const long status = splicer.OpenSourceXml(path, result);
        subs = std::move(splicer.m_SourceSubs);
        return status;
    },
};

// The kept attribute is p itself, so that a case's attributes replace the usual one.
const Format kCompactFormat{
    "i",
    [](const std::string& message, const std::string& attributes) {
        return "<d" +
               (attributes.empty() ? std::string(" p=\"1.5,1,25,16777215,100,0,h,1\"")
                                   : attributes) +
               ">" + message + "</d>";
    },
    "p",
    [](const ZobexSubEx& sub) -> const CString& { return sub.playTime; },
    [](const CString& path, std::vector<ZobexSubEx>& subs, SplicerReadResult& result) {
        CCompactSplicer splicer;
        const long status = splicer.OpenSourceXml(path, result);
        // The extras stay beside the records, however the reading ended.
        EXPECT_EQ(splicer.m_SourceExtras.size(), splicer.m_SourceSubs.size());
        subs = std::move(splicer.m_SourceSubs);
        return status;
    },
};

class HostileCommentFile : public SplicerHardening,
                           public ::testing::WithParamInterface<const Format*> {};

// Each document reads with status 0 (a malformed one ends early with what came before), keeps
// the records completed before the point where it ends, never expands an entity, and takes
// time and memory in proportion to its size.
TEST_P(HostileCommentFile, ReadsWhatComesBeforeTheFault) {
    const Format& format = *GetParam();
    const std::string root = format.root;
    const auto comment = [&](const std::string& message, const std::string& attributes = "") {
        return format.comment(message, attributes);
    };
    const auto document = [&](const std::string& body) {
        return "<" + root + ">" + body + "</" + root + ">";
    };
    // The messages read, a long one by its length only.
    const auto messages = [](const std::vector<ZobexSubEx>& subs) {
        std::vector<std::string> texts;
        for (const ZobexSubEx& sub : subs) {
            texts.push_back(sub.message.GetLength() < 100
                                ? sub.message.ToUtf8()
                                : "<" + std::to_string(sub.message.GetLength()) + " characters>");
        }
        return texts;
    };
    using Texts = std::vector<std::string>;
    constexpr size_t kBig = 50'000'000;

    const struct {
        const char* name;
        std::function<std::string()> bytes;
        Ending ending;
        Texts expected;  // the messages read
        std::function<void(const std::vector<ZobexSubEx>&)> check;
    } cases[] = {
        {"empty file", [] { return std::string(); }, Ending::Early, {}, nullptr},
        {"byte-order mark alone",
         [] { return std::string("\xEF\xBB\xBF"); },
         Ending::Early,
         {},
         nullptr},
        {"UTF-16 file",
         [&] { return Utf16(document(comment("one"))); },
         Ending::Encoding,
         {},
         nullptr},
        {"invalid UTF-8 in the second comment",
         [&] { return document(comment("one") + comment("t\xC3\x28wo")); },
         Ending::Encoding,
         {"one"},
         nullptr},
        {"invalid UTF-8 in a file declaring Latin-1",
         [&] {
             return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                    document(comment("one") + comment("t\xC3\x28wo"));
         },
         Ending::End,
         {"one", "t\xC3\x83(wo"},
         nullptr},
        {"invalid UTF-8 in a file declaring an unknown encoding",
         [&] {
             return "<?xml version=\"1.0\" encoding=\"no-such-code\"?>" +
                    document(comment("one") + comment("t\xC3\x28wo"));
         },
         Ending::Encoding,
         {"one"},
         nullptr},
        {"NUL byte in the second comment",
         [&] { return document(comment("one") + comment(std::string("t\0wo", 4))); },
         Ending::Early,
         {"one"},
         nullptr},
        {"nested entities",
         [&] { return NestedEntities(root) + document(comment("&lol9;")); },
         Ending::DocumentType,
         {},
         nullptr},
        {"external entity",
         [&] { return ExternalEntity(root) + document(comment("&ext;")); },
         Ending::DocumentType,
         {},
         nullptr},
        {"reference to an undeclared entity",
         [&] { return document(comment("one") + comment("&ext;")); },
         Ending::Early,
         {"one"},
         nullptr},
        // A compact file keeps an element of its root whole, with a d inside it.
        {"100,000 nested elements",
         [&] {
             return document(Repeat("<deep>", 100'000) + comment("deep") +
                             Repeat("</deep>", 100'000));
         },
         Ending::End,
         &format == &kCompactFormat ? std::vector<std::string>{} : std::vector<std::string>{"deep"},
         nullptr},
        {"attribute of 50 MB",
         [&] {
             return document(comment("big", std::string(" ") + format.keptAttribute + "=\"" +
                                                std::string(kBig, 'a') + "\"") +
                             comment("after"));
         },
         Ending::End,
         {"big", "after"},
         [&](const std::vector<ZobexSubEx>& subs) {
             EXPECT_EQ(format.keptField(subs[0]).GetLength(), static_cast<int>(kBig));
         }},
        {"message of 100 MB",
         [&] { return document(comment(std::string(2 * kBig, 'm'))); },
         Ending::End,
         {"<100000000 characters>"},
         [](const std::vector<ZobexSubEx>& subs) {
             EXPECT_EQ(subs[0].message.str().find_first_not_of(u'm'), std::u16string::npos);
         }},
        {"1,000,000 attributes on one element",
         [&] {
             return document(comment(
                 "many", ManyAttributes(1'000'000) + " " + format.keptAttribute + "=\"last\""));
         },
         Ending::End,
         {"many"},
         [&](const std::vector<ZobexSubEx>& subs) {
             EXPECT_EQ(format.keptField(subs[0]), u"last");
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        TempFolder folder;
        const CString path = CString::FromUtf8(Place(folder, each.bytes()));
        std::vector<ZobexSubEx> subs;
        SplicerReadResult result;
        EXPECT_EQ(format.read(path, subs, result), 0);
        ExpectEnding(result, each.ending);
        EXPECT_EQ(messages(subs), each.expected);
        if (each.check && subs.size() == each.expected.size()) each.check(subs);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, HostileCommentFile,
                         ::testing::Values(&kSiteFormat, &kNiconicoFormat, &kCompactFormat),
                         [](const auto& info) {
                             return std::string(info.param == &kSiteFormat       ? "Site"
                                                : info.param == &kNiconicoFormat ? "Niconico"
                                                                                 : "Compact");
                         });

}  // namespace

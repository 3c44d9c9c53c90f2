// SPDX-License-Identifier: MIT
// The comment file library: the comment record, the site-format, Niconico and compact readers,
// the site-format and compact writers and merging.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "splicer/splicer_export.h"

// The display style of a comment, as the texts of the file.
struct SubStyle {
    CString fontsize;
    CString color;
    CString mode;
};

// One comment, every value the unchanged text of the file.
struct ZobexSubEx {
    CString playTime;
    CString message;
    int isCData = 0;
    SubStyle style;
    CString times;

    // Equal when times, playTime, message and the three style texts are the same code units;
    // isCData takes no part.
    friend bool operator==(const ZobexSubEx& a, const ZobexSubEx& b) {
        return a.times == b.times && a.playTime == b.playTime && a.message == b.message &&
               a.style.color == b.style.color && a.style.fontsize == b.style.fontsize &&
               a.style.mode == b.style.mode;
    }
};

// Reasons of SplicerReadResult::status that the library gives itself, beside the file's and the
// XML reader's: the file holds no byte at all; the root element is of no comment format that
// ReadCommentFile reads; the caller's progress callback asked the read to stop; a
// SplicerCommentSink asked StreamCommentFile to stop (also the status of a WriteCommentStream
// whose producer gave up).
constexpr long SPLICER_E_EMPTYFILE = static_cast<std::int32_t>(0xA00C0001u);
constexpr long SPLICER_E_UNKNOWNROOT = static_cast<std::int32_t>(0xA00C0002u);
constexpr long SPLICER_E_CANCELLED = static_cast<std::int32_t>(0xA00C0003u);
constexpr long SPLICER_E_STOPPED = static_cast<std::int32_t>(0xA00C0004u);
// Further reasons: the content is of no format the library reads; a protobuf segment breaks
// off or holds a field of the wrong type (result.offset says where); a JSON file is not
// well-formed JSON (result.offset, line and column say where); several files were given to be
// read as one, but not all are protobuf segments (result.file names the first that is not).
constexpr long SPLICER_E_UNKNOWNFORMAT = static_cast<std::int32_t>(0xA00C0005u);
constexpr long SPLICER_E_BROKENPROTOBUF = static_cast<std::int32_t>(0xA00C0006u);
constexpr long SPLICER_E_BROKENJSON = static_cast<std::int32_t>(0xA00C0007u);
constexpr long SPLICER_E_NOTSEGMENTS = static_cast<std::int32_t>(0xA00C0008u);

// What the caller of a read asks of it beside the path.
struct SplicerReadOptions {
    // When set, called with progressContext, the bytes of the file read so far and the file's
    // size (0 when not known) as the reading starts, each time it has gone about a megabyte
    // further, and where it ends. Returning false stops the read there: it returns -1 with
    // status SPLICER_E_CANCELLED and keeps the records read before.
    bool (*progress)(void* context, std::uint64_t bytesRead, std::uint64_t fileSize) = nullptr;
    void* progressContext = nullptr;
};

// Why a read ended: for callers that must tell a user more than the status result.
struct SplicerReadResult {
    // 0 when the document was read to its end; else the failure code of the file or of the
    // XML reader (XML_E_MALFORMED, XML_E_DTDPROHIBITED, XML_E_ENCODING for text that is not in
    // the file's encoding, a system error) or one of the library's own above.
    long status = 0;
    // True when the file could not be opened at all (status holds the system error).
    bool notOpened = false;
    // 1-based position where the reading stopped early; 0 when unknown or not stopped.
    unsigned line = 0;
    unsigned column = 0;
    // The local name of the document's root element; empty when the reading stopped before it.
    CString root;
    // For a site-format file: the number of comments holding data that the writers have no
    // place for (elements inside data other than playTime, message and times, attributes
    // other than the style's), and the names of the first few such elements and attributes.
    std::size_t unwritable = 0;
    std::vector<CString> unwritableElements;
    std::vector<CString> unwritableAttributes;
    // For a protobuf or JSON file that stopped early: the byte offset where it stopped.
    std::uint64_t offset = 0;
    // Of several files read as one: the file the reading stopped in; else empty.
    CString file;
};

// Why a write failed: for callers that must tell a user more than the status result.
struct SplicerWriteResult {
    // The steps of a write: creating the new file beside the target (or opening a device
    // target), writing it and flushing it to disk, replacing the target with it.
    enum Step { NotFailed = 0, Creating, Writing, Replacing };
    // NotFailed after a complete write; else the step that failed.
    Step step = NotFailed;
    // 0 after a complete write; else the system error in result-code form, or the XML writer's
    // failure code (XML_E_INVALIDCHAR for a text that XML cannot hold, E_OUTOFMEMORY).
    long status = 0;
    // After a failed Replacing step of a target with other hard links, which is copied into in
    // place: the file beside it that holds the complete result; else empty.
    CString completeCopy;
    // After such a step that also failed to give the target its old content back: the file
    // beside it that holds the old content; else empty.
    CString oldCopy;
};

// Reads, merges and writes site-format comment files.
class SPLICER_API CSplicer {
public:
    CSplicer();
    CSplicer(const CSplicer& other);
    CSplicer& operator=(const CSplicer& other);
    ~CSplicer();

    // Empties m_SourceSubs and fills it from a site-format file. 0 when the reading ran to
    // its end (also an early end at malformed input: the comments before it stay), -1 when
    // the file cannot be opened or read.
    long OpenSourceXml(CString path);
    // The same, also telling why the reading ended; options may report progress and stop it.
    long OpenSourceXml(CString path, SplicerReadResult& result,
                       const SplicerReadOptions& options = SplicerReadOptions());
    // Empties m_AddSubs and fills it from a site-format file; results as OpenSourceXml.
    long OpenAddXml(CString path);
    // Writes m_SourceSubs as a site-format file, replacing path only when all was written.
    // 0, or -1 with any existing file left untouched.
    int WriteToFile(CString path);
    // The same, also telling at which step and why a write failed.
    int WriteToFile(CString path, SplicerWriteResult& result);
    // Appends every record of m_AddSubs that m_SourceSubs does not yet hold; 0, or -1 when
    // memory ran out (m_SourceSubs then holds its records and some of those appended).
    long Merge();
    // Appends a copy of the record to m_SourceSubs.
    void InsertSub(ZobexSubEx sub);

    std::vector<ZobexSubEx> m_AddSubs;
    std::vector<ZobexSubEx> m_SourceSubs;

private:
    long OpenXml(CString path, std::vector<ZobexSubEx>& set, SplicerReadResult* result,
                 const SplicerReadOptions& options);
    void MergeAdded();
};

// Reads Niconico comment files, converting display commands to the site's values.
class SPLICER_API CNicoSplicer {
public:
    CNicoSplicer();
    CNicoSplicer(const CNicoSplicer& other);
    CNicoSplicer& operator=(const CNicoSplicer& other);
    ~CNicoSplicer();

    // Empties m_SourceSubs and fills it from a Niconico file; results as CSplicer's.
    long OpenSourceXml(CString path);
    // The same, also telling why the reading ended; options may report progress and stop it.
    long OpenSourceXml(CString path, SplicerReadResult& result,
                       const SplicerReadOptions& options = SplicerReadOptions());

    std::vector<ZobexSubEx> m_AddSubs;
    std::vector<ZobexSubEx> m_SourceSubs;

private:
    long OpenXml(CString path, std::vector<ZobexSubEx>& set, SplicerReadResult* result,
                 const SplicerReadOptions& options);
};

// What a compact-format comment carries beyond its record: the fields of its p attribute after
// the fifth (pool, poster hash, id and any later ones) and the d element's other attributes.
// The default is what a comment from another format gets: pool 0, no poster hash, id 0, no
// other attribute. A reader of another format may add attributes that the compact writer is
// to write.
struct CompactExtra {
    CompactExtra() = default;
    CompactExtra(CString fields, CString others = CString())
        : rest(std::move(fields)), attributes(std::move(others)) {}

    // The fields after the fifth, each with the comma before it, as the file had them; empty
    // when p had five fields or fewer.
    CString rest = u",0,,0";
    // The d element's attributes other than p, in file order: per attribute its name (with its
    // prefix, "user", "xml:lang"), a NUL, its value and a NUL; empty for none. XML holds no
    // NUL, so the pairs cannot run into each other.
    CString attributes;

    // Appends an attribute to attributes.
    void AddAttribute(std::u16string_view name, std::u16string_view value) {
        std::u16string& pairs = attributes.str();
        pairs.append(name).push_back(u'\0');
        pairs.append(value).push_back(u'\0');
    }
    // Calls each(name, value) for every attribute of attributes, in order.
    template <class Each>
    void ForEachAttribute(Each&& each) const {
        const std::u16string_view pairs = attributes.str();
        for (std::size_t at = 0; at < pairs.size();) {
            const std::size_t nameEnd = pairs.find(u'\0', at);
            if (nameEnd == std::u16string_view::npos) return;
            std::size_t valueEnd = pairs.find(u'\0', nameEnd + 1);
            if (valueEnd == std::u16string_view::npos) valueEnd = pairs.size();
            each(pairs.substr(at, nameEnd - at), pairs.substr(nameEnd + 1, valueEnd - nameEnd - 1));
            at = valueEnd + 1;
        }
    }
};

// One node of a compact file's root other than a comment, kept to be written back where it
// stood: a head element (chatserver, chatid, ...), an element between the comments (gift, sc,
// guard, ...), an XML comment or a text. A reader fills all fields; a caller that makes an
// element gives name and text (and place), and the writer writes <name>text</name>.
struct CompactHead {
    CompactHead() = default;
    CompactHead(CString localName, CString lastText)
        : name(std::move(localName)), text(std::move(lastText)) {}

    // The element's local name; empty for a node that is no element.
    CString name;
    // The text of the element's last text node directly inside it.
    CString text;
    // The whole node as the file had it: the element with its attributes, texts and children,
    // as XML markup, written as it stands in place of name and text when not empty. It must be
    // well-formed: the writer only checks that it holds no character XML cannot hold.
    CString markup;
    // The number of comments before it in the file: it is written before the comment of that
    // position (after the last comment when there are no more).
    std::size_t commentsBefore = 0;
};

// Reads and writes compact comment files: a root i, a few head elements, and one d element per
// comment whose p attribute packs play time, mode, size, colour, posting time and more fields,
// with other elements (gifts, super chats, ...) among the comments. The records are ZobexSubEx
// as the other formats give them; what they have no place for travels beside them, in
// m_SourceExtras (one per record, same order) and m_Heads (every other node of the root, each
// with its place among the comments).
class SPLICER_API CCompactSplicer {
public:
    CCompactSplicer();
    CCompactSplicer(const CCompactSplicer& other);
    CCompactSplicer& operator=(const CCompactSplicer& other);
    ~CCompactSplicer();

    // Empties the three sets and fills them from a compact file: per d element one record and
    // one extra, in file order, and the other nodes of the root in file order. Results as
    // CSplicer's: 0 when the reading ran to its end (also an early end at malformed input: the
    // comments before it stay), -1 when the file cannot be opened or read.
    long OpenSourceXml(CString path);
    // The same, also telling why the reading ended; options may report progress and stop it.
    long OpenSourceXml(CString path, SplicerReadResult& result,
                       const SplicerReadOptions& options = SplicerReadOptions());
    // Appends a copy of the record with the default extra, as for a comment of another format.
    void InsertSub(ZobexSubEx sub);
    // Appends a copy of the record with its extra.
    void InsertSub(ZobexSubEx sub, CompactExtra extra);
    // Writes m_SourceSubs with m_SourceExtras as a compact file, each head of m_Heads before the
    // comment its commentsBefore names (in m_Heads order, the rest after the last comment),
    // replacing path only when all was written; a record without an extra at its position gets
    // the default. p is playTime, mode, fontsize, color, times and the extra's rest, the texts
    // as stored, followed by the extra's attributes.
    // 0, or -1 with any existing file left untouched.
    int WriteToFile(CString path);
    // The same, also telling at which step and why a write failed: E_INVALIDARG when one of
    // the five fields holds a comma or a rest does not start with one, since p could not be
    // read back as written, when a head without markup has a name that is no XML name without a
    // colon, or when an extra's attribute name is no XML name with at most one colon.
    int WriteToFile(CString path, SplicerWriteResult& result);
    // A Niconico size ("1" small, "2" medium, "3" big) as the compact format's pixels ("18",
    // "25", "36"); any other text unchanged.
    static CString NiconicoSizeInPixels(const CString& fontsize);

    std::vector<CompactHead> m_Heads;
    std::vector<ZobexSubEx> m_SourceSubs;
    std::vector<CompactExtra> m_SourceExtras;

private:
    long OpenXml(CString path, SplicerReadResult* result, const SplicerReadOptions& options);
};

// The comment formats that ReadCommentFile tells apart; see SplicerFormats.h for each one's
// names and rules.
enum class SplicerFormat {
    Unknown = 0,
    Site,
    Niconico,
    Compact,
    Protobuf,
    NiconicoJson,
    Dandanplay
};

// A comment file as ReadCommentFile found it.
struct SplicerCommentFile {
    // The records in file order, as their reader gives them: Niconico records still hold the
    // play time in hundredths of a second and the colour as "0x" hexadecimal.
    std::vector<ZobexSubEx> subs;
    // The reader that gave the records (the last one tried when none gave any); Unknown when
    // no root element of a known format was read (subs is then empty).
    SplicerFormat format = SplicerFormat::Unknown;
    // For a compact file, one read like it or a JSON file (SplicerKeepsExtras): one extra per
    // record, same order; for a compact file also the root's other nodes; else empty.
    std::vector<CompactExtra> extras;
    std::vector<CompactHead> heads;
};

// Reads the comment file at path in one pass, also from a pipe, choosing the reader by its
// root element: a root of "information" or "packet" reads as the site format, or as Niconico
// when the site reader finds no comment; a root of "i" reads as the compact format. A file that is
// not UTF-8 but declares an encoding that the system can convert is read in that encoding. 0 when
// the reading ran to its end (also an early end at malformed input: the comments before it stay);
// -1 when the file cannot be opened or read and when its root is of no known format (result.status
// SPLICER_E_UNKNOWNROOT, result.root naming it). An empty file gives 0 records with status
// SPLICER_E_EMPTYFILE. options may report the progress and stop the read (-1, status
// SPLICER_E_CANCELLED).
SPLICER_API long ReadCommentFile(const CString& path, SplicerCommentFile& file,
                                 SplicerReadResult& result,
                                 const SplicerReadOptions& options = SplicerReadOptions());

// Receives the contents of a comment file one by one while StreamCommentFile reads it. Every
// call may move from what it is given; one that returns false stops the reading there.
class SPLICER_API SplicerCommentSink {
public:
    virtual ~SplicerCommentSink();
    // The format of the comments that follow, before the first of them. Called again when a
    // format that ReadCommentFile prefers gives its first comment after comments of another:
    // the comments given before then are not the file's, as ReadCommentFile would not keep
    // them. At the end of a file with no comment, called once with the format that
    // ReadCommentFile names; never for a root of no known format.
    virtual bool Format(SplicerFormat format) = 0;
    // A guess at the number of comments of the whole file, given at most once, after the
    // first thousands, so that room can be made at once; it may be somewhat low or high.
    virtual void Expect(std::size_t comments);
    // The next comment in file order, with what a compact file carries beyond it (the
    // default extra for the other formats).
    virtual bool Comment(ZobexSubEx& sub, CompactExtra& extra) = 0;
    // A node of a compact file's root other than a comment, at its end (or at an early end of
    // the file), in file order among the comments.
    virtual bool Head(CompactHead& head);
};

// Reads the comment file at path in one pass as ReadCommentFile does, handing each comment and
// head to sink as it is read instead of keeping them, so the memory needed does not grow with
// the file. The comments, extras and heads the sink keeps after the last Format call are
// exactly those ReadCommentFile gives. Results as ReadCommentFile's; after a sink's false, 0
// with result.status SPLICER_E_STOPPED.
SPLICER_API long StreamCommentFile(const CString& path, SplicerCommentSink& sink,
                                   SplicerReadResult& result,
                                   const SplicerReadOptions& options = SplicerReadOptions());

// Reads several protobuf segments of one video (or, for a path that is a folder, the segments
// among its files) as one comment file: their comments in play-time order, one segment held at
// a time when their stretches do not overlap. One path reads as StreamCommentFile. -1 with
// status SPLICER_E_NOTSEGMENTS (result.file naming it) when one of several files is no segment;
// a broken segment stops the read after the comments before it, with its name in result.file.
SPLICER_API long StreamCommentFiles(const std::vector<CString>& paths, SplicerCommentSink& sink,
                                    SplicerReadResult& result,
                                    const SplicerReadOptions& options = SplicerReadOptions());

// Takes the contents of a comment file being written, one piece at a time; see
// WriteCommentStream. A call that returns false failed (or was out of order) and the write
// fails with it.
class SPLICER_API SplicerCommentOutput {
public:
    virtual ~SplicerCommentOutput();
    // Starts the file in format, Site or Compact; first and once.
    virtual bool Begin(SplicerFormat format) = 0;
    // A node of a compact file's root other than a comment, written where it comes among the
    // comments (its commentsBefore takes no part); a site file has none, so there it is left
    // out (true).
    virtual bool Head(const CompactHead& head) = 0;
    // The next comment, written as CSplicer::WriteToFile or CCompactSplicer::WriteToFile
    // writes a record (the compact format with the extra's rest and attributes).
    virtual bool Comment(const ZobexSubEx& sub, const CompactExtra& extra) = 0;
};

// Writes a comment file to path whose contents produce hands over through the output it is
// given, called once; the bytes equal those of WriteToFile on the same records and heads.
// path is replaced only when produce returned true and everything was written. 0, or -1 with
// any existing file untouched and result telling why: a failure as WriteToFile's, step
// Writing with status SPLICER_E_STOPPED when produce returned false, E_UNEXPECTED when it
// never called Begin or called out of order.
SPLICER_API int WriteCommentStream(CString path,
                                   const std::function<bool(SplicerCommentOutput&)>& produce,
                                   SplicerWriteResult& result);

// Switches the trace lines of the libraries in this process on or off (on at start).
extern "C" SPLICER_API void SetTraceEnabled(bool enabled);

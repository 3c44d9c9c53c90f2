// SPDX-License-Identifier: MIT
// Reading a comment file of any known format, the reader chosen by its content (and an XML
// file's by its root element), in one pass that hands each comment on as it is read.
#include <limits>
#include <memory>

#include "platform/HugePages.h"
#include "splicer/CommentReader.h"
#include "splicer/CompactReader.h"
#include "splicer/InputBytes.h"
#include "splicer/JsonFile.h"
#include "splicer/NicoReader.h"
#include "splicer/SegmentFiles.h"
#include "splicer/SiteReader.h"
#include "splicer/SplicerFormats.h"

namespace {

// The readers a root element's documents are read with, in the order of the rows of formats:
// the first that gives a record is used.
struct RootFormats {
    std::vector<SplicerFormat> formats;
};

bool NamesRoot(const SplicerFormatRow& row, std::u16string_view root) {
    if (row.recognition != SplicerRecognition::XmlRoot) return false;
    const std::string name = CString(root).ToUtf8();
    std::string_view names = row.recognisedBy;
    while (!names.empty()) {
        const std::size_t blank = names.find(' ');
        if (names.substr(0, blank) == name) return true;
        names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
    }
    return false;
}

RootFormats FindRoot(std::u16string_view root) {
    RootFormats found;
    for (const SplicerFormatRow& row : SplicerFormats())
        if (NamesRoot(row, root)) found.formats.push_back(row.format);
    return found;
}

// Passes the records of the candidate readers of one pass to the sink: the first candidate to
// give a record leads; a preferred one that gives its first record later takes the lead (the
// sink hears of it through Format), and the records of candidates after the leader are
// dropped. A sink's false stops the reader.
class Candidates {
public:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    Candidates(SplicerCommentSink& sink, CommentReader& reader) : m_sink(sink), m_reader(reader) {}

    void Choose(RootFormats row) { m_row = std::move(row); }

    void Comment(std::size_t rank, ZobexSubEx& sub, CompactExtra& extra) {
        if (Lead(rank)) Check(m_sink.Comment(sub, extra));
    }
    void Head(std::size_t rank, CompactHead& head) {
        if (Lead(rank)) Check(m_sink.Head(head));
    }
    void Expect(std::size_t rank, std::size_t comments) {
        if (rank == m_leader && !m_stopped) m_sink.Expect(comments);
    }
    // Names the format to the sink when no candidate gave anything.
    void Finish() {
        if (!m_row.formats.empty() && m_leader == kNone) m_sink.Format(m_row.formats.back());
    }

private:
    bool Lead(std::size_t rank) {
        if (m_stopped || rank > m_leader) return false;
        if (rank < m_leader) {
            m_leader = rank;
            Check(m_sink.Format(m_row.formats[rank]));
            // No candidate can take the lead from the first: the others read for nothing.
            if (rank == 0) m_reader.KeepFirstFormat();
        }
        return !m_stopped;
    }
    void Check(bool go) {
        if (go || m_stopped) return;
        m_stopped = true;
        m_reader.Stop();
    }

    SplicerCommentSink& m_sink;
    CommentReader& m_reader;
    RootFormats m_row;
    std::size_t m_leader = kNone;
    bool m_stopped = false;
};

// One candidate's target: its records go to the candidates by its rank.
class CandidateTarget final : public RecordTarget {
public:
    CandidateTarget(Candidates& candidates, std::size_t rank)
        : m_candidates(candidates), m_rank(rank) {}

    void Comment(ZobexSubEx& sub, CompactExtra& extra) override {
        m_candidates.Comment(m_rank, sub, extra);
    }
    void Head(CompactHead& head) override { m_candidates.Head(m_rank, head); }
    void Expect(std::size_t comments) override { m_candidates.Expect(m_rank, comments); }

private:
    Candidates& m_candidates;
    std::size_t m_rank;
};

// The XML reader of one format, handing its records to target; null for a format that is
// not read as XML.
std::unique_ptr<CommentFormat> MakeFormat(SplicerFormat format, RecordTarget& target) {
    switch (format) {
        case SplicerFormat::Site:
            return std::make_unique<SiteReader>(target);
        case SplicerFormat::Niconico:
            return std::make_unique<NicoReader>(target);
        case SplicerFormat::Compact:
            return std::make_unique<CompactReader>(target);
        case SplicerFormat::Protobuf:
        case SplicerFormat::NiconicoJson:
        case SplicerFormat::Dandanplay:
        case SplicerFormat::Unknown:
            break;
    }
    return nullptr;
}

// Keeps what a stream gives in a SplicerCommentFile; a change of format starts it afresh.
class FileSink final : public SplicerCommentSink {
public:
    explicit FileSink(SplicerCommentFile& file) : m_file(file) {}

    bool Format(SplicerFormat format) override {
        m_file.subs.clear();
        m_file.extras.clear();
        m_file.format = format;
        m_extras = SplicerKeepsExtras(format);
        return true;
    }
    void Expect(std::size_t comments) override {
        ReserveInHugePages(m_file.subs, comments);
        if (m_extras) ReserveInHugePages(m_file.extras, comments);
    }
    bool Comment(ZobexSubEx& sub, CompactExtra& extra) override {
        m_file.subs.push_back(std::move(sub));
        if (m_extras) m_file.extras.push_back(std::move(extra));
        return true;
    }
    bool Head(CompactHead& head) override {
        m_file.heads.push_back(std::move(head));
        return true;
    }

private:
    SplicerCommentFile& m_file;
    bool m_extras = false;
};

long StreamXmlFile(InputBytes& input, SplicerCommentSink& sink, SplicerReadResult& result,
                   const SplicerReadOptions& options) {
    CommentReader reader;
    Candidates candidates(sink, reader);
    std::vector<std::unique_ptr<CandidateTarget>> targets;
    std::vector<std::unique_ptr<CommentFormat>> formats;
    const auto choose = [&](CommentFormat::Name root) {
        std::vector<CommentFormat*> chosen;
        RootFormats row = FindRoot(root);
        for (size_t i = 0; i < row.formats.size(); ++i) {
            targets.push_back(std::make_unique<CandidateTarget>(candidates, i));
            formats.push_back(MakeFormat(row.formats[i], *targets.back()));
            chosen.push_back(formats.back().get());
        }
        candidates.Choose(std::move(row));
        return chosen;
    };
    // A file that can be read again from its start gives the reader every byte itself.
    std::string head = input.Rewind() ? std::string() : input.TakeHead();
    const long status = reader.Read(input.Stream(), std::move(head), choose, &result, options);
    candidates.Finish();
    return status;
}

}  // namespace

SplicerCommentSink::~SplicerCommentSink() = default;
void SplicerCommentSink::Expect(std::size_t) {}
bool SplicerCommentSink::Head(CompactHead&) { return true; }

long StreamCommentFile(const CString& path, SplicerCommentSink& sink, SplicerReadResult& result,
                       const SplicerReadOptions& options) {
    if (IsFolder(path)) return StreamCommentFiles({path}, sink, result, options);
    result = SplicerReadResult();
    InputBytes input;
    const HRESULT hr = input.Open(path);
    if (FAILED(hr)) {
        result.notOpened = true;
        result.status = hr;
        return -1;
    }
    switch (KindOfContent(input.Head())) {
        case ContentKind::Empty:
        case ContentKind::Xml:
            return StreamXmlFile(input, sink, result, options);
        case ContentKind::Json:
            return StreamJsonFile(input, sink, result, options);
        case ContentKind::Other:
            break;
    }
    return StreamSegmentFile(input, sink, result, options);
}

long ReadCommentFile(const CString& path, SplicerCommentFile& file, SplicerReadResult& result,
                     const SplicerReadOptions& options) {
    file.subs.clear();
    file.extras.clear();
    file.heads.clear();
    file.format = SplicerFormat::Unknown;
    FileSink sink(file);
    return StreamCommentFile(path, sink, result, options);
}

// Reading a comment file of any known format, the reader chosen by the root element, in one
// pass that hands each comment on as it is read.
#include <limits>
#include <memory>

#include "platform/HugePages.h"
#include "splicer/CommentReader.h"
#include "splicer/CompactReader.h"
#include "splicer/NicoReader.h"
#include "splicer/SiteReader.h"

namespace {

// The readers a root element's documents are read with, in order of preference: the first
// that gives a record is used. The site and Niconico roots both read as the site format, else
// Niconico, so a site file holding Niconico chats still reads as it always has.
struct RootFormats {
    std::u16string_view root;
    std::vector<SplicerFormat> formats;
};

const RootFormats kRootFormats[] = {
    {u"information", {SplicerFormat::Site, SplicerFormat::Niconico}},
    {u"packet", {SplicerFormat::Site, SplicerFormat::Niconico}},
    {u"i", {SplicerFormat::Compact}},
};

const RootFormats* FindRoot(std::u16string_view root) {
    for (const RootFormats& row : kRootFormats)
        if (row.root == root) return &row;
    return nullptr;
}

// Passes the records of the candidate readers of one pass to the sink: the first candidate to
// give a record leads; a preferred one that gives its first record later takes the lead (the
// sink hears of it through Format), and the records of candidates after the leader are
// dropped. A sink's false stops the reader.
class Candidates {
public:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    Candidates(SplicerCommentSink& sink, CommentReader& reader) : m_sink(sink), m_reader(reader) {}

    void Choose(const RootFormats& row) { m_row = &row; }
    const RootFormats* Row() const { return m_row; }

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
        if (m_row && m_leader == kNone) m_sink.Format(m_row->formats.back());
    }

private:
    bool Lead(std::size_t rank) {
        if (m_stopped || rank > m_leader) return false;
        if (rank < m_leader) {
            m_leader = rank;
            Check(m_sink.Format(m_row->formats[rank]));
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
    const RootFormats* m_row = nullptr;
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

// The reader of one format, handing its records to target.
std::unique_ptr<CommentFormat> MakeFormat(SplicerFormat format, RecordTarget& target) {
    switch (format) {
        case SplicerFormat::Site:
            return std::make_unique<SiteReader>(target);
        case SplicerFormat::Niconico:
            return std::make_unique<NicoReader>(target);
        case SplicerFormat::Compact:
            return std::make_unique<CompactReader>(target);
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
        return true;
    }
    void Expect(std::size_t comments) override {
        ReserveInHugePages(m_file.subs, comments);
        if (m_file.format == SplicerFormat::Compact) ReserveInHugePages(m_file.extras, comments);
    }
    bool Comment(ZobexSubEx& sub, CompactExtra& extra) override {
        m_file.subs.push_back(std::move(sub));
        if (m_file.format == SplicerFormat::Compact) m_file.extras.push_back(std::move(extra));
        return true;
    }
    bool Head(CompactHead& head) override {
        m_file.heads.push_back(std::move(head));
        return true;
    }

private:
    SplicerCommentFile& m_file;
};

}  // namespace

SplicerCommentSink::~SplicerCommentSink() = default;
void SplicerCommentSink::Expect(std::size_t) {}
bool SplicerCommentSink::Head(CompactHead&) { return true; }

long StreamCommentFile(const CString& path, SplicerCommentSink& sink, SplicerReadResult& result,
                       const SplicerReadOptions& options) {
    CommentReader reader;
    Candidates candidates(sink, reader);
    std::vector<std::unique_ptr<CandidateTarget>> targets;
    std::vector<std::unique_ptr<CommentFormat>> formats;
    const auto choose = [&](CommentFormat::Name root) {
        std::vector<CommentFormat*> chosen;
        const RootFormats* row = FindRoot(root);
        if (!row) return chosen;
        candidates.Choose(*row);
        for (size_t i = 0; i < row->formats.size(); ++i) {
            targets.push_back(std::make_unique<CandidateTarget>(candidates, i));
            formats.push_back(MakeFormat(row->formats[i], *targets.back()));
            chosen.push_back(formats.back().get());
        }
        return chosen;
    };
    const long status = reader.Read(path, choose, &result, options);
    candidates.Finish();
    return status;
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

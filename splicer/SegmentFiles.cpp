// SPDX-License-Identifier: MIT
#include "splicer/SegmentFiles.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>

#include "platform/SystemPath.h"
#include "splicer/ProtobufSegment.h"

namespace {

// One segment file: where it is, its bytes when the file cannot be read a second time, and
// what a first decoding learned of it.
struct Segment {
    CString path;
    std::string bytes;
    bool held = false;
    SegmentParse parse;
    std::size_t comments = 0;
    std::uint64_t size = 0;
};

// Reads the whole file at path; false with result telling why when it cannot be opened.
bool ReadWhole(const CString& path, InputBytes& input, SplicerReadResult& result) {
    HRESULT hr = input.Open(path);
    if (SUCCEEDED(hr)) hr = input.ReadRest();
    if (SUCCEEDED(hr)) return true;
    result.notOpened = true;
    result.status = hr;
    result.file = path;
    return false;
}

// Hands the comments of the segments in play-time order to the sink, one group of segments
// whose stretches overlap at a time (one segment each for the segments of one video).
class SegmentReader {
public:
    SegmentReader(SplicerCommentSink& sink, SplicerReadResult& result,
                  const SplicerReadOptions& options)
        : m_sink(sink), m_result(result), m_options(options) {}

    long Read(std::vector<Segment>& segments) {
        std::uint64_t total = 0;
        std::size_t comments = 0;
        for (const Segment& segment : segments) {
            total += segment.size;
            comments += segment.comments;
        }
        if (!Report(0, total)) return -1;
        std::vector<std::size_t> order(segments.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return segments[a].parse.first < segments[b].parse.first;
        });
        std::uint64_t done = 0;
        std::size_t at = 0;
        while (at < order.size()) {
            // The group: every following segment that starts before the group's last comment.
            std::size_t end = at + 1;
            std::int64_t last = segments[order[at]].parse.last;
            while (end < order.size() && segments[order[end]].parse.first < last) {
                last = std::max(last, segments[order[end]].parse.last);
                ++end;
            }
            std::vector<SegmentComment> group;
            const Segment* broken = nullptr;
            for (std::size_t i = at; i < end; ++i) {
                Segment& segment = segments[order[i]];
                if (!Decode(segment, group)) return -1;
                if (!segment.parse.complete && !broken) broken = &segment;
                done += segment.size;
            }
            std::stable_sort(group.begin(), group.end(),
                             [](const SegmentComment& a, const SegmentComment& b) {
                                 return a.progress < b.progress;
                             });
            if (!m_formatTold && !group.empty()) {
                if (!Tell()) return Stopped();
                m_sink.Expect(comments);
            }
            for (SegmentComment& comment : group)
                if (!m_sink.Comment(comment.sub, comment.extra)) return Stopped();
            if (broken) {
                m_result.status = SPLICER_E_BROKENPROTOBUF;
                m_result.offset = broken->parse.offset;
                m_result.file = broken->path;
                break;
            }
            if (!Report(done, total)) return -1;
            at = end;
        }
        if (!m_formatTold) Tell();
        return 0;
    }

private:
    bool Tell() {
        m_formatTold = true;
        return m_sink.Format(SplicerFormat::Protobuf);
    }

    long Stopped() {
        m_result.status = SPLICER_E_STOPPED;
        return 0;
    }

    bool Report(std::uint64_t done, std::uint64_t total) {
        if (!m_options.progress || m_options.progress(m_options.progressContext, done, total))
            return true;
        m_result.status = SPLICER_E_CANCELLED;
        return false;
    }

    // Decodes the segment into group, reading it again unless its bytes are held.
    bool Decode(Segment& segment, std::vector<SegmentComment>& group) {
        InputBytes input;
        if (!segment.held && !ReadWhole(segment.path, input, m_result)) return false;
        const std::string_view bytes = segment.held ? segment.bytes : input.Head();
        segment.parse = ParseSegment(bytes, &group);
        segment.bytes = std::string();
        return true;
    }

    SplicerCommentSink& m_sink;
    SplicerReadResult& m_result;
    const SplicerReadOptions& m_options;
    bool m_formatTold = false;
};

// A first look at the segment in bytes: its stretch and its count. False when it is no
// segment (an empty file is one).
bool Survey(const CString& path, std::string_view bytes, Segment& segment) {
    if (!bytes.empty() && !LooksLikeSegment(bytes)) return false;
    segment.path = path;
    segment.size = bytes.size();
    segment.parse = ParseSegment(bytes, nullptr);
    segment.comments = segment.parse.count;
    return true;
}

// Keeps the bytes read into input with the segment when the file cannot be read again.
void HoldUnlessRereadable(InputBytes& input, Segment& segment) {
    if (input.Rewind()) return;
    segment.bytes = input.TakeHead();
    segment.held = true;
}

// The regular files of a folder, by name.
std::vector<CString> FilesOf(const CString& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(PathToSystem(folder), error)) {
        std::error_code kind;
        if (entry.is_regular_file(kind)) names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<CString> paths;
    for (const std::string& name : names) paths.push_back(PathFromSystem(name));
    return paths;
}

}  // namespace

bool IsFolder(const CString& path) {
    std::error_code error;
    return std::filesystem::is_directory(PathToSystem(path), error);
}

long StreamSegmentFile(InputBytes& input, SplicerCommentSink& sink, SplicerReadResult& result,
                       const SplicerReadOptions& options) {
    HRESULT hr = input.ReadRest();
    if (FAILED(hr)) {
        result.status = hr;
        return -1;
    }
    std::vector<Segment> segments(1);
    if (!Survey(CString(), input.Head(), segments[0])) {
        result.status = SPLICER_E_UNKNOWNFORMAT;
        return -1;
    }
    // The bytes are read already: they are decoded from here, not read a second time.
    segments[0].bytes = input.TakeHead();
    segments[0].held = true;
    const long status = SegmentReader(sink, result, options).Read(segments);
    result.file.Empty();
    return status;
}

long StreamCommentFiles(const std::vector<CString>& paths, SplicerCommentSink& sink,
                        SplicerReadResult& result, const SplicerReadOptions& options) {
    result = SplicerReadResult();
    if (paths.size() == 1 && !IsFolder(paths[0]))
        return StreamCommentFile(paths[0], sink, result, options);
    std::vector<Segment> segments;
    for (const CString& path : paths) {
        const bool folder = IsFolder(path);
        for (const CString& file : folder ? FilesOf(path) : std::vector<CString>{path}) {
            InputBytes input;
            if (!ReadWhole(file, input, result)) return -1;
            Segment segment;
            if (Survey(file, input.Head(), segment)) {
                HoldUnlessRereadable(input, segment);
                segments.push_back(std::move(segment));
            } else if (!folder) {
                // Another file of a folder is not one of its segments; a file named is.
                result.status = SPLICER_E_NOTSEGMENTS;
                result.file = file;
                return -1;
            }
        }
    }
    if (segments.empty()) {
        result.status = SPLICER_E_NOTSEGMENTS;
        result.file = paths.empty() ? CString() : paths[0];
        return -1;
    }
    return SegmentReader(sink, result, options).Read(segments);
}

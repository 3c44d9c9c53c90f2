// SPDX-License-Identifier: MIT
#include "splicer/JsonFile.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/XmlName.h"
#include "splicer/NicoReader.h"

namespace {

// The file's bytes for RapidJSON: the head read already, then the rest in chunks; counts lines
// and columns so that a fault can be placed.
class JsonInput {
public:
    using Ch = char;
    explicit JsonInput(InputBytes& input) : m_stream(input.Stream()), m_buffer(input.TakeHead()) {
        if (m_buffer.empty()) Fill();
    }

    Ch Peek() const { return m_at < m_buffer.size() ? m_buffer[m_at] : '\0'; }
    Ch Take() {
        const Ch c = Peek();
        if (c == '\0') return c;
        if (++m_at == m_buffer.size()) Fill();
        ++m_offset;
        if (c == '\n') {
            ++m_line;
            m_column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++m_column;
        }
        return c;
    }
    std::size_t Tell() const { return m_offset; }
    // Writing is not needed by an in-situ-free parse.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

    unsigned Line() const { return m_line; }
    unsigned Column() const { return m_column; }
    HRESULT Failure() const { return m_failure; }

private:
    void Fill() {
        m_buffer.resize(1 << 16);
        m_at = 0;
        std::uint32_t got = 0;
        const HRESULT hr =
            m_stream->Read(m_buffer.data(), static_cast<std::uint32_t>(m_buffer.size()), &got);
        if (FAILED(hr)) m_failure = hr;
        m_buffer.resize(FAILED(hr) ? 0 : got);
    }

    FileStream* m_stream;
    std::string m_buffer;
    std::size_t m_at = 0;
    std::size_t m_offset = 0;
    unsigned m_line = 1;
    unsigned m_column = 1;
    HRESULT m_failure = S_OK;
};

CString Text(std::string_view utf8) { return CString::FromUtf8(utf8); }

// Seconds since 1970 of an ISO 8601 time such as "2023-05-01T12:00:00+09:00"; the text itself
// when it is no such time.
CString PostingSeconds(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s,
                    &consumed) != 6)
        return Text(text);
    std::size_t at = static_cast<std::size_t>(consumed);
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9';) ++at;
    long offset = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int oh = 0, om = 0;
        if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &oh, &om) < 1) return Text(text);
        offset = (text[at] == '-' ? -1 : 1) * (oh * 3600L + om * 60L);
    }
    // Days from the civil date (the proleptic Gregorian calendar).
    y -= mo <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = era * 146097LL + doe - 719468;
    return Text(std::to_string(days * 86400 + h * 3600LL + mi * 60LL + s - offset));
}

// Milliseconds as hundredths of a second, exactly: "1234" gives "123.4".
CString Hundredths(const std::string& ms) {
    std::string digits = ms;
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return Text(ms);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - 1);
    const char tenth = digits.back();
    std::string out =
        (negative ? "-" : "") + whole + (tenth == '0' ? "" : std::string(".") + tenth);
    return Text(out);
}

// One object being read: its scalar fields (arrays of scalars joined with blanks) and, for a
// thread, the comments waiting for its fork.
struct Frame {
    bool array = false;
    std::string key;  // the key this value stands under in its parent
    bool container = false;
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::pair<ZobexSubEx, CompactExtra>> waiting;
    const std::string* Field(std::string_view name) const {
        for (const auto& field : fields)
            if (field.first == name) return &field.second;
        return nullptr;
    }
};

class Handler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Handler> {
public:
    explicit Handler(SplicerCommentSink& sink) : m_sink(sink) {}

    bool StartObject() { return Start(false); }
    bool StartArray() { return Start(true); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        m_key.assign(text, length);
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return End(); }
    bool EndArray(rapidjson::SizeType) { return End(); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return Scalar(std::string(text, length));
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return Scalar(std::string(text, length));
    }
    bool Bool(bool value) { return Scalar(value ? "1" : "0"); }
    bool Null() { return Scalar(""); }

    bool Stopped() const { return m_stopped; }
    SplicerFormat Format() const { return m_format; }
    // The shape the root had, for a file without comments: Unknown when it was neither.
    SplicerFormat RootShape() const { return m_rootShape; }

private:
    bool Start(bool array) {
        if (m_frames.empty()) {
            m_rootShape = array ? SplicerFormat::NiconicoJson : SplicerFormat::Unknown;
        } else {
            if (m_frames.size() == 1 && !m_frames.back().array) RootKey();
            // An object inside makes the nearest object above it a container; an array of
            // scalars (commands) leaves it a comment.
            for (auto it = m_frames.rbegin(); !array && it != m_frames.rend(); ++it)
                if (!it->array) {
                    it->container = true;
                    break;
                }
        }
        Frame frame;
        frame.array = array;
        frame.key = m_frames.empty() || m_frames.back().array ? std::string() : m_key;
        m_frames.push_back(std::move(frame));
        return true;
    }

    void RootKey() {
        if (m_key == "threads" || m_key == "data" || m_key == "globalComments")
            m_rootShape = SplicerFormat::NiconicoJson;
        else if (m_key == "comments" && m_rootShape == SplicerFormat::Unknown)
            m_rootShape = SplicerFormat::Dandanplay;
    }

    bool Scalar(std::string value) {
        if (m_frames.empty()) return true;
        Frame& top = m_frames.back();
        if (!top.array) {
            if (m_frames.size() == 1) RootKey();
            top.fields.emplace_back(m_key, std::move(value));
            if (m_key == "fork" && top.container) return Release(top);
            return true;
        }
        // A scalar in an array directly inside an object (commands): joined under its key.
        if (m_frames.size() >= 2 && !m_frames[m_frames.size() - 2].array) {
            Frame& owner = m_frames[m_frames.size() - 2];
            for (auto& field : owner.fields)
                if (field.first == top.key) {
                    field.second += " " + value;
                    return true;
                }
            owner.fields.emplace_back(top.key, std::move(value));
        }
        return true;
    }

    bool End() {
        Frame frame = std::move(m_frames.back());
        m_frames.pop_back();
        if (frame.array) return true;
        if (frame.container) return Release(frame);
        return Leaf(frame);
    }

    // Hands on the comments that waited for the thread's fork.
    bool Release(Frame& thread) {
        const std::string* fork = thread.Field("fork");
        for (auto& [sub, extra] : thread.waiting) {
            if (fork) extra.AddAttribute(u"fork", Text(*fork).str());
            if (!Give(SplicerFormat::NiconicoJson, sub, extra)) return false;
        }
        thread.waiting.clear();
        return true;
    }

    bool Leaf(const Frame& object) {
        ZobexSubEx sub;
        CompactExtra extra;
        if (object.Field("vposMs")) {
            NiconicoComment(object, sub, extra);
            // The thread above may name its fork only after its comments.
            for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it) {
                if (it->array) continue;
                const std::string* fork = it->Field("fork");
                if (!fork) {
                    it->waiting.emplace_back(std::move(sub), std::move(extra));
                    return true;
                }
                extra.AddAttribute(u"fork", Text(*fork).str());
                break;
            }
            return Give(SplicerFormat::NiconicoJson, sub, extra);
        }
        if (object.key == "chat") {
            LegacyChat(object, sub, extra);
            return Give(SplicerFormat::NiconicoJson, sub, extra);
        }
        if (object.Field("p") && object.Field("m")) {
            DandanplayComment(object, sub, extra);
            return Give(SplicerFormat::Dandanplay, sub, extra);
        }
        return true;
    }

    // Keeps the fields not in skip as attributes; a key that is no XML name (and could not be
    // written as an attribute) is left out.
    static void Keep(const Frame& object, CompactExtra& extra, std::string_view skip) {
        for (const auto& [key, value] : object.fields) {
            if (skip.find("," + key + ",") != std::string_view::npos) continue;
            const CString name = Text(key);
            if (!IsXmlNcName(name.GetString()) || name.ContainsNul()) continue;
            extra.AddAttribute(name.str(), Text(value).str());
        }
    }

    static void NiconicoComment(const Frame& object, ZobexSubEx& sub, CompactExtra& extra) {
        SetNiconicoDefaults(sub.style);
        sub.playTime = Hundredths(*object.Field("vposMs"));
        if (const std::string* body = object.Field("body")) sub.message = Text(*body);
        if (const std::string* posted = object.Field("postedAt"))
            sub.times = PostingSeconds(*posted);
        if (const std::string* commands = object.Field("commands")) {
            ApplyMailCommands(Text(*commands).str(), sub.style);
            extra.AddAttribute(u"mail", Text(*commands).str());
        }
        Keep(object, extra, ",vposMs,body,commands,");
    }

    static void LegacyChat(const Frame& object, ZobexSubEx& sub, CompactExtra& extra) {
        SetNiconicoDefaults(sub.style);
        if (const std::string* vpos = object.Field("vpos")) sub.playTime = Text(*vpos);
        if (const std::string* date = object.Field("date")) sub.times = Text(*date);
        if (const std::string* content = object.Field("content")) sub.message = Text(*content);
        if (const std::string* mail = object.Field("mail"))
            ApplyMailCommands(Text(*mail).str(), sub.style);
        Keep(object, extra, ",vpos,date,content,");
    }

    // p: play time in seconds, mode, decimal colour, user.
    static void DandanplayComment(const Frame& object, ZobexSubEx& sub, CompactExtra& extra) {
        std::vector<std::string> parts;
        std::string_view p = *object.Field("p");
        while (true) {
            const std::size_t comma = p.find(',');
            parts.emplace_back(p.substr(0, comma));
            if (comma == std::string_view::npos) break;
            p.remove_prefix(comma + 1);
        }
        parts.resize(std::max<std::size_t>(parts.size(), 4));
        sub.playTime = Text(parts[0]);
        sub.style.mode = Text(parts[1]);
        sub.style.color = Text(parts[2]);
        sub.style.fontsize = u"25";
        sub.message = Text(*object.Field("m"));
        extra.AddAttribute(u"user", Text(parts[3]).str());
        Keep(object, extra, ",p,m,");
    }

    bool Give(SplicerFormat format, ZobexSubEx& sub, CompactExtra& extra) {
        if (m_format == SplicerFormat::Unknown) {
            m_format = format;
            if (!m_sink.Format(format)) return Stop();
        }
        // Comments of the other JSON format in the same file are not this file's.
        if (format != m_format) return true;
        return m_sink.Comment(sub, extra) || Stop();
    }

    bool Stop() {
        m_stopped = true;
        return false;
    }

    SplicerCommentSink& m_sink;
    std::vector<Frame> m_frames;
    std::string m_key;
    SplicerFormat m_format = SplicerFormat::Unknown;
    SplicerFormat m_rootShape = SplicerFormat::Unknown;
    bool m_stopped = false;
};

}  // namespace

long StreamJsonFile(InputBytes& input, SplicerCommentSink& sink, SplicerReadResult& result,
                    const SplicerReadOptions& options) {
    JsonInput json(input);
    Handler handler(sink);
    rapidjson::Reader reader;
    constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag |
                                rapidjson::kParseValidateEncodingFlag |
                                rapidjson::kParseStopWhenDoneFlag;
    if (options.progress && !options.progress(options.progressContext, 0, 0)) {
        result.status = SPLICER_E_CANCELLED;
        return -1;
    }
    const rapidjson::ParseResult parsed = reader.Parse<kFlags>(json, handler);
    if (handler.Stopped()) {
        result.status = SPLICER_E_STOPPED;
        return 0;
    }
    if (parsed.IsError()) {
        result.status = FAILED(json.Failure()) ? json.Failure() : SPLICER_E_BROKENJSON;
        result.offset = parsed.Offset();
        result.line = json.Line();
        result.column = json.Column();
    }
    if (handler.Format() != SplicerFormat::Unknown) return 0;
    const SplicerFormat shape = handler.RootShape();
    if (shape == SplicerFormat::Unknown) {
        if (!parsed.IsError()) result.status = SPLICER_E_UNKNOWNFORMAT;
        return -1;
    }
    sink.Format(shape);
    return 0;
}

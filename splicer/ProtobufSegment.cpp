// SPDX-License-Identifier: MIT
#include "splicer/ProtobufSegment.h"

// protozero's views of the message's bytes are the standard library's.
#define PROTOZERO_USE_VIEW std::string_view
#include <algorithm>
#include <protozero/exception.hpp>
#include <protozero/pbf_reader.hpp>
#include <string>
#include <string_view>

namespace {

// The fields of DanmakuElem that a comment is read from.
enum ElemField : protozero::pbf_tag_type {
    kId = 1,
    kProgress = 2,
    kMode = 3,
    kFontsize = 4,
    kColor = 5,
    kMidHash = 6,
    kContent = 7,
    kCtime = 8,
    kWeight = 9,
    kAction = 10,
    kPool = 11,
    kIdStr = 12,
    kAttr = 13,
    kAnimation = 22,
    kColorful = 24,
};

// The wire type each known field must have; a field of another type is a broken message.
bool IsTextField(protozero::pbf_tag_type tag) {
    return tag == kMidHash || tag == kContent || tag == kAction || tag == kIdStr ||
           tag == kAnimation;
}

bool IsNumberField(protozero::pbf_tag_type tag) {
    switch (tag) {
        case kId:
        case kProgress:
        case kMode:
        case kFontsize:
        case kColor:
        case kCtime:
        case kWeight:
        case kPool:
        case kAttr:
        case kColorful:
            return true;
        default:
            return false;
    }
}

CString Decimal(std::int64_t value) { return CString::FromUtf8(std::to_string(value)); }

// Milliseconds as the compact format writes seconds: five decimals.
CString Seconds(std::int64_t ms) {
    const bool negative = ms < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
    std::string fraction = std::to_string(magnitude % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return CString::FromUtf8((negative ? "-" : "") + std::to_string(magnitude / 1000) + "." +
                             fraction + "00");
}

// The values of one DanmakuElem as its wire gives them; absent fields keep protobuf's defaults.
struct Elem {
    std::int64_t id = 0;
    std::int64_t progress = 0;
    std::int64_t mode = 0;
    std::int64_t fontsize = 0;
    std::uint32_t color = 0;
    std::int64_t ctime = 0;
    std::int64_t weight = 0;
    std::int64_t pool = 0;
    std::string_view midHash;
    std::string_view content;
    // Fields the compact p has no place for, in the order of the wire, when present there.
    std::vector<std::pair<const char16_t*, CString>> kept;
};

const char16_t* KeptName(protozero::pbf_tag_type tag) {
    switch (tag) {
        case kAction:
            return u"action";
        case kIdStr:
            return u"idStr";
        case kAttr:
            return u"attr";
        case kAnimation:
            return u"animation";
        case kColorful:
            return u"colorful";
        default:
            return nullptr;
    }
}

// Decodes one DanmakuElem; throws protozero's exceptions on a broken message.
bool DecodeElem(protozero::pbf_reader message, Elem& elem) {
    while (message.next()) {
        const protozero::pbf_tag_type tag = message.tag();
        const bool text = message.wire_type() == protozero::pbf_wire_type::length_delimited;
        const bool number = message.wire_type() == protozero::pbf_wire_type::varint;
        if (IsTextField(tag) && !text) return false;
        if (IsNumberField(tag) && !number) return false;
        switch (tag) {
            case kId:
                elem.id = message.get_int64();
                break;
            case kProgress:
                elem.progress = message.get_int32();
                break;
            case kMode:
                elem.mode = message.get_int32();
                break;
            case kFontsize:
                elem.fontsize = message.get_int32();
                break;
            case kColor:
                elem.color = message.get_uint32();
                break;
            case kMidHash:
                elem.midHash = message.get_view();
                break;
            case kContent:
                elem.content = message.get_view();
                break;
            case kCtime:
                elem.ctime = message.get_int64();
                break;
            case kWeight:
                elem.weight = message.get_int32();
                break;
            case kPool:
                elem.pool = message.get_int32();
                break;
            case kAction:
            case kIdStr:
            case kAnimation:
                elem.kept.emplace_back(KeptName(tag), CString::FromUtf8(message.get_view()));
                break;
            case kAttr:
            case kColorful:
                elem.kept.emplace_back(KeptName(tag), Decimal(message.get_int32()));
                break;
            default:
                message.skip();
        }
    }
    return true;
}

SegmentComment ToComment(const Elem& elem) {
    SegmentComment comment;
    comment.progress = elem.progress;
    ZobexSubEx& sub = comment.sub;
    sub.playTime = Seconds(elem.progress);
    sub.style.mode = Decimal(elem.mode);
    sub.style.fontsize = Decimal(elem.fontsize);
    sub.style.color = Decimal(elem.color);
    sub.times = Decimal(elem.ctime);
    sub.message = CString::FromUtf8(elem.content);
    // The compact p after the fifth field: pool, poster hash, id, weight.
    comment.extra.rest = CString(u",") + Decimal(elem.pool) + CString(u",") +
                         CString::FromUtf8(elem.midHash) + CString(u",") + Decimal(elem.id) +
                         CString(u",") + Decimal(elem.weight);
    for (const auto& [name, value] : elem.kept) comment.extra.AddAttribute(name, value.str());
    return comment;
}

}  // namespace

SegmentParse ParseSegment(std::string_view bytes, std::vector<SegmentComment>* comments) {
    SegmentParse parse;
    protozero::pbf_reader reply(bytes.data(), bytes.size());
    bool any = false;
    // Where the field being decoded starts: a failure is reported there.
    std::size_t fieldStart = 0;
    try {
        while (true) {
            fieldStart = bytes.size() - reply.length();
            if (!reply.next()) break;
            if (reply.tag() != 1) {
                reply.skip();
                continue;
            }
            if (reply.wire_type() != protozero::pbf_wire_type::length_delimited) {
                parse.complete = false;
                break;
            }
            Elem elem;
            if (!DecodeElem(reply.get_message(), elem)) {
                parse.complete = false;
                break;
            }
            parse.first = any ? std::min(parse.first, elem.progress) : elem.progress;
            parse.last = any ? std::max(parse.last, elem.progress) : elem.progress;
            any = true;
            ++parse.count;
            if (comments) comments->push_back(ToComment(elem));
        }
    } catch (const protozero::exception&) {
        parse.complete = false;
    }
    if (!parse.complete) parse.offset = fieldStart;
    return parse;
}

bool LooksLikeSegment(std::string_view bytes) {
    if (bytes.empty()) return false;
    try {
        protozero::pbf_reader reply(bytes.data(), bytes.size());
        if (!reply.next()) return false;
        // A segment starts with its comments; one without comments must decode whole.
        if (reply.tag() != 1) return ParseSegment(bytes, nullptr).complete;
        if (reply.wire_type() != protozero::pbf_wire_type::length_delimited) return false;
        Elem elem;
        return DecodeElem(reply.get_message(), elem);
    } catch (const protozero::exception&) {
        return false;
    }
}

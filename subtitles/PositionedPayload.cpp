// SPDX-License-Identifier: MIT
#include "subtitles/PositionedPayload.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Values beyond these are taken as these: far off any frame, and longer than any video.
constexpr double kFarthest = 1e6;
constexpr double kLongestSeconds = 36000;

// One item of the array as written: a string's decoded text, or a literal's characters.
struct Item {
    enum class Kind { String, Literal } kind = Kind::Literal;
    std::u16string text;
    bool complete = true;  // false: cut short by the end of the payload
};

class ArrayReader {
public:
    explicit ArrayReader(std::u16string_view text) : m_text(text) {}

    // The items up to the closing bracket or the end of the text; false when the text is no
    // array or holds a nested value or a stray character.
    bool Read(std::vector<Item>& items) {
        SkipBlanks();
        if (!Take(u'[')) return false;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) return true;  // cut short
            if (Take(u']')) return true;
            Item item;
            if (!ReadItem(item)) return false;
            items.push_back(std::move(item));
            if (!items.back().complete) return true;
            SkipBlanks();
            if (AtEnd() || Take(u']')) return true;
            if (!Take(u',')) return false;
        }
    }

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool Take(char16_t c) {
        if (AtEnd() || m_text[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    void SkipBlanks() {
        while (!AtEnd() && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t' ||
                            m_text[m_pos] == u'\r' || m_text[m_pos] == u'\n'))
            ++m_pos;
    }

    bool ReadItem(Item& item) {
        if (Take(u'"')) return ReadString(item);
        const size_t start = m_pos;
        while (!AtEnd() && m_text[m_pos] != u',' && m_text[m_pos] != u']') {
            const char16_t c = m_text[m_pos];
            if (c == u'[' || c == u'{' || c == u'"') return false;
            ++m_pos;
        }
        item.text = m_text.substr(start, m_pos - start);
        while (!item.text.empty() && (item.text.back() == u' ' || item.text.back() == u'\t' ||
                                      item.text.back() == u'\r' || item.text.back() == u'\n'))
            item.text.pop_back();
        item.complete = !AtEnd();
        return !item.text.empty() || AtEnd();
    }

    bool ReadString(Item& item) {
        item.kind = Item::Kind::String;
        while (!AtEnd()) {
            const char16_t c = m_text[m_pos++];
            if (c == u'"') return true;
            if (c != u'\\') {
                item.text += c;
                continue;
            }
            if (AtEnd()) break;
            const char16_t e = m_text[m_pos++];
            switch (e) {
                case u'n':
                    item.text += u'\n';
                    break;
                case u'r':
                    item.text += u'\r';
                    break;
                case u't':
                    item.text += u'\t';
                    break;
                case u'b':
                    item.text += u'\b';
                    break;
                case u'f':
                    item.text += u'\f';
                    break;
                case u'u': {
                    if (m_pos + 4 > m_text.size()) {
                        m_pos = m_text.size();
                        break;
                    }
                    char16_t unit = 0;
                    for (int i = 0; i < 4; ++i) {
                        const char16_t h = m_text[m_pos++];
                        const int digit = h >= u'0' && h <= u'9'   ? h - u'0'
                                          : h >= u'a' && h <= u'f' ? h - u'a' + 10
                                          : h >= u'A' && h <= u'F' ? h - u'A' + 10
                                                                   : -1;
                        if (digit < 0) return false;
                        unit = static_cast<char16_t>(unit * 16 + digit);
                    }
                    item.text += unit;
                    break;
                }
                default:
                    item.text += e;
                    break;  // \" \\ \/ and others as the character
            }
        }
        item.complete = false;
        return true;
    }

    std::u16string_view m_text;
    size_t m_pos = 0;
};

// The number an item holds (a literal, or a string of digits as the player also accepts);
// nullopt for null, true, false, an empty text and anything that is no finite number.
std::optional<double> NumberOf(const Item& item, bool* hasPoint = nullptr) {
    std::string ascii;
    for (char16_t c : item.text) {
        if (c == u' ') continue;
        if (c > 0x7F) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    if (ascii.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(ascii.c_str(), &end);
    if (end != ascii.c_str() + ascii.size() || !std::isfinite(value)) return std::nullopt;
    if (hasPoint) *hasPoint = ascii.find('.') != std::string::npos;
    return value;
}

bool ReadCoordinate(const Item& item, PositionedPayload::Coordinate& coordinate) {
    bool point = false;
    const std::optional<double> value = NumberOf(item, &point);
    if (!value) return false;
    coordinate.share = point && *value <= 1;
    coordinate.value = std::clamp(*value, -kFarthest, kFarthest);
    return true;
}

// "from-to" (either may be missing, reading as 1), or one number for both; shares of 1.
void ReadOpacity(const Item& item, double& from, double& to) {
    const size_t dash = item.text.find(u'-', 1);
    Item first = item, second = item;
    if (dash != std::u16string::npos) {
        first.text = item.text.substr(0, dash);
        second.text = item.text.substr(dash + 1);
    }
    from = std::clamp(NumberOf(first).value_or(1.0), 0.0, 1.0);
    to = std::clamp(NumberOf(second).value_or(from), 0.0, 1.0);
}

bool ReadFlag(const Item& item, bool fallback) {
    if (item.text == u"true") return true;
    if (item.text == u"false") return false;
    const std::optional<double> value = NumberOf(item);
    return value ? *value != 0 : fallback;
}

// "M x,y L x,y ..." in player pixels; stops at the first part it cannot read (a path cut
// short keeps its points before the cut).
std::vector<PositionedPayload::Point> ReadPath(std::u16string_view text, bool& endsInPoint) {
    std::vector<PositionedPayload::Point> points;
    std::string ascii;
    for (char16_t c : text) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    const char* p = ascii.c_str();
    while (*p) {
        while (*p == ' ') ++p;
        if (*p != 'M' && *p != 'L') break;
        ++p;
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        if (end == p || *end != ',') break;
        p = end + 1;
        const double y = std::strtod(p, &end);
        if (end == p || !std::isfinite(x) || !std::isfinite(y)) break;
        p = end;
        points.push_back(
            {std::clamp(x, -kFarthest, kFarthest), std::clamp(y, -kFarthest, kFarthest)});
    }
    endsInPoint = *p == 0 && !points.empty();
    return points;
}

}  // namespace

bool ReadPositionedPayload(std::u16string_view text, PositionedPayload& payload) {
    payload = PositionedPayload();
    std::vector<Item> items;
    if (!ArrayReader(text).Read(items)) return false;
    // The first five items must be whole: a cut inside the text would show a part of it.
    if (items.size() < 5 || !items[4].complete || items[4].kind != Item::Kind::String) return false;
    if (!ReadCoordinate(items[0], payload.x) || !ReadCoordinate(items[1], payload.y)) return false;
    ReadOpacity(items[2], payload.opacityFrom, payload.opacityTo);
    if (const std::optional<double> seconds = NumberOf(items[3]); seconds && *seconds > 0)
        payload.seconds = std::min(*seconds, kLongestSeconds);
    payload.text = items[4].text;
    const auto number = [&](size_t index, double fallback) {
        return index < items.size() && items[index].complete
                   ? std::clamp(NumberOf(items[index]).value_or(fallback), -kFarthest, kFarthest)
                   : fallback;
    };
    payload.rotateZ = number(5, 0);
    payload.rotateY = number(6, 0);
    if (items.size() > 8 && items[8].complete) {
        payload.moves =
            ReadCoordinate(items[7], payload.toX) && ReadCoordinate(items[8], payload.toY);
        if (!payload.moves) payload.toX = payload.x, payload.toY = payload.y;
    }
    payload.moveMs = std::max(0.0, number(9, 500));
    payload.delayMs = std::max(0.0, number(10, 0));
    if (items.size() > 11 && items[11].complete) payload.outline = ReadFlag(items[11], true);
    if (items.size() > 12 && items[12].complete) payload.font = items[12].text;
    if (items.size() > 13 && items[13].complete) payload.linear = ReadFlag(items[13], false);
    if (items.size() > 14) {
        bool endsInPoint = false;
        payload.path = ReadPath(items[14].text, endsInPoint);
        // A path cut short in its last point may have lost that point's last digits.
        if (!items[14].complete && endsInPoint) payload.path.pop_back();
    }
    return true;
}

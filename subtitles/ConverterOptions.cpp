#include "subtitles/ConverterOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "messages/Translate.h"

namespace {

using S = SubtitleSettings;
using Row = ConverterOption;

const ConverterOption kRows[] = {
    {"--keep-pixels", Row::Switch, nullptr, 0, 1,
     N_("给了 --size 时仍按像素用字号、间距和描边，不随画面高度缩放"), &S::keepPixels, nullptr,
     nullptr, nullptr, nullptr},
    {"--player-size", Row::Pair, "WxH", 1, 16384,
     N_("定位弹幕（模式 7）的坐标所依的播放器画面大小"), nullptr, &S::playerWidth, nullptr,
     nullptr, &S::playerHeight},
    {"--area", Row::Decimal, "SHARE", 0.05, 1, N_("滚动弹幕所用的画面高度比例（从顶上算起）"),
     nullptr, nullptr, &S::scrollArea, nullptr, nullptr},
    {"--free-bottom", Row::Decimal, "SHARE", 0, 0.9,
     N_("画面底部留空不放弹幕的高度比例（留给视频自带的字幕）"), nullptr, nullptr, &S::freeBottom,
     nullptr, nullptr},
    {"--max-on-screen", Row::Whole, "N", 0, 100000, N_("同时显示的弹幕最多几条（0：不限）"),
     nullptr, &S::maxOnScreen, nullptr, nullptr, nullptr},
    {"--static-wait", Row::Decimal, "SHARE", 0, 1,
     N_("顶部和底部弹幕没有空行时最多等待其显示时间的几成"), nullptr, nullptr, &S::staticWait,
     nullptr, nullptr},
    {"--opacity", Row::Decimal, "SHARE", 0, 1, N_("弹幕的不透明度（0 全透明，1 不透明）"), nullptr,
     nullptr, &S::opacity, nullptr, nullptr},
    {"--shadow", Row::Whole, "PX", 0, 50, N_("阴影的距离（像素）"), nullptr, &S::shadow, nullptr,
     nullptr, nullptr},
    {"--bold", Row::Switch, nullptr, 0, 1, N_("用粗体"), &S::bold, nullptr, nullptr, nullptr,
     nullptr},
    {"--emoji-font", Row::Text, "FONT", 0, 255, N_("画表情符号所用的字体（须有字形轮廓）"),
     nullptr, nullptr, nullptr, &S::emojiFont, nullptr},
    {"--show-repeats", Row::Switch, nullptr, 0, 1,
     N_("合并重复弹幕时在保留的那条后面写出条数（如“草 ×12”）"), &S::showRepeats, nullptr,
     nullptr, nullptr, nullptr},
};

bool ReadWhole(const std::string& text, double low, double high, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || number < low || number > high) return false;
    value = static_cast<int>(number);
    return true;
}

}  // namespace

std::span<const ConverterOption> ConverterOptions() { return kRows; }

const ConverterOption* FindConverterOption(std::string_view option) {
    for (const ConverterOption& row : kRows)
        if (option == row.option) return &row;
    return nullptr;
}

CString ApplyConverterOption(const ConverterOption& row, const std::string& value,
                             SubtitleSettings& settings) {
    char range[64];
    std::snprintf(range, sizeof range, "%g – %g", row.low, row.high);
    const auto problem = [&](const char* form) {
        return CString::FromUtf8(TrFormat(form, {row.option, value, range}));
    };
    switch (row.kind) {
        case ConverterOption::Switch:
            settings.*row.flag = true;
            return CString();
        case ConverterOption::Whole:
            if (!ReadWhole(value, row.low, row.high, settings.*row.whole))
                return problem(N_("“%s”的值“%s”不是 %s 之间的整数"));
            return CString();
        case ConverterOption::Decimal: {
            char* end = nullptr;
            const double number = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != 0 || !std::isfinite(number) || number < row.low ||
                number > row.high)
                return problem(N_("“%s”的值“%s”不是 %s 之间的数"));
            settings.*row.decimal = number;
            return CString();
        }
        case ConverterOption::Text: {
            const CString text = CString::FromUtf8(value);
            if (static_cast<double>(text.GetLength()) > row.high)
                return problem(N_("“%s”的值“%s”太长"));
            settings.*row.text = text.str();
            return CString();
        }
        case ConverterOption::Pair: {
            const size_t x = value.find('x');
            int first = 0, second = 0;
            if (x == std::string::npos || !ReadWhole(value.substr(0, x), row.low, row.high, first) ||
                !ReadWhole(value.substr(x + 1), row.low, row.high, second))
                return problem(N_("“%s”的值“%s”不是“宽x高”（各在 %s 之间）"));
            settings.*row.whole = first;
            settings.*row.second = second;
            return CString();
        }
    }
    return CString();
}

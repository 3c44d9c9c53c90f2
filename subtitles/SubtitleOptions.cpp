// SPDX-License-Identifier: MIT
#include "subtitles/SubtitleOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "messages/Translate.h"
#include "tunecraft/Tunecraft.h"

namespace {

using S = SubtitleSettings;
using T = CTunecraft;

constexpr const char* kPixels = N_("像素");
constexpr const char* kSeconds = N_("秒");

// Rows: name, kind, field, low, high, decimals, unit, help, command option, dialog label,
// group, configuration key and member.
const SubtitleOption kOptions[] = {
    {"videoWidth", OptionKind::Whole, &S::videoWidth, 1, kLargestFrame, 0, kPixels,
     N_("字幕画面的宽度，通常与视频相同"), nullptr, N_("视频宽度"), OptionGroup::Sizes,
     u"DefaultVideoWidth", &T::m_DefaultVideoWidth},
    {"videoHeight", OptionKind::Whole, &S::videoHeight, 1, kLargestFrame, 0, kPixels,
     N_("字幕画面的高度，通常与视频相同"), nullptr, N_("视频高度"), OptionGroup::Sizes,
     u"DefaultVideoHeight", &T::m_DefaultVideoHeight},
    {"fontName", OptionKind::Text, &S::fontName, 1, 255, 0, nullptr,
     N_("弹幕的字体；没有装这种字体时播放器换用别的"), "--font", N_("字体"), OptionGroup::Sizes,
     u"FontName", &T::m_FontName},
    {"fontSizeBig", OptionKind::Whole, SizeClassField{&S::fontSize, kSizeBig}, 1, kLargestFont, 0,
     kPixels, N_("大号弹幕的字号"), nullptr, N_("大字号"), OptionGroup::Sizes, u"FontSizeBig",
     &T::m_FontSizeBig},
    {"fontSizeMedium", OptionKind::Whole, SizeClassField{&S::fontSize, kSizeMedium}, 1,
     kLargestFont, 0, kPixels, N_("中号（普通）弹幕的字号"), nullptr, N_("中字号"),
     OptionGroup::Sizes, u"FontSizeMedium", &T::m_FontSizeMedium},
    {"fontSizeSmall", OptionKind::Whole, SizeClassField{&S::fontSize, kSizeSmall}, 1, kLargestFont,
     0, kPixels, N_("小号弹幕的字号"), nullptr, N_("小字号"), OptionGroup::Sizes, u"FontSizeSmall",
     &T::m_FontSizeSmall},
    {"scrollSeconds", OptionKind::Decimal, &S::scrollSeconds, 0.01, kLongestDisplay, 2, kSeconds,
     N_("滚动弹幕从右到左穿过画面所用的时间"), nullptr, N_("滚动弹幕显示时间"), OptionGroup::Times,
     u"DisplayTimeNaka", &T::m_DisplayTimeNaka},
    {"staticSeconds", OptionKind::Decimal, &S::staticSeconds, 0.01, kLongestDisplay, 2, kSeconds,
     N_("顶部和底部弹幕停留的时间"), nullptr, N_("固定弹幕显示时间"), OptionGroup::Times,
     u"DisplayTimeStatic", &T::m_DisplayTimeStatic},
    {"startFromWidthRate", OptionKind::Decimal, &S::startFromWidthRate, 0, 1, 2, nullptr,
     N_("滚动弹幕优先排在前一条的尾巴已移过这一比例画面宽度的行（0 或 1：任何不重叠的行）"),
     nullptr, N_("起始宽度比例"), OptionGroup::Times, u"StartFromWidthRate",
     &T::m_StartFromWidthRate},
    {"lineSpacingBig", OptionKind::Whole, SizeClassField{&S::lineSpacing, kSizeBig}, 0,
     kLargestSpacing, 0, kPixels, N_("大号弹幕下方留出的空白"), nullptr, N_("大字行距"),
     OptionGroup::Spacing, u"LineSpacingBig", &T::m_LineSpacingBig},
    {"lineSpacingMedium", OptionKind::Whole, SizeClassField{&S::lineSpacing, kSizeMedium}, 0,
     kLargestSpacing, 0, kPixels, N_("中号弹幕下方留出的空白"), nullptr, N_("中字行距"),
     OptionGroup::Spacing, u"LineSpacingMedium", &T::m_LineSpacingMedium},
    {"lineSpacingSmall", OptionKind::Whole, SizeClassField{&S::lineSpacing, kSizeSmall}, 0,
     kLargestSpacing, 0, kPixels, N_("小号弹幕下方留出的空白"), nullptr, N_("小字行距"),
     OptionGroup::Spacing, u"LineSpacingSmall", &T::m_LineSpacingSmall},
    {"wordSpacingBig", OptionKind::Whole, SizeClassField{&S::wordSpacing, kSizeBig}, 0, 100, 0,
     kPixels, N_("大号弹幕每个字后面的间距"), nullptr, N_("大字字距"), OptionGroup::Spacing,
     u"WordSpacingBig", &T::m_WordSpacingBig},
    {"wordSpacingMedium", OptionKind::Whole, SizeClassField{&S::wordSpacing, kSizeMedium}, 0, 100,
     0, kPixels, N_("中号弹幕每个字后面的间距"), nullptr, N_("中字字距"), OptionGroup::Spacing,
     u"WordSpacingMedium", &T::m_WordSpacingMedium},
    {"wordSpacingSmall", OptionKind::Whole, SizeClassField{&S::wordSpacing, kSizeSmall}, 0, 100, 0,
     kPixels, N_("小号弹幕每个字后面的间距"), nullptr, N_("小字字距"), OptionGroup::Spacing,
     u"WordSpacingSmall", &T::m_WordSpacingSmall},
    {"outline",
     OptionKind::Whole,
     &S::outline,
     0,
     50,
     0,
     kPixels,
     N_("每个字周围描边的宽度"),
     "--outline",
     N_("描边宽度"),
     OptionGroup::Spacing,
     nullptr,
     {}},
    {"scrollOn", OptionKind::Switch, &S::scrollOn, 0, 1, 0, nullptr, N_("转换滚动弹幕"), nullptr,
     N_("转换滚动弹幕"), OptionGroup::Output, u"IsTransNaka", &T::m_IsTransNaka},
    {"bottomOn", OptionKind::Switch, &S::bottomOn, 0, 1, 0, nullptr, N_("转换底部弹幕"), nullptr,
     N_("转换底部弹幕"), OptionGroup::Output, u"IsTransShita", &T::m_IsTransShita},
    {"topOn", OptionKind::Switch, &S::topOn, 0, 1, 0, nullptr, N_("转换顶部弹幕"), nullptr,
     N_("转换顶部弹幕"), OptionGroup::Output, u"IsTransUe", &T::m_IsTransUe},
    {"keepWhenFull",
     OptionKind::Switch,
     &S::keepWhenFull,
     0,
     1,
     0,
     nullptr,
     N_("没有空行时仍显示弹幕（与别的弹幕重叠），而不是丢掉"),
     "--keep-when-full",
     N_("满屏时重叠显示"),
     OptionGroup::Output,
     nullptr,
     {}},
    {"trimEndHalfBlank", OptionKind::Switch, &S::trimEndHalfBlank, 0, 1, 0, nullptr,
     N_("去掉每条弹幕末尾的半角空格"), nullptr, N_("去掉行末半角空格"), OptionGroup::Output,
     u"TrimEndHalfBlank", &T::m_TrimEndHalfBlank},
    {"utf8", OptionKind::Switch, &S::utf8, 0, 1, 0, nullptr,
     N_("字幕文件用 UTF-8 写出，否则用系统的 ANSI 代码页"), nullptr, N_("以 UTF-8 输出"),
     OptionGroup::Output, u"OutputIsUTF8", &T::m_OutputIsUTF8},
    // The converter's own, which Siftwell keeps in its own settings.
    {"keepPixels",
     OptionKind::Switch,
     &S::keepPixels,
     0,
     1,
     0,
     nullptr,
     N_("画面大小不同于配置时仍按像素用字号、间距和描边，不随画面高度缩放"),
     "--keep-pixels",
     N_("保持像素大小"),
     OptionGroup::Sizes,
     nullptr,
     {}},
    {"playerWidth",
     OptionKind::Whole,
     &S::playerWidth,
     1,
     kLargestFrame,
     0,
     kPixels,
     N_("定位弹幕（模式 7）的坐标所依的播放器画面宽度"),
     nullptr,
     N_("播放器宽度"),
     OptionGroup::Sizes,
     nullptr,
     {}},
    {"playerHeight",
     OptionKind::Whole,
     &S::playerHeight,
     1,
     kLargestFrame,
     0,
     kPixels,
     N_("定位弹幕（模式 7）的坐标所依的播放器画面高度"),
     nullptr,
     N_("播放器高度"),
     OptionGroup::Sizes,
     nullptr,
     {}},
    {"scrollArea",
     OptionKind::Decimal,
     &S::scrollArea,
     0.05,
     1,
     2,
     nullptr,
     N_("滚动弹幕所用的画面高度比例（从顶上算起）"),
     "--area",
     N_("滚动弹幕区域"),
     OptionGroup::Spacing,
     nullptr,
     {}},
    {"freeBottom",
     OptionKind::Decimal,
     &S::freeBottom,
     0,
     0.9,
     2,
     nullptr,
     N_("画面底部留空不放弹幕的高度比例（留给视频自带的字幕）"),
     "--free-bottom",
     N_("底部留空"),
     OptionGroup::Spacing,
     nullptr,
     {}},
    {"maxOnScreen",
     OptionKind::Whole,
     &S::maxOnScreen,
     0,
     100000,
     0,
     nullptr,
     N_("同时显示的弹幕最多几条（0：不限）"),
     "--max-on-screen",
     N_("同屏上限"),
     OptionGroup::Output,
     nullptr,
     {}},
    {"staticWait",
     OptionKind::Decimal,
     &S::staticWait,
     0,
     1,
     2,
     nullptr,
     N_("顶部和底部弹幕没有空行时最多等待其显示时间的几成"),
     "--static-wait",
     N_("固定弹幕等待"),
     OptionGroup::Times,
     nullptr,
     {}},
    {"opacity",
     OptionKind::Decimal,
     &S::opacity,
     0,
     1,
     2,
     nullptr,
     N_("弹幕的不透明度（0 全透明，1 不透明）"),
     "--opacity",
     N_("不透明度"),
     OptionGroup::Output,
     nullptr,
     {}},
    {"shadow",
     OptionKind::Whole,
     &S::shadow,
     0,
     50,
     0,
     kPixels,
     N_("阴影的距离"),
     "--shadow",
     N_("阴影"),
     OptionGroup::Spacing,
     nullptr,
     {}},
    {"bold",
     OptionKind::Switch,
     &S::bold,
     0,
     1,
     0,
     nullptr,
     N_("用粗体"),
     "--bold",
     N_("粗体"),
     OptionGroup::Output,
     nullptr,
     {}},
    {"emojiFont",
     OptionKind::Text,
     &S::emojiFont,
     0,
     255,
     0,
     nullptr,
     N_("画表情符号所用的字体（须有字形轮廓）"),
     "--emoji-font",
     N_("表情符号字体"),
     OptionGroup::Sizes,
     nullptr,
     {}},
    {"superChats",
     OptionKind::Switch,
     &S::superChats,
     0,
     1,
     0,
     nullptr,
     N_("直播录像的醒目留言显示为左下角的框（用户、价格、留言）"),
     "--super-chats",
     N_("显示醒目留言"),
     OptionGroup::Output,
     nullptr,
     {}},
    {"liveGifts",
     OptionKind::Switch,
     &S::liveGifts,
     0,
     1,
     0,
     nullptr,
     N_("直播录像的礼物和上舰各显示为一行"),
     "--live-gifts",
     N_("显示礼物"),
     OptionGroup::Output,
     nullptr,
     {}},
    {"priceFloor",
     OptionKind::Decimal,
     &S::priceFloor,
     0,
     1000000,
     2,
     N_("元"),
     N_("低于这个价格的醒目留言和礼物不显示"),
     "--price-floor",
     N_("价格下限"),
     OptionGroup::Output,
     nullptr,
     {}},
    {"showRepeats",
     OptionKind::Switch,
     &S::showRepeats,
     0,
     1,
     0,
     nullptr,
     N_("合并重复弹幕时在保留的那条后面写出条数（如“草 ×12”）"),
     "--show-repeats",
     N_("显示重复条数"),
     OptionGroup::Output,
     nullptr,
     {}},
};

const SharedCommandOption kSharedOptions[] = {
    {"--size",
     "WxH",
     N_("字幕画面的宽和高（例如 1280x720）"),
     SharedCommandOption::Pair,
     {"videoWidth", "videoHeight"}},
    {"--duration",
     "SECONDS",
     N_("每条弹幕显示的秒数（滚动和固定弹幕）"),
     SharedCommandOption::Same,
     {"scrollSeconds", "staticSeconds"}},
    {"--player-size",
     "WxH",
     N_("定位弹幕（模式 7）的坐标所依的播放器画面大小"),
     SharedCommandOption::Pair,
     {"playerWidth", "playerHeight"}},
};

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

}  // namespace

std::span<const SubtitleOption> SubtitleOptionTable() { return kOptions; }

std::span<const SharedCommandOption> SharedCommandOptions() { return kSharedOptions; }

const SubtitleOption* FindSubtitleOption(std::string_view name) {
    for (const SubtitleOption& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

OptionValue GetOption(const SubtitleSettings& settings, const SubtitleOption& option) {
    return std::visit(
        Overloaded{
            [&](bool S::*m) -> OptionValue { return settings.*m ? 1.0 : 0.0; },
            [&](int S::*m) -> OptionValue { return static_cast<double>(settings.*m); },
            [&](double S::*m) -> OptionValue { return settings.*m; },
            [&](std::u16string S::*m) -> OptionValue { return settings.*m; },
            [&](const SizeClassField& f) -> OptionValue {
                return static_cast<double>((settings.*f.array)[f.index]);
            },
        },
        option.field);
}

void SetOption(SubtitleSettings& settings, const SubtitleOption& option, const OptionValue& value) {
    const double* number = std::get_if<double>(&value);
    const std::u16string* text = std::get_if<std::u16string>(&value);
    std::visit(Overloaded{
                   [&](bool S::*m) {
                       if (number) settings.*m = *number != 0;
                   },
                   [&](int S::*m) {
                       if (number) settings.*m = static_cast<int>(*number);
                   },
                   [&](double S::*m) {
                       if (number) settings.*m = *number;
                   },
                   [&](std::u16string S::*m) {
                       if (text) settings.*m = *text;
                   },
                   [&](const SizeClassField& f) {
                       if (number) (settings.*f.array)[f.index] = static_cast<int>(*number);
                   },
               },
               option.field);
}

OptionValue DefaultOf(const SubtitleOption& option) {
    return GetOption(SubtitleSettings(), option);
}

bool IsAllowed(const SubtitleOption& option, const OptionValue& value) {
    if (option.kind == OptionKind::Text) {
        const std::u16string* text = std::get_if<std::u16string>(&value);
        if (!text || text->size() < option.low || text->size() > option.high) return false;
        return std::none_of(text->begin(), text->end(),
                            [](char16_t c) { return c < 0x20 || c == 0x7F; });
    }
    const double* number = std::get_if<double>(&value);
    if (!number) return false;
    if (option.kind == OptionKind::Switch) return *number == 0 || *number == 1;
    if (!(*number >= option.low && *number <= option.high)) return false;
    return option.kind != OptionKind::Whole || std::floor(*number) == *number;
}

std::string DescribeRange(const SubtitleOption& option) {
    switch (option.kind) {
        case OptionKind::Switch:
            return TrUtf8("0 或 1");
        case OptionKind::Text:
            return TrFormat("%s 到 %s 个字符、不含控制字符的文字",
                            {Number(option.low), Number(option.high)});
        case OptionKind::Whole:
        case OptionKind::Decimal:
            break;
    }
    std::string range = TrFormat("%s 到 %s", {Number(option.low), Number(option.high)});
    if (option.unit) range += " " + std::string(TrUtf8(option.unit));
    return range;
}

CString ReadOptionText(const SubtitleOption& option, const std::string& what,
                       const std::string& text, OptionValue& value) {
    if (option.kind == OptionKind::Text) {
        value = CString::FromUtf8(text).str();
    } else {
        double number = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        if (text.empty() || error != std::errc() || stop != end) number = std::nan("");
        value = number;
    }
    if (IsAllowed(option, value)) return CString();
    return CString::FromUtf8(TrFormat("%s“%s”不是 %s", {what, text, DescribeRange(option)}));
}

CString ReadDialogText(const SubtitleOption& option, const std::string& text, OptionValue& value) {
    return ReadOptionText(option, TrFormat("“%s”的值", {TrUtf8(option.label)}), text, value);
}

CString DescribeProblem(const OptionProblem& problem) {
    return CString::FromUtf8(
        TrFormat("“%s”的值“%s”不是 %s", {CString(problem.option->tunecraftKey).ToUtf8(),
                                         problem.value.ToUtf8(), DescribeRange(*problem.option)}));
}

SubtitleSettings SettingsFromTunecraft(const CTunecraft& config,
                                       std::vector<OptionProblem>* problems) {
    SubtitleSettings settings;
    for (const SubtitleOption& option : kOptions) {
        OptionValue value;
        CString shown;
        const bool taken = std::visit(Overloaded{
                                          [&](std::monostate) { return false; },
                                          [&](int T::*m) {
                                              const int number = config.*m;
                                              value = option.kind == OptionKind::Switch
                                                          ? (number != 0 ? 1.0 : 0.0)
                                                          : static_cast<double>(number);
                                              shown.Format(u"%i", number);
                                              return true;
                                          },
                                          [&](double T::*m) {
                                              value = config.*m;
                                              shown.Format(u"%g", config.*m);
                                              return true;
                                          },
                                          [&](CString T::*m) {
                                              value = (config.*m).str();
                                              shown = config.*m;
                                              return true;
                                          },
                                      },
                                      option.tunecraft);
        if (!taken) continue;
        if (IsAllowed(option, value))
            SetOption(settings, option, value);
        else if (problems)
            problems->push_back({&option, shown});
    }
    return settings;
}

void SettingsToTunecraft(const SubtitleSettings& settings, CTunecraft& config) {
    for (const SubtitleOption& option : kOptions) {
        const OptionValue value = GetOption(settings, option);
        std::visit(Overloaded{
                       [&](std::monostate) {},
                       [&](int T::*m) { config.*m = static_cast<int>(std::get<double>(value)); },
                       [&](double T::*m) { config.*m = std::get<double>(value); },
                       [&](CString T::*m) { config.*m = CString(std::get<std::u16string>(value)); },
                   },
                   option.tunecraft);
    }
}

SubtitleSettings WithinRanges(SubtitleSettings settings) {
    for (const SubtitleOption& option : kOptions) {
        OptionValue value = GetOption(settings, option);
        if (IsAllowed(option, value)) continue;
        const double* number = std::get_if<double>(&value);
        if (number && !std::isnan(*number) && option.kind != OptionKind::Switch)
            value = option.kind == OptionKind::Whole
                        ? std::floor(std::clamp(*number, option.low, option.high))
                        : std::clamp(*number, option.low, option.high);
        else
            value = DefaultOf(option);
        SetOption(settings, option, value);
    }
    return settings;
}

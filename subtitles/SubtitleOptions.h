// SPDX-License-Identifier: MIT
// The options of the subtitle conversion as data: one row per option with its kind, range,
// default, help line, command-line option, dialog row and the configuration library's member.
// The tool's command line and help, the settings file's checks and Siftwell's dialog are all
// built from these rows; adding an option is adding its row (and the code that uses it).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/CString.h"
#include "subtitles/SubtitleSettings.h"

class CTunecraft;

// What an option holds: on or off, a whole number, a decimal number, or a text (a font name).
enum class OptionKind : std::uint8_t { Switch, Whole, Decimal, Text };

// The groups of the settings dialog, in the order it shows them.
enum class OptionGroup : std::uint8_t { Sizes, Times, Spacing, Output };

// One entry of a per-size-class array of SubtitleSettings.
struct SizeClassField {
    int (SubtitleSettings::*array)[kSizeClassCount];
    SizeClass index;
};

// The member of SubtitleSettings an option sets.
using OptionField =
    std::variant<bool SubtitleSettings::*, int SubtitleSettings::*, double SubtitleSettings::*,
                 std::u16string SubtitleSettings::*, SizeClassField>;

// The member of the configuration library's object an option is kept in, when it has one.
using TunecraftField =
    std::variant<std::monostate, int CTunecraft::*, double CTunecraft::*, CString CTunecraft::*>;

struct SubtitleOption {
    // The option's own name (also its key in Siftwell's settings), such as "outline".
    const char* name;
    OptionKind kind;
    OptionField field;
    // The values allowed, both included: numbers for Whole and Decimal, the length in UTF-16
    // units for Text; unused for Switch.
    double low;
    double high;
    // Decimals shown for a Decimal option.
    int decimals;
    // The unit of its number ("像素", "秒"), or null; marked for translation.
    const char* unit;
    // One line saying what it does, for the help, the manual and the dialog's tooltip.
    const char* help;
    // The tool's option ("--outline"), or null when only an option that sets several (see
    // kSharedCommandOptions) or none reaches it.
    const char* commandOption;
    // The label of its dialog row, or null when the dialog has none.
    const char* label;
    OptionGroup group;
    // The configuration library's key and member, or null and monostate: Siftwell then keeps
    // it in its own settings.
    const char16_t* tunecraftKey;
    TunecraftField tunecraft;
};

// The options, in the order of the help and the dialog.
std::span<const SubtitleOption> SubtitleOptionTable();
// The row named name, or null.
const SubtitleOption* FindSubtitleOption(std::string_view name);

// A command-line option that sets several rows at once: the same value for each (Same), or
// "AxB" with A for the first row and B for the second (Pair).
struct SharedCommandOption {
    const char* option;
    const char* valueName;
    const char* help;
    enum Form { Same, Pair } form;
    const char* rows[2];
};
std::span<const SharedCommandOption> SharedCommandOptions();

// An option's value: the number (a switch is 0 or 1) or the text.
using OptionValue = std::variant<double, std::u16string>;

// The value option has in settings.
OptionValue GetOption(const SubtitleSettings& settings, const SubtitleOption& option);
// Sets option in settings to value (of the option's kind, within its range).
void SetOption(SubtitleSettings& settings, const SubtitleOption& option, const OptionValue& value);
// The default of option: its value in SubtitleSettings{}.
OptionValue DefaultOf(const SubtitleOption& option);
// True when value is one option may take: a number in range (whole for Whole, 0 or 1 for
// Switch), a text of allowed length without control characters.
bool IsAllowed(const SubtitleOption& option, const OptionValue& value);

// The range as the messages write it, translated: "1 到 16384 像素", "0.01 到 3600 秒".
std::string DescribeRange(const SubtitleOption& option);
// Reads text (UTF-8, as typed) as a value of option; an empty text when it is one, else the
// reason it is not, naming what ("“--outline”的值").
CString ReadOptionText(const SubtitleOption& option, const std::string& what,
                       const std::string& text, OptionValue& value);

// ReadOptionText for a value typed into option's dialog row, named by its label.
CString ReadDialogText(const SubtitleOption& option, const std::string& text, OptionValue& value);

// A value of a settings file that the conversion cannot take.
struct OptionProblem {
    const SubtitleOption* option;
    // The value as the file holds it.
    CString value;
};
// One line for problem: "“DefaultVideoWidth”的值“2147483647”不在 1 到 16384 像素之间".
CString DescribeProblem(const OptionProblem& problem);

// The values of config's members that rows name; a value outside its row's range keeps the
// default and is added to problems (when given).
SubtitleSettings SettingsFromTunecraft(const CTunecraft& config,
                                       std::vector<OptionProblem>* problems);
// Writes the values of settings into config's members that rows name.
void SettingsToTunecraft(const SubtitleSettings& settings, CTunecraft& config);
// settings with every value outside its row's range brought into it: a number clamped (one
// that is not a number takes the default), a text not allowed replaced by the default.
SubtitleSettings WithinRanges(SubtitleSettings settings);

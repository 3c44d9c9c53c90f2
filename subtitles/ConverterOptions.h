// The converter's options that the configuration library has no member for, as rows: the
// tool's command line and its help are built from them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/CString.h"
#include "subtitles/SubtitleSettings.h"

struct ConverterOption {
    // A switch (no value), a whole or decimal number within low to high, a text, or a pair
    // of whole numbers "AxB" within low to high (first and second).
    enum Kind { Switch, Whole, Decimal, Text, Pair };
    // The tool's option, such as "--opacity".
    const char* option;
    Kind kind;
    // The value's name in the help ("SHARE"); null for a switch.
    const char* valueName;
    double low, high;
    // One line for the help, marked for translation.
    const char* help;
    // The member set: one of these, as kind says.
    bool SubtitleSettings::*flag;
    int SubtitleSettings::*whole;
    double SubtitleSettings::*decimal;
    std::u16string SubtitleSettings::*text;
    int SubtitleSettings::*second;  // the pair's second number
};

// The rows, in the order of the help.
std::span<const ConverterOption> ConverterOptions();
// The row of option (such as "--opacity"), or null.
const ConverterOption* FindConverterOption(std::string_view option);
// Sets row's member of settings from value (UTF-8, as typed; unused for a switch). The empty
// text, or the reason the value is not one the option takes.
CString ApplyConverterOption(const ConverterOption& row, const std::string& value,
                             SubtitleSettings& settings);

// SPDX-License-Identifier: MIT
// The choice of catalogue from the environment, in gettext's order of variables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "messages/MessageLanguage.h"

namespace {

struct LanguageCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* catalogue;
};

const LanguageCase kCases[] = {
    {"nothing set", {}, ""},
    {"English locale", {{"LANG", "en_US.UTF-8"}}, "en"},
    {"Chinese locale", {{"LANG", "zh_CN.UTF-8"}}, "zh_CN"},
    {"any Chinese territory", {{"LANG", "zh_TW.UTF-8"}}, "zh_CN"},
    {"bare language, any case", {{"LANG", "EN"}}, "en"},
    {"modifier", {{"LANG", "en@quot"}}, "en"},
    {"other language", {{"LANG", "de_DE.UTF-8"}}, ""},
    {"C locale", {{"LANG", "C"}}, ""},
    {"C.UTF-8 locale", {{"LANG", "C.UTF-8"}}, ""},
    {"POSIX locale", {{"LANG", "POSIX"}}, ""},
    {"LC_ALL before LANG", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "en"},
    {"LC_ALL before LC_MESSAGES",
     {{"LC_ALL", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}},
     "zh_CN"},
    {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "zh_CN"},
    {"empty LC_ALL is not set", {{"LC_ALL", ""}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, "zh_CN"},
    {"C in LC_ALL wins", {{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, ""},
    {"LANGUAGE before the locale", {{"LANGUAGE", "en"}, {"LANG", "zh_CN.UTF-8"}}, "en"},
    {"first LANGUAGE entry with a catalogue",
     {{"LANGUAGE", "fr:de:zh_CN"}, {"LANG", "en_US.UTF-8"}},
     "zh_CN"},
    {"LANGUAGE without any catalogue", {{"LANGUAGE", "fr:de"}, {"LANG", "en_US.UTF-8"}}, ""},
    {"LANGUAGE ignored in the C locale", {{"LANGUAGE", "en"}, {"LANG", "C"}}, ""},
    {"LANGUAGE ignored without a locale", {{"LANGUAGE", "zh_CN"}}, ""},
    {"empty LANGUAGE", {{"LANGUAGE", ""}, {"LANG", "zh_CN.UTF-8"}}, "zh_CN"},
    {"empty LANGUAGE entries", {{"LANGUAGE", "::en"}, {"LANG", "de_DE"}}, "en"},
    {"locale of another language with LANGUAGE", {{"LANGUAGE", "en"}, {"LANG", "de_DE"}}, "en"},
};

TEST(MessageLanguage, CatalogueFromEnvironment) {
    for (const LanguageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto lookup = [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(CatalogueFromEnvironment(lookup), c.catalogue);
    }
}

}  // namespace

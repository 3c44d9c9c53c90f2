// SPDX-License-Identifier: MIT
#include "messages/MessageLanguage.h"

#include <cstdlib>

namespace {

// The language part of a name: up to its territory, code set or modifier, in lower case.
std::string LanguagePart(std::string_view name) {
    std::string language;
    for (char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        language += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return language;
}

bool IsPlainLocale(std::string_view locale) {
    return locale.empty() || locale == "POSIX" || locale == "C" || locale.starts_with("C.") ||
           locale.starts_with("C@");
}

std::string_view Variable(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string CatalogueForName(std::string_view name) {
    const std::string language = LanguagePart(name);
    if (language == "zh") return "zh_CN";
    if (language == "en") return "en";
    return std::string();
}

std::string CatalogueFromEnvironment(const EnvironmentLookup& lookup) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(lookup, name);
        if (!locale.empty()) break;
    }
    if (IsPlainLocale(locale)) return std::string();
    std::string_view languages = Variable(lookup, "LANGUAGE");
    if (languages.empty()) return CatalogueForName(locale);
    while (!languages.empty()) {
        const size_t colon = languages.find(':');
        const std::string catalogue = CatalogueForName(languages.substr(0, colon));
        if (!catalogue.empty()) return catalogue;
        languages =
            colon == std::string_view::npos ? std::string_view() : languages.substr(colon + 1);
    }
    return std::string();
}

std::string CatalogueFromEnvironment() {
    return CatalogueFromEnvironment([](const char* name) { return std::getenv(name); });
}

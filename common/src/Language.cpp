/*
 * Picks the interface language from an explicit choice, the locale environment or a [Preferences]
 * Language entry, and rewrites that entry in settings text. LanguageOf falls back to the
 * environment for Auto. LanguageChoiceName and ParseLanguageChoice map choices to and from the
 * names stored in settings.
 */
#include "common/Language.h"

#include "common/IniText.h"

#include <cstdlib>

namespace plimo {

namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

bool IsJapaneseName(std::string_view name) { return name.substr(0, 2) == "ja"; }

}  // namespace

Language LanguageOfLocale(std::string_view language, std::string_view lcAll, std::string_view lcMessages,
                          std::string_view lang) {
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG, in that order, is the locale.
    std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    const std::string_view bare = locale.substr(0, locale.find_first_of(".@"));
    // Codeset and modifier are cut, so "ja_JP.UTF-8" becomes "ja_JP"; an unset, C or POSIX locale
    // gives Japanese whatever LANGUAGE says.
    if (bare.empty() || bare == "C" || bare == "POSIX") return Language::Japanese;
    // Otherwise the first LANGUAGE entry decides, then the locale. Example: LANGUAGE "en:ja" with
    // LANG "ja_JP.UTF-8" gives English.
    const std::string_view first = language.substr(0, language.find(':'));
    return IsJapaneseName(first.empty() ? locale : first) ? Language::Japanese : Language::English;
}

Language LanguageOfEnvironment() {
    return LanguageOfLocale(Env("LANGUAGE"), Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"));
}

Language LanguageOf(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::Japanese: return Language::Japanese;
        case LanguageChoice::English: return Language::English;
        case LanguageChoice::Auto: break;
    }
    return LanguageOfEnvironment();
}

const char* LanguageChoiceName(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::Japanese: return "Japanese";
        case LanguageChoice::English: return "English";
        case LanguageChoice::Auto: break;
    }
    return "Auto";
}

std::optional<LanguageChoice> ParseLanguageChoice(std::string_view name) {
    for (auto choice : {LanguageChoice::Auto, LanguageChoice::Japanese, LanguageChoice::English}) {
        if (name == LanguageChoiceName(choice)) return choice;
    }
    return std::nullopt;
}

// A missing entry or an unknown name gives Auto, and names match case-sensitively.
LanguageChoice LanguageChoiceOfPreferences(const std::string& text) {
    const auto entries = ReadIniSection(text, "Preferences");
    const auto it = entries.find("Language");
    if (it == entries.end()) return LanguageChoice::Auto;
    return ParseLanguageChoice(it->second).value_or(LanguageChoice::Auto);
}

// Puts the choice on the first Language line of [Preferences] and drops any later ones. A group
// without one gets the line before the next header or at the end. Without the group, a new one
// goes in front, followed by a blank line and the old text. Example:
// "[Preferences]\nLanguage=Auto\n" with English gives "[Preferences]\nLanguage=English\n".
std::string PreferencesWithLanguage(const std::string& text, LanguageChoice choice) {
    const std::string line = std::string("Language=") + LanguageChoiceName(choice) + "\n";
    std::string out;
    bool inGroup = false;
    bool sawGroup = false;
    bool written = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string current = text.substr(at, end - at);
        at = end;
        if (current.back() != '\n') current += '\n';
        std::string_view trimmed = current;
        while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
        if (!trimmed.empty() && trimmed.front() == '[') {
            if (inGroup && !written) out += line, written = true;
            // Only the first 13 characters are compared, so a header followed by a comment still
            // counts.
            inGroup = trimmed.substr(0, 13) == "[Preferences]";
            sawGroup = sawGroup || inGroup;
        } else if (inGroup && trimmed.substr(0, 8) == "Language") {
            const std::string_view rest = trimmed.substr(8);
            const std::size_t eq = rest.find_first_not_of(" \t");
            if (eq != std::string_view::npos && rest[eq] == '=') {
                if (!written) out += line, written = true;
                continue;
            }
        }
        out += current;
    }
    if (inGroup && !written) out += line, written = true;
    if (!sawGroup) out = "[Preferences]\n" + line + (out.empty() ? "" : "\n" + out);
    return out;
}

}  // namespace plimo

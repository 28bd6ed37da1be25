// The language of the programs' texts: Japanese (the source texts) or
// English, from the player's choice and the locale. No toolkit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimo {

enum class Language { Japanese, English };
enum class LanguageChoice { Auto, Japanese, English };

// The locale as Qt reads it: LC_ALL, else LC_MESSAGES, else LANG names the
// locale; unset, "C" or "POSIX" (with or without ".codeset") is Japanese.
// Otherwise LANGUAGE (a colon-separated list) names the language when set,
// else the locale does: "ja..." is Japanese, every other language English.
Language LanguageOfLocale(std::string_view language, std::string_view lcAll, std::string_view lcMessages,
                          std::string_view lang);
// The same, from this process's environment.
Language LanguageOfEnvironment();
// The language a choice stands for here (Auto: the environment's).
Language LanguageOf(LanguageChoice choice);

// As kept in the preferences file: "Auto", "Japanese", "English".
const char* LanguageChoiceName(LanguageChoice choice);
std::optional<LanguageChoice> ParseLanguageChoice(std::string_view name);

// The choice kept in a preferences text ([Preferences] Language=...): Auto
// when missing or unreadable.
LanguageChoice LanguageChoiceOfPreferences(const std::string& text);
// The preferences text with the choice put in; every other line stays.
std::string PreferencesWithLanguage(const std::string& text, LanguageChoice choice);

}  // namespace plimo

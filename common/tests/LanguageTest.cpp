/*
 * Tests how LanguageOfLocale picks Japanese or English from LANGUAGE, LC_ALL, LC_MESSAGES and
 * LANG, and how a language choice is written into and read back from the preferences text.
 */
#include "common/Language.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

TEST(Language, ChosenFromTheLocaleAsQtReadsIt) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    // The first set variable of LC_ALL, LC_MESSAGES and LANG gives the locale. A ja locale, the C
    // or POSIX locale, or no locale at all gives Japanese; any other gives English. LANGUAGE is a
    // colon list whose first entry overrides the locale, but it is ignored in the C locale.
    const Case cases[] = {
        {"", "", "", "", Language::Japanese},                     // nothing set
        {"", "", "", "C", Language::Japanese},
        {"", "", "", "C.UTF-8", Language::Japanese},
        {"", "POSIX", "", "en_US.UTF-8", Language::Japanese},     // LC_ALL wins over LANG
        {"", "", "", "ja_JP.UTF-8", Language::Japanese},
        {"", "", "", "ja", Language::Japanese},
        {"", "", "", "en_GB.UTF-8", Language::English},
        {"", "", "", "de_DE@euro", Language::English},
        {"", "", "", "fr_FR.UTF-8", Language::English},
        {"", "", "ja_JP.UTF-8", "en_US.UTF-8", Language::Japanese},  // LC_MESSAGES over LANG
        {"", "en_US.UTF-8", "ja_JP.UTF-8", "", Language::English},   // LC_ALL over LC_MESSAGES
        {"ja:en", "", "", "en_US.UTF-8", Language::Japanese},        // LANGUAGE names the language
        {"en_US:ja", "", "", "ja_JP.UTF-8", Language::English},
        {"en", "", "", "C", Language::Japanese},                     // ... but not in the C locale
        {"ja", "", "", "", Language::Japanese},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageOfLocale(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LANGUAGE=" << c.language << " LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages
            << " LANG=" << c.lang;
    }
}

TEST(Language, ChoiceKeptInThePreferencesBesideTheOtherLines) {
    const std::string game = "[Preferences]\nZoom=2\nFullScreen=True\n\n[Bindings]\nLeft.Keys=Left\n";
    const std::string english = PreferencesWithLanguage(game, LanguageChoice::English);
    // The Language line goes at the end of the [Preferences] section, after its blank line and
    // just before [Bindings]; all other lines stay as they were.
    EXPECT_EQ(english, "[Preferences]\nZoom=2\nFullScreen=True\n\nLanguage=English\n[Bindings]\nLeft.Keys=Left\n");
    EXPECT_EQ(LanguageChoiceOfPreferences(english), LanguageChoice::English);
    // Put again, the line is replaced, not doubled.
    const std::string japanese = PreferencesWithLanguage(english, LanguageChoice::Japanese);
    EXPECT_EQ(japanese, "[Preferences]\nZoom=2\nFullScreen=True\n\nLanguage=Japanese\n[Bindings]\nLeft.Keys=Left\n");
    EXPECT_EQ(LanguageChoiceOfPreferences(japanese), LanguageChoice::Japanese);
    // An empty or missing file gains the section.
    EXPECT_EQ(PreferencesWithLanguage("", LanguageChoice::English), "[Preferences]\nLanguage=English\n");
    // Without a [Preferences] section, one is put first with a blank line before the next section,
    // and the last line gains its newline.
    EXPECT_EQ(PreferencesWithLanguage("[Bindings]\nA=B", LanguageChoice::Auto),
              "[Preferences]\nLanguage=Auto\n\n[Bindings]\nA=B\n");
    // Unknown or missing values are automatic.
    EXPECT_EQ(LanguageChoiceOfPreferences("[Preferences]\nLanguage=Klingon\n"), LanguageChoice::Auto);
    EXPECT_EQ(LanguageChoiceOfPreferences("[Other]\nLanguage=English\n"), LanguageChoice::Auto);
    EXPECT_EQ(LanguageChoiceOfPreferences(""), LanguageChoice::Auto);
}

}  // namespace
}  // namespace plimo

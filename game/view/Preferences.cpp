#include "game/view/Preferences.h"

#include "common/IniText.h"

#include <QFile>

namespace plimo {

// Read as the settings are: a regular file of at most 1 MB, never waiting
// on a pipe.
Preferences LoadPreferences() {
    const auto text = ReadSettingsFile(QFile::encodeName(PreferencesFilePath()).toStdString());
    return ParsePreferences(text.value_or(std::string()));
}

bool SavePreferences(const Preferences& p) {
    // The language chosen is kept as it stands in the file.
    return ReplacePreferencesFile([&p](const std::string& old) {
        return PreferencesWithLanguage(PreferencesText(p), LanguageChoiceOfPreferences(old));
    });
}

}  // namespace plimo

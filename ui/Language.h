// The language of the programs' windows: the player's choice (自動, 日本語,
// English), kept in "preferences.ini" beside the game's preferences, and the
// translators that carry it out. Japanese texts are the source texts; the
// English translation is built into the programs.
#pragma once

#include "common/Language.h"

#include <QString>

#include <functional>
#include <string>

class QApplication;
class QMenu;

namespace plimo {

// "preferences.ini" in the user's configuration folder ($XDG_CONFIG_HOME/plimo/,
// default ~/.config/plimo/); empty when there is no such folder.
QString PreferencesFilePath();
// Replaces the preferences file whole with `edit` of its present text (empty
// when missing). False when it could not be written (the old one is then
// whole) or is one the reader refuses (no regular file, larger than 1 MB).
bool ReplacePreferencesFile(const std::function<std::string(const std::string& old)>& edit);

LanguageChoice LoadLanguageChoice();
bool SaveLanguageChoice(LanguageChoice choice);

// The language the windows show now.
Language CurrentLanguage();
// Shows every window in the language of `choice` from now on: Qt's own texts
// too (Japanese from Qt's translation, when installed). Open windows, menus
// and dialogs change at once.
void ApplyLanguage(LanguageChoice choice);
// The choice last applied.
LanguageChoice CurrentLanguageChoice();

// Adds "言語 / Language" with 自動 (Auto), 日本語 and English to `menu`: a
// choice is applied at once and kept.
QMenu* AddLanguageMenu(QMenu* menu);

}  // namespace plimo

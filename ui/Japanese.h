// Application set-up: the language of the windows, and font substitutions that map the font names the
// programs use ("ＭＳ Ｐゴシック", "ＭＳ ゴシック") to installed Japanese fonts.
#pragma once

class QApplication;

namespace plimo {

// Japanese whatever the locale or the player's choice (Qt's own texts too).
void SetUpJapanese(QApplication& app);
// The language the player chose (preferences.ini), else the locale's.
void SetUpLanguage(QApplication& app);

}  // namespace plimo

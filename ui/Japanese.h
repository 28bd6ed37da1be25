// Japanese application set-up: Qt's own Japanese translation for the standard
// buttons and dialogs, and font substitutions that map the font names the
// programs use ("ＭＳ Ｐゴシック", "ＭＳ ゴシック") to installed Japanese fonts.
#pragma once

class QApplication;

namespace plimo {

void SetUpJapanese(QApplication& app);

}  // namespace plimo

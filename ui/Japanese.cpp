#include "ui/Japanese.h"

#include "ui/Language.h"

#include <QFont>
#include <QStringList>

namespace plimo {

namespace {

// The programs ask for their fonts by these names; the IPA fonts stand in.
void SubstituteFonts() {
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                QStringLiteral("Noto Sans Mono CJK JP")});
}

}  // namespace

void SetUpJapanese(QApplication&) {
    SubstituteFonts();
    ApplyLanguage(LanguageChoice::Japanese);
}

void SetUpLanguage(QApplication&) {
    SubstituteFonts();
    ApplyLanguage(LoadLanguageChoice());
}

}  // namespace plimo

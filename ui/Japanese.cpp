#include "ui/Japanese.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace plimo {

namespace {

// Qt's own Japanese texts for the standard buttons and dialogs (はい, いいえ,
// キャンセル, the file dialog). A missing translation leaves them in English.
void InstallQtTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QStringLiteral("qtbase_ja"), folder)) {
        app.installTranslator(translator);
    } else {
        delete translator;
    }
}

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

void SetUpJapanese(QApplication& app) {
    InstallQtTranslation(app);
    SubstituteFonts();
}

}  // namespace plimo

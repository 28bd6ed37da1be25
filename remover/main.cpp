// plimoKiller: deletes the game's saved progress after four confirmations.
#include "IniSaveDataStore.h"
#include "common/StageFolder.h"
#include "modKiller.h"
#include "ui/Artwork.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace {

// Qt's own Japanese texts for the Yes and No buttons.
void InstallJapaneseButtons(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(translator);
    } else {
        delete translator;
    }
}

bool AskYesNo(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(modKiller::kTitle),
                    QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plimoKiller"));
    // The suite's icon on its boxes, as on the game's and the editor's windows.
    QApplication::setWindowIcon(QIcon(plimo::ResourcePixmap(":/icons/plimo.xpm")));
    InstallJapaneseButtons(app);

    modKiller::IniSaveDataStore store;
    // The unlock files lie in the stage folder (the remover's own folder in a
    // portable copy).
    std::string failure;
    if (modKiller::Main(AskYesNo, store, plimo::StageFolderOfThisProgram(""), &failure) ==
        modKiller::Outcome::Failed) {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(modKiller::kTitle),
                        QString::fromStdString(failure), QMessageBox::Ok);
        box.exec();
        return 1;
    }
    return 0;
}

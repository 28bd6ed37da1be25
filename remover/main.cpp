// plimoKiller: deletes the game's saved progress after four confirmations.
#include "IniSaveDataStore.h"
#include "common/StageFolder.h"
#include "modKiller.h"
#include "ui/Artwork.h"
#include "ui/WindowMisc.h"
#include "ui/Japanese.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

namespace {

// A text of the remover's core in the language of the windows.
QString Text(const char* text) { return QCoreApplication::translate("modKiller", text); }

// The question as the core asks it, in the language of the windows.
QString Shown(const std::string& text) {
    for (const char* question : modKiller::kQuestions) {
        if (text == question) return Text(question);
    }
    const std::string failed = modKiller::kFailed;
    if (text.compare(0, failed.size(), failed) == 0) return Text(modKiller::kFailed) + QString::fromStdString(text.substr(failed.size()));
    return QString::fromStdString(text);
}

bool AskYesNo(const std::string& question) {
    QMessageBox box(QMessageBox::Question, Text(modKiller::kTitle),
                    Shown(question), QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plimoKiller"));
    // The remover's own icon on its boxes: the game's picture, struck out.
    QApplication::setWindowIcon(QIcon(plimo::ResourcePixmap(":/icons/plimoKiller.xpm")));
    plimo::SetUpLanguage(app);
    plimo::CentreDialogsOnOwners();

    modKiller::IniSaveDataStore store;
    // The unlock files lie in the stage folder (the remover's own folder in a
    // portable copy).
    std::string failure;
    const modKiller::Outcome outcome =
        modKiller::Main(AskYesNo, store, plimo::StageFolderOfThisProgram(""), &failure);
    if (outcome == modKiller::Outcome::Failed) {
        QMessageBox box(QMessageBox::Critical, Text(modKiller::kTitle),
                        Shown(failure), QMessageBox::Ok);
        box.exec();
        return 1;
    }
    // Said when done: four questions deserve an answer.
    if (outcome == modKiller::Outcome::Deleted) {
        QMessageBox box(QMessageBox::Information, Text(modKiller::kTitle), Text(modKiller::kDeleted),
                        QMessageBox::Ok);
        box.exec();
    }
    return 0;
}

// The language menu: a choice changes the texts of open windows at once,
// Qt's own texts with them, and is kept in the preferences file beside the
// game's lines.
#include "ui/Japanese.h"
#include "ui/Language.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plimo;

namespace {

// Finds a menu action by its object name. It gives null when no action has that name, and
// triggering that would crash.
QAction* Item(QMenu* menu, const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); }

// An empty string when the preferences file cannot be opened, so a missing file compares as empty.
QString FileText() {
    QFile file(PreferencesFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

// Each test removes the preferences file at its end, so the next starts without one.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    // Installed once before any test, so the Cancel button already reads in Japanese before a
    // language is chosen.
    void initTestCase() { SetUpJapanese(*qApp); }

    void ChoiceAppliedAtOnceAndKept() {
        // Starts from a file holding only Zoom, to show that choosing a language appends its line
        // and keeps the other lines.
        QFile::remove(PreferencesFilePath());
        QDir().mkpath(QFileInfo(PreferencesFilePath()).absolutePath());
        {
            QFile file(PreferencesFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Preferences]\nZoom=3\n");
        }
        QMainWindow window;
        // The texts are passed through translate with their contexts, so a language change can
        // retranslate them in place.
        window.setWindowTitle(QCoreApplication::translate("FormMain", "ぷりも"));
        QMenu* game = window.menuBar()->addMenu(QCoreApplication::translate("FormMain", "ゲーム(&G)"));
        QAction* start = game->addAction(QCoreApplication::translate("FormMain", "スタート(&S)"));
        auto* label = new QLabel(QCoreApplication::translate("FormPict", "残り人数(&R):"), &window);
        label->setToolTip(QCoreApplication::translate("EditorMain", "ﾍﾙﾌﾟ"));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &window);
        QMenu* language = AddLanguageMenu(game);
        window.show();
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));

        Item(language, "MenuLanguageEnglish")->trigger();
        QCOMPARE(CurrentLanguage(), Language::English);
        QCOMPARE(window.windowTitle(), QStringLiteral("Plimo"));
        QCOMPARE(game->title(), QStringLiteral("&Game"));
        QCOMPARE(start->text(), QStringLiteral("&Start"));
        QCOMPARE(label->text(), QStringLiteral("&Lives:"));
        QCOMPARE(label->toolTip(), QStringLiteral("Help"));
        QCOMPARE(Item(language, "MenuLanguageAuto")->text(), QStringLiteral("Auto"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        // Language=English is added after Zoom=3, and the rest of the file is unchanged.
        QCOMPARE(FileText(), QStringLiteral("[Preferences]\nZoom=3\nLanguage=English\n"));
        QCOMPARE(LoadLanguageChoice(), LanguageChoice::English);

        Item(language, "MenuLanguageJapanese")->trigger();
        QCOMPARE(CurrentLanguage(), Language::Japanese);
        QCOMPARE(window.windowTitle(), QStringLiteral("ぷりも"));
        QCOMPARE(game->title(), QStringLiteral("ゲーム(&G)"));
        QCOMPARE(start->text(), QStringLiteral("スタート(&S)"));
        QCOMPARE(label->text(), QStringLiteral("残り人数(&R):"));
        QCOMPARE(Item(language, "MenuLanguageAuto")->text(), QStringLiteral("自動"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QCOMPARE(LoadLanguageChoice(), LanguageChoice::Japanese);
        QFile::remove(PreferencesFilePath());
    }

    // A full disk (a file-size limit on a child, SIGXFSZ ignored): the
    // preferences are not emptied, the write says it failed.
    void AFullDiskLeavesThePreferencesWhole() {
        QDir().mkpath(QFileInfo(PreferencesFilePath()).absolutePath());
        const std::string before = "[Preferences]\nZoom=3\n[Keys]\nJump=Space\n";
        QVERIFY(ReplacePreferencesFile([&](const std::string&) { return before; }));
        // The file-size limit is set only in the forked child, so this test process can still
        // write files.
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // An 8-byte limit is far below the 39 bytes of `before`, so writing the new file
            // fails. Because SIGXFSZ is ignored, the write returns an error instead of killing the
            // child.
            const struct rlimit small { 8, 8 };
            ::setrlimit(RLIMIT_FSIZE, &small);
            ::_exit(SaveLanguageChoice(LanguageChoice::English) ? 1 : 0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        // The old contents are whole.
        QCOMPARE(FileText().toStdString(), before);
        // No temporary or hidden file is left beside the preferences file.
        QCOMPARE(QDir(QFileInfo(PreferencesFilePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("preferences.ini")});
        QFile::remove(PreferencesFilePath());
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"

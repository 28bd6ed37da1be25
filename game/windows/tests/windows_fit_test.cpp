// Every window and dialog of the game, in Japanese and in English, shows its
// texts whole: no caption, button, check box, group title or menu is wider
// than the widget that shows it.
#include "ModalHelper.h"
#include "game/view/Message.h"
#include "game/windows/BindingsDialog.h"
#include "game/windows/FormAbout.h"
#include "game/windows/FormMain.h"
#include "game/windows/FormMusic.h"
#include "ui/HelpWindow.h"
#include "ui/Japanese.h"
#include "ui/Language.h"
#include "ui/SystemInfoBox.h"
#include "ui/TextFit.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace plimo {

class WindowsFitTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir stageFolder_;

    // Shows the window and waits until it is exposed, so widget sizes are the laid-out ones before
    // CutTexts measures them; a failure names the window by `what` and lists each cut text on its
    // own line.
    static void Fits(QWidget* window, const char* what) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList cut = CutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(what), cut.join(u'\n'))));
    }

private slots:
    void initTestCase() {
        SetUpJapanese(*qApp);
        QApplication::setQuitOnLastWindowClosed(false);  // the windows of each language close
        QVERIFY(stageFolder_.isValid());
        // Messages are given Accepted as their answer by this callback, whatever text or face they
        // carry.
        Message::SetAutoAnswer([](const QString&, MessageFace) { return MessageAnswer::Accepted; });
    }

    // Runs after each language row, so a modal watcher set in one row cannot act on a box opened
    // in the next.
    void cleanup() { testing::CancelModalWatchers(); }

    void everyWindowShowsItsTextsWhole_data() {
        QTest::addColumn<LanguageChoice>("language");
        QTest::newRow("Japanese") << LanguageChoice::Japanese;
        QTest::newRow("English") << LanguageChoice::English;
    }

    void everyWindowShowsItsTextsWhole() {
        QFETCH(LanguageChoice, language);
        // The language is switched before any window is built, so every caption below is made in
        // this row's language.
        ApplyLanguage(language);
        // Every menu there is: all the secrets found.
        Progress progress;
        progress.smile = progress.speedSet = progress.stageSelect = progress.gravitySet = progress.zeroGStage =
            progress.reverse = true;
        FormMain form(stageFolder_.path().toStdString() + "/");
        form.SetQuitHandler([] {});  // closed at the end, it must not end the test's event loops
        form.Start(progress, 1);
        Fits(&form, "play window");

        FormAbout about(&form, [] { return 0.5; });
        Fits(&about, "version box");
        FormMusic music(&form, progress, stageFolder_.path());
        Fits(&music, "music settings");
        // The last argument joins the translated pause caption with its shortcut text, so its
        // width changes with the row's language.
        BindingsDialog bindings(input::Bindings::Defaults(), {}, &form,
                                QCoreApplication::translate("FormMain", "ポーズ(&P)") + QStringLiteral(" Ctrl+P"));
        Fits(&bindings, "controls");
        Message message(&form);
        message.SetText(QCoreApplication::translate("Engine", "ぷりも"));
        Fits(&message, "message");

        // ShowHelp gives only a success flag, so the help window is found among the top-level
        // widgets by its object name.
        QVERIFY(ShowHelp(&form, QStringLiteral(":/help/plimo/index.html"), HelpPage::Contents));
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->objectName() == QLatin1String("HelpWindow")) Fits(window, "help");
        }
        bool looked = false;
        // The system information box is modal, so it is checked from inside the watcher while it
        // is open; `looked` proves the watcher ran.
        testing::WhenModalOpens([&](QWidget* box) {
            looked = true;
            const QStringList cut = CutTexts(box);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        });
        ShowSystemInfoBox(&form);
        QVERIFY(looked);
        // Closing all windows lets the next row start afresh; quitting on the last closed window
        // is off, so this does not end the application.
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    }
};

}  // namespace plimo

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(plimo::WindowsFitTest)
#include "windows_fit_test.moc"

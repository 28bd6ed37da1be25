// The play window on the offscreen platform: start-up, keys, menu commands in
// each mode, the open dialog, help, the diagnostic line and the end of the
// program. Messages are answered by the test.
#include "game/windows/FormMain.h"

#include "ModalHelper.h"
#include "game/view/Message.h"
#include "game/view/PlayView.h"
#include "game/view/Preferences.h"
#include "game/records/Records.h"
#include "game/view/Zoom.h"
#include "HelpCoverage.h"
#include "game/view/PictureArt.h"
#include "settings/SettingsStore.h"
#include "ui/Japanese.h"
#include "ui/Language.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace plimo;
using plimo::testing::WhenModalOpens;

namespace {

// One message the game put up, caught by the auto-answer hook that initTestCase installs; asked_
// keeps them in the order they came, so a test can check the whole run of messages or only the
// last.
struct Asked {
    QString text;
    MessageFace face;
    int openModalWindows;  // the play window's count while the message is up
};

}  // namespace

// Qt Test runs each private slot below as one test, in the order written, with init before and
// cleanup after each, and initTestCase once before all. The form lives in form_ and is rebuilt by
// StartForm in each test that needs it; the messages list and the quit count are shared across
// tests, which is why init puts them back.
class FormMainTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder for the whole run, handed to every form as its stage folder; stage
    // files written by one test are still there for later ones, and QTemporaryDir deletes the
    // folder when the test object goes.
    QTemporaryDir stageFolder_;
    std::unique_ptr<FormMain> form_;
    // Cleared in init, so indexes such as asked_[0] count from the start of the current test.
    QList<Asked> asked_;
    // What the hook answers to every message; init puts it back to Accepted.
    MessageAnswer answer_ = MessageAnswer::Accepted;
    // Raised by the quit handler; closingTheWindowSavesAndEnds checks that it stays at 1 when the
    // program is ended a second time.
    int quits_ = 0;

    // The quit handler is set before Start so a quit that happens while starting is still counted.
    // The folder is passed with a trailing slash, and OpenStageFile checks that the form hands it
    // back in exactly that form.
    void StartForm(const Progress& progress = {}) {
        form_ = std::make_unique<FormMain>(stageFolder_.path().toStdString() + "/");
        form_->SetQuitHandler([this] { ++quits_; });
        form_->Start(progress, 1);
    }

    // Finds the action by object name anywhere under the form. qFatal stops the whole run, so a
    // renamed item shows up as its name in the log rather than as a null dereference in the test
    // body.
    QAction* Item(const char* name) const {
        auto* action = form_->findChild<QAction*>(name);
        if (action == nullptr) qFatal("no menu item %s", name);
        return action;
    }
    // Unlike Item, gives nullptr when no menu has that name.
    QMenu* Menu(const char* name) const { return form_->findChild<QMenu*>(name); }
    QString Caption() const { return form_->windowTitle(); }
    std::int16_t Mode() { return form_->Engine().GameMode(); }
    // Only the texts, so a sequence of messages compares in one QCOMPARE against a QStringList.
    QStringList AskedTexts() const {
        QStringList texts;
        for (const Asked& a : asked_) texts << a.text;
        return texts;
    }
    // Calls the tick handler directly, so a test knows exactly how many engine steps ran; after
    // Ticks(20) the corner time reads 20 in timeAndGhostOfTheRecord. Only tickTimerDrivesTheEngine
    // waits on the real timer.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) form_->OnTick();
    }

private slots:
    // Runs once. Each Message the game opens is answered at once by the hook with answer_ instead
    // of waiting for the user; the open-window count is read only when a form exists, and -1 is
    // recorded otherwise. sessionEndDuringAMessage removes the hook and calls this again to put it
    // back.
    void initTestCase() {
        SetUpJapanese(*qApp);
        QVERIFY(stageFolder_.isValid());
        Message::SetAutoAnswer([this](const QString& text, MessageFace face) -> std::optional<MessageAnswer> {
            asked_ << Asked{text, face, form_ ? form_->OpenModalWindows() : -1};
            return answer_;
        });
    }

    // The preferences file is removed so zoom, pause-when-left and bindings saved by one test do
    // not carry into the next.
    void init() {
        QFile::remove(PreferencesFilePath());
        asked_.clear();
        answer_ = MessageAnswer::Accepted;
        quits_ = 0;
    }

    // Runs even when a test stops part way, so a test that switched to English or left a modal
    // watcher waiting does not affect the next; the watchers are cancelled before the form is
    // destroyed.
    void cleanup() {
        ApplyLanguage(LanguageChoice::Japanese);
        plimo::testing::CancelModalWatchers();
        form_.reset();
    }

    void firstStart() {
        StartForm();
        // The caption is the stage title with the lives left, five at the start; each miss lowers
        // the count by one in the tests further down.
        QCOMPARE(Caption(), QString("サンプルステージ(残り5)"));
        QVERIFY(form_->isVisible());
        // The play view at 1x; Zoom2 doubles both sides to 682 by 448 in windowSizeAndFullScreen.
        QCOMPARE(form_->View()->size(), QSize(341, 224));
        QCOMPARE(form_->Engine().GameMode(), std::int16_t(ModePlaying));
        QCOMPARE(asked_.size(), 1);
        QCOMPARE(asked_[0].text, QString("ぷりも"));
        QCOMPARE(asked_[0].face, FaceStanding);
        QCOMPARE(asked_[0].openModalWindows, 1);  // no timer event reaches the engine meanwhile
        // The options are hidden on a first start.
        QVERIFY(!Menu("MSpeed")->menuAction()->isVisible());
        QVERIFY(!Menu("MenuSelect")->menuAction()->isVisible());
        QVERIFY(!Menu("MenuG")->menuAction()->isVisible());
        QVERIFY(!Item("MenuReverse")->isVisible());
        // Speed50 marked and the tick interval of 50 below agree; Speed25 gives 25 in
        // unlockedOptionsAndStageMenu.
        QVERIFY(Item("Speed50")->isChecked() && !Item("Speed25")->isChecked());
        QVERIFY(Item("Gravity2")->isChecked());
        QCOMPARE(form_->TickInterval(), 50);
        // The stage picture: the sample stage drawn, the camera on the character.
        const PlayerBody& body = form_->Engine().Body();
        // The camera puts the character's centre at the middle of the view: 341 / 2 = 170 and 224
        // / 2 = 112 in integer division, so the stage is shifted by that point minus the centre.
        QCOMPARE(form_->View()->StagePos(), QPoint(170 - body.CentreX, 112 - body.CentreY));
        QVERIFY(form_->View()->StageVisible());
        QVERIFY(form_->View()->FoodVisible(1));
        QCOMPARE(form_->focusWidget(), form_->View());
    }

    // The record of the stage shown in the corner, and its ghost: a second
    // engine running the kept inputs beside the player, drawn only.
    void timeAndGhostOfTheRecord() {
        // The records folder may not exist on a fresh run, so it is created before the file is
        // written.
        const QString path = QString::fromStdString(records::RecordsFilePath());
        QDir().mkpath(QFileInfo(path).absolutePath());
        // One record line in the file's own text form; the same bytes are compared at the end, so
        // any rewrite of the file by the form fails the test.
        const QByteArray kept = "builtin 1 50 2 0 = 40 2026-01-02T03:04 0 d0L u30L\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kept);
        }
        StartForm();
        // The record of the sample stage is found at start, before any play.
        QVERIFY(form_->Records().CurrentRecord() != nullptr);
        form_->SetShowTime(true);
        form_->SetGhostShown(true);  // before the first tick: the ghost starts with the run
        QVERIFY(form_->Records().CurrentGhost() != nullptr);
        const PlayerBody start = form_->Engine().Body();
        // No key is held, so only the ghost moves in these 20 steps.
        Ticks(20);
        const PlayState& ghost = form_->Records().CurrentGhost()->State();
        QCOMPARE(form_->Engine().Body().X, start.X);  // the player stood still
        // The ghost replays the kept inputs and has moved left of the start point it shares with
        // the player.
        QVERIFY(ghost.body.X < start.X);
        QVERIFY(!form_->View()->GhostPicture().isNull());
        // The ghost is drawn 2 pixels left of its body X and raised by its sprite lift.
        QCOMPARE(form_->View()->GhostPos(), QPoint(ghost.body.X - 2, ghost.body.Y - ghost.spriteLift));
        // After exactly 20 ticks the time shown is 20, beside the kept record of 40.
        QCOMPARE(form_->View()->CornerText(), (QStringList{"タイム 20", "記録 40"}));

        form_->SetGhostShown(false);
        QVERIFY(form_->View()->GhostPicture().isNull());
        form_->SetShowTime(false);
        QVERIFY(form_->View()->CornerText().isEmpty());
        // Both switches are saved to the preferences as soon as they are turned off.
        const Preferences saved = LoadPreferences();
        QVERIFY(!saved.ghost && !saved.showTime);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kept);  // nothing cleared, nothing written
        file.close();
        // Removed so later tests start with no record and no ghost.
        QFile::remove(path);
    }

    void unlockedOptionsAndStageMenu() {
        Progress progress;
        // All four unlock flags, so every hidden menu and item shows.
        progress.speedSet = progress.stageSelect = progress.gravitySet = progress.reverse = true;
        StartForm(progress);
        QVERIFY(Menu("MSpeed")->menuAction()->isVisible());
        QVERIFY(Menu("MenuSelect")->menuAction()->isVisible());
        QVERIFY(Menu("MenuG")->menuAction()->isVisible());
        QVERIFY(Item("MenuReverse")->isVisible());
        // The stage items take their text from the set's stages; the sample set has one stage, so
        // the second item stays hidden.
        QCOMPARE(Item("MenuStage1")->text(), QString("サンプルステージ"));
        QVERIFY(Item("MenuStage1")->isVisible());
        QVERIFY(!Item("MenuStage2")->isVisible());

        Item("Speed25")->trigger();
        QCOMPARE(form_->TickInterval(), 25);
        QVERIFY(Item("Speed25")->isChecked() && !Item("Speed50")->isChecked());
        Item("Speed25")->trigger();  // a marked item stays marked
        QVERIFY(Item("Speed25")->isChecked());

        // Gravity0 sets the engine's gravity level to 0 and moves the mark off the default
        // Gravity2.
        Item("Gravity0")->trigger();
        QCOMPARE(form_->Engine().GravityLevel(), std::int16_t(0));
        QVERIFY(Item("Gravity0")->isChecked() && !Item("Gravity2")->isChecked());

        // Reverse is a plain toggle: two triggers bring it back off.
        Item("MenuReverse")->trigger();
        QVERIFY(form_->ReverseChecked());
        Item("MenuReverse")->trigger();
        QVERIFY(!form_->ReverseChecked());
    }

    void heldRightRunsTheCharacter() {
        StartForm();
        const int startX = form_->Engine().Body().X;
        QTest::keyPress(form_->View(), Qt::Key_Right);
        Ticks(5);
        // Holding the key for five ticks puts the character in action 6.
        QCOMPARE(form_->Engine().Body().Action, std::int16_t(6));
        // Repeated key presses arrive as key-downs; a repeated release is not a release.
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        // The last argument marks the event as auto-repeat, as the system sends while a key is
        // held down.
        QApplication::sendEvent(form_->View(), &repeatRelease);
        QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(form_->View(), &repeatPress);
        Ticks(5);
        // Still the same action after the repeats, so neither repeated event was taken as a change
        // of key state.
        QCOMPARE(form_->Engine().Body().Action, std::int16_t(6));
        QVERIFY(form_->Engine().Body().X > startX);
        QTest::keyRelease(form_->View(), Qt::Key_Right);
        // The release takes effect at once, without waiting for a tick.
        QCOMPARE(form_->Engine().Body().Action, std::int16_t(8));  // slides on
        // The keys stay with the play view.
        QCOMPARE(form_->focusWidget(), form_->View());
    }

    void tickTimerDrivesTheEngine() {
        StartForm();
        QTest::keyPress(form_->View(), Qt::Key_Left);
        const int startX = form_->Engine().Body().X;
        // QTRY keeps the event loop running for up to 2 seconds, so the form's own timer fires and
        // steps the engine with Left held.
        QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().Body().X < startX, 2000);
        QTest::keyRelease(form_->View(), Qt::Key_Left);
    }

    // The engine's captions and greeting in the windows' language; the stage
    // title and the game's English messages as they are.
    void theEngineSpeaksTheLanguageShown() {
        // The language is set before the form starts, so the greeting is already English.
        ApplyLanguage(LanguageChoice::English);
        StartForm();
        QCOMPARE(AskedTexts(), QStringList{"Plimo"});
        // The stage title stays in Japanese while the caption around it is English.
        QCOMPARE(Caption(), QString("サンプルステージ (5 left)"));
        // Five misses take all five lives, the last one ending the game.
        for (int i = 0; i < 5; ++i) Item("Death")->trigger();
        QCOMPARE(AskedTexts().last(), QString("Game Over!"));
        QCOMPARE(Caption(), QString("Game over"));
    }

    void selfDestructAndPauseByMode() {
        StartForm();
        // Mode 0: self-destruct costs a life.
        Item("Death")->trigger();
        // One miss: lives fall from 5 to 4 and play goes on.
        QCOMPARE(AskedTexts().last(), QString("Miss!"));
        QCOMPARE(Caption(), QString("サンプルステージ(残り4)"));
        QCOMPARE(Mode(), std::int16_t(ModePlaying));

        // Paused: self-destruct does nothing; pause resumes.
        Item("MenuPause")->trigger();
        QCOMPARE(Mode(), std::int16_t(ModePaused));
        // A grey picture while paused (the character is still dropping onto the start floor).
        const Picture grey = form_->Engine().Body().Action == 4 ? Picture::JumpingDownG : Picture::StandingG;
        // Comparing cache keys checks that the view shows the very pixmap CharacterPixmap gives
        // for the grey picture, not only a look-alike.
        QCOMPARE(form_->View()->CharacterPicture().cacheKey(), CharacterPixmap(grey).cacheKey());
        // Paused, self-destruct leaves the lives at 4.
        Item("Death")->trigger();
        QCOMPARE(Caption(), QString("サンプルステージ(残り4)"));
        Item("MenuPause")->trigger();
        QCOMPARE(Mode(), std::int16_t(ModePlaying));

        // Game over: neither does anything.
        for (int i = 0; i < 4; ++i) Item("Death")->trigger();
        QCOMPARE(AskedTexts().last(), QString("Game Over!"));
        QCOMPARE(Mode(), std::int16_t(ModeGameOver));
        QCOMPARE(Caption(), QString("ゲームオーバー"));
        Item("MenuPause")->trigger();
        QCOMPARE(Mode(), std::int16_t(ModeGameOver));
        // The message count before the last Death shows that self-destruct in game over asks
        // nothing.
        const int before = asked_.size();
        Item("Death")->trigger();
        QCOMPARE(asked_.size(), before);

        // Start: a new game.
        Item("MenuStart")->trigger();
        QCOMPARE(Mode(), std::int16_t(ModePlaying));
        QCOMPARE(Caption(), QString("サンプルステージ(残り5)"));
    }

    // The version box pauses a game being played and resumes it; a game the
    // player paused stays paused.
    void theVersionBoxLeavesThePauseAsItFoundIt() {
        StartForm();
        // First with the game running, then with the player's own pause; the pause from the second
        // pass is never undone, which is what the last check expects.
        for (const bool pausedBefore : {false, true}) {
            if (pausedBefore) Item("MenuPause")->trigger();
            std::int16_t modeWhileOpen = -1;
            bool opened = false;
            // The watcher runs while the version box is up, so it sees the mode during the box,
            // not after.
            WhenModalOpens([&](QWidget*) {
                opened = true;
                modeWhileOpen = Mode();
            });
            Item("MenuAbout")->trigger();
            QVERIFY(opened);
            QCOMPARE(modeWhileOpen, std::int16_t(ModePaused));
            QCOMPARE(Mode(), std::int16_t(pausedBefore ? ModePaused : ModePlaying));
        }
    }

    // A menu opened with Alt and left with Esc gives the keys back to the play
    // view at once: the arrows move the character again.
    void escFromAMenuGivesTheKeysBack() {
        StartForm();
        // Alt shortcuts and menu popups need an active window, so the test waits for activation
        // first.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // Alt+G, and the help menu opened as a click opens it.
        for (const char* menu : {"MenuGame", "MenuHelp"}) {
            // Two ways in: Alt+G from the keyboard, and setActiveAction, which opens the help menu
            // the way a mouse click on the bar does.
            if (QByteArray(menu) == "MenuGame")
                QTest::keyClick(form_.get(), Qt::Key_G, Qt::AltModifier);
            else
                form_->menuBar()->setActiveAction(Menu(menu)->menuAction());
            // The popup opens through the event loop, so the check polls.
            QTRY_VERIFY(QApplication::activePopupWidget() == Menu(menu));
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
            QTRY_COMPARE(form_->focusWidget(), form_->View());
            // The bar itself is left as well as the popup closed, so no menu stays active.
            QVERIFY(form_->menuBar()->activeAction() == nullptr);
        }
        const int startX = form_->Engine().Body().X;
        // The keys go to whatever holds focus, so the character moving shows the focus really came
        // back to the view.
        QTest::keyPress(form_->focusWidget(), Qt::Key_Right);
        Ticks(5);
        QTest::keyRelease(form_->focusWidget(), Qt::Key_Right);
        QVERIFY(form_->Engine().Body().X > startX);
    }

    // F2 starts, Ctrl+P pauses and Delete self-destructs; windowSizeAndFullScreen uses Ctrl+P with
    // the menu bar hidden.
    void shortcuts() {
        StartForm();
        QCOMPARE(Item("MenuStart")->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(Item("MenuPause")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(Item("Death")->shortcut(), QKeySequence(Qt::Key_Delete));
    }

    void windowSizeAndFullScreen() {
        StartForm();
        QStringList menus;
        for (QAction* a : form_->menuBar()->actions()) menus << a->text();
        // The three top menus with their Alt letters; G is the one escFromAMenuGivesTheKeysBack
        // presses.
        QCOMPARE(menus, QStringList({"ゲーム(&G)", "表示(&V)", "ヘルプ(&H)"}));
        QVERIFY(Item("Zoom0")->isChecked());  // automatic: 1x on the 800x600 offscreen screen
        QCOMPARE(form_->CurrentZoom(), 1);
        QCOMPARE(Item("MenuFullScreen")->shortcut(), QKeySequence(Qt::Key_F11));

        Item("Zoom2")->trigger();
        QVERIFY(Item("Zoom2")->isChecked() && !Item("Zoom0")->isChecked());
        // 341 x 2 = 682 and 224 x 2 = 448.
        QCOMPARE(form_->View()->size(), QSize(682, 448));
        QCOMPARE(form_->CurrentZoom(), 2);
        QCOMPARE(form_->menuBar()->height(), form_->menuBar()->sizeHint().height());  // not zoomed

        Item("MenuFullScreen")->trigger();
        QVERIFY(form_->FullScreen());
        QVERIFY(!form_->menuBar()->isVisible());
        const QSize screen = form_->screen()->size();
        // The window takes the screen's size through events, so the check polls until the view
        // fills it.
        QTRY_COMPARE(form_->View()->size(), screen);
        // In full screen the zoom comes from FullScreenZoom for the screen size, not from the
        // chosen Zoom2.
        QCOMPARE(form_->CurrentZoom(), FullScreenZoom(screen.width(), screen.height()));
        const QRect play = form_->View()->PlayRect();
        // The space left over is split evenly, so the play area sits in the middle of the view.
        QCOMPARE(play.center(), form_->View()->rect().center());
        // The menu shortcuts still work with the menu bar hidden.
        QTest::keyClick(form_->View(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(Mode(), std::int16_t(ModePaused));
        QTest::keyClick(form_->View(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(Mode(), std::int16_t(ModePlaying));

        // Esc leaves full screen and brings back the bar and the 2x size chosen before.
        QTest::keyClick(form_->View(), Qt::Key_Escape);
        QVERIFY(!form_->FullScreen());
        QVERIFY(!Item("MenuFullScreen")->isChecked());
        QVERIFY(form_->menuBar()->isVisible());
        QCOMPARE(form_->View()->size(), QSize(682, 448));
        QCOMPARE(Mode(), std::int16_t(ModePlaying));  // Esc is no game key
    }

    void preferencesAreKeptAndBadValuesReadAsDefaults() {
        StartForm();
        // Zoom2 and pause-when-left are written to the preferences file as soon as they are
        // chosen, before the form closes.
        Item("Zoom2")->trigger();
        Item("MenuPauseWhenLeft")->trigger();
        QCOMPARE(LoadPreferences(), (Preferences{2, false, true}));
        // The first form goes before the second starts, so the second reads only what was saved.
        form_.reset();
        StartForm();  // the next run starts as left
        QVERIFY(Item("Zoom2")->isChecked());
        QVERIFY(Item("MenuPauseWhenLeft")->isChecked());
        QCOMPARE(form_->View()->size(), QSize(341 * 2, 224 * 2));

        // Hand-written preferences with values out of range, unknown, or not in their expected
        // form.
        QFile file(PreferencesFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Preferences]\nZoom=9\nFullScreen=maybe\nPauseWhenLeft=True\n"
                   "[Bindings]\nJump.Keys=Space,Nonsense\nSmile.Keys=S\nSmile.Pad=West,West2\n");
        file.close();
        // Zoom=9 reads as 0, FullScreen=maybe as false and PauseWhenLeft=True as true. Of the
        // bindings only Smile changes: S goes in its first place and its second place is cleared;
        // the Jump line with an unknown name leaves Jump at its default.
        Preferences expected{0, false, true};
        expected.bindings.Set({input::Action::Smile, 0}, input::Input::Key(Qt::Key_S));
        expected.bindings.Clear({input::Action::Smile, 1});
        QCOMPARE(LoadPreferences(), expected);
    }

    // A named pipe at the preferences file: the game starts without waiting
    // on it, plays with the defaults and never replaces it.
    void aPipeAtThePreferencesIsNeitherWaitedOnNorReplaced() {
        // mkfifo creates a named pipe in place of the file; opening one for reading blocks until a
        // writer comes, so StartForm returning at all shows the form did not wait on it.
        const QByteArray path = QFile::encodeName(PreferencesFilePath());
        QDir().mkpath(QFileInfo(PreferencesFilePath()).absolutePath());
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        StartForm();
        // No preferences were read, so the automatic zoom stays marked.
        QVERIFY(Item("Zoom0")->isChecked());
        Item("Zoom3")->trigger();
        // Choosing a zoom would save; the pipe is still there and no regular file has taken its
        // place.
        QVERIFY(QFileInfo(PreferencesFilePath()).exists() && !QFileInfo(PreferencesFilePath()).isFile());
        // Read directly, the pipe also gives the default preferences.
        QCOMPARE(LoadPreferences(), Preferences{});
        QFile::remove(PreferencesFilePath());
    }

    void leavingTheWindowPausesWhenChosen() {
        StartForm();
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        // The option is off by default, so leaving the play window does not pause.
        QCOMPARE(Mode(), std::int16_t(ModePlaying));  // off by default
        QApplication::setActiveWindow(form_.get());
        Item("MenuPauseWhenLeft")->trigger();
        QApplication::setActiveWindow(&other);
        // With the option on, leaving pauses; activation changes arrive through events, so the
        // check polls.
        QTRY_COMPARE(Mode(), std::int16_t(ModePaused));
    }

    // A Message with no parent form, sized and drawn by its own zoom.
    void messageAtTheZoom() {
        Message box(nullptr);
        box.SetZoom(3);
        box.SetText("Clear!");
        box.SetFace(FaceHappy);
        // 264 x 3 = 792 and 87 x 3 = 261: the box's 1x size scaled whole.
        QCOMPARE(box.size(), QSize(264 * 3, 87 * 3));
        auto* face = box.findChild<QLabel*>("Image1");
        auto* label = box.findChild<QLabel*>("LabelMsg");
        // The face sits at offsets from the frame scaled by 3, and its picture is 96 pixels square
        // at this zoom.
        QCOMPARE(face->geometry(), QRect((Message::kFrame + 8) * 3, (Message::kFrame + 24) * 3, 96, 96));
        QCOMPARE(face->pixmap().size(), QSize(96, 96));
        QCOMPARE(label->geometry().topLeft(), QPoint((Message::kFrame + 48) * 3, (Message::kFrame + 24) * 3));
        // The text size scales with the zoom as well as the positions.
        QCOMPARE(label->font().pointSizeF(), Message::kFontPoints * 3);
    }

    void minimisingPauses() {
        StartForm();
        form_->showMinimized();
        // The window state change arrives through events, so the check polls for the pause.
        QTRY_COMPARE(Mode(), std::int16_t(ModePaused));
        form_->showNormal();
        QCOMPARE(Mode(), std::int16_t(ModePaused));  // restoring does not resume
    }

    void openDialogWithNoChoiceStartsTheSampleSet() {
        StartForm();
        // One miss first, so the lives read 4 before the dialog.
        Item("Death")->trigger();
        QCOMPARE(Caption(), QString("サンプルステージ(残り4)"));
        bool looked = false;
        // The check runs while the file dialog is up: its title, filter, start folder and single
        // existing-file mode, and the game paused with one modal window counted.
        WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->windowTitle(), QString("ステージファイルを開く"));
            QCOMPARE(dialog->nameFilters(), QStringList("ステージファイル (*.stg)"));
            QCOMPARE(dialog->directory().absolutePath(), QDir(stageFolder_.path()).absolutePath());
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(Mode(), std::int16_t(ModePaused));
            QCOMPARE(form_->OpenModalWindows(), 1);
            looked = true;
        });
        Item("MenuOpen")->trigger();
        QVERIFY(looked);
        // With no file chosen the sample set starts again: play resumes and the lives are back
        // from 4 to 5.
        QCOMPARE(Mode(), std::int16_t(ModePlaying));
        QCOMPARE(Caption(), QString("サンプルステージ(残り5)"));
    }

    // The open command choosing `name`; `then` looks at the next modal window.
    void OpenStageFile(const QString& name, std::function<void(QWidget*)> then = {}) {
        // The chooser stands in for the file dialog. QCOMPARE returns from the function it is in,
        // so it runs inside its own void lambda, since the chooser itself must return a path. The
        // watcher is set only when the chooser runs, so it waits for the modal that follows the
        // choice.
        form_->SetStageFileChooser([this, name, then](const std::string& folder) {
            [&] { QCOMPARE(QString::fromStdString(folder), stageFolder_.path() + "/"); }();
            if (then) WhenModalOpens(then);
            return std::optional<std::string>(stageFolder_.filePath(name).toStdString());
        });
        Item("MenuOpen")->trigger();
        // Cleared afterwards so a later open in the same test uses the real dialog again.
        form_->SetStageFileChooser({});
    }

    void WriteStageFile(const QString& name, const QByteArray& text) {
        // Bytes go in as given, CRLF line ends included; the QFile closes on leaving the function.
        QFile file(stageFolder_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void openingAStageFile() {
        // The caption, background colour, stage size and stage path checked below all come from
        // this file once it is opened.
        WriteStageFile("small.stg", " 10 \r\n\r\n1,3\r\n 255 \r\nSmall\r\n7,7,1,1\r\n 1 \r\n3,3\r\n"
                                    "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\nEnd\r\n");
        StartForm();
        OpenStageFile("small.stg");
        QCOMPARE(Caption(), QString("Small(残り3)"));
        QCOMPARE(form_->View()->BackColour(), QColor(255, 0, 0));
        QCOMPARE(form_->View()->StageSize(), QSize(256, 256));
        // The engine keeps the full path of an opened file; the sample set leaves it empty, as the
        // next test shows.
        QCOMPARE(form_->Engine().StagePath(), stageFolder_.filePath("small.stg").toStdString());
    }

    void anUnreadableStageFileIsReportedAndPlayGoesOn() {
        // The file stops after its first few lines, so it cannot be read as a whole stage.
        WriteStageFile("broken.stg", " 10 \r\n\r\n2,5\r\n 0 \r\nCut short\r\n");
        StartForm();
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The warning box is the modal that follows the choice.
        OpenStageFile("broken.stg", [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
        });
        // QVERIFY2 prints the box's text when it does not name the file.
        QVERIFY2(text.contains("broken.stg"), qPrintable(text));
        QCOMPARE(title, QString("ぷりも"));
        QCOMPARE(icon, QMessageBox::Warning);
        // The sample set stays loaded and in play, with its five lives untouched.
        QCOMPARE(Caption(), QString("サンプルステージ(残り5)"));
        QCOMPARE(form_->Engine().StagePath(), std::string());
        QCOMPARE(Mode(), std::int16_t(ModePlaying));
    }

    void diagnosticLineOnADoubleClick() {
        StartForm();
        QString text, title;
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            text = box->text();
            title = box->windowTitle();
        });
        // A point 16 pixels right and down from the character's top-left corner in view
        // coordinates: the stage offset plus the character's place on the stage.
        const QPoint mine = form_->View()->StagePos() + form_->View()->CharacterPos() + QPoint(16, 16);
        QTest::mouseDClick(form_->View(), Qt::LeftButton, {}, mine);
        // The whole line is compared as one string; the title is the same text the first-start
        // greeting shows.
        QCOMPARE(text, QString("0FalseFalse50FalseFalse2FalseFalse"));
        QCOMPARE(title, QString("ぷりも"));
    }

    void missingHelpBook() {
        StartForm();
        // A path that does not exist, so the help cannot be shown.
        form_->SetHelpBook("/nonexistent/index.html");
        QString text, title;
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            text = box->text();
            title = box->windowTitle();
            QCOMPARE(box->icon(), QMessageBox::Information);
        });
        Item("HelpContents")->trigger();
        QCOMPARE(text, QString("ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。"));
        // This box takes the window caption as its title, unlike the other boxes in these tests.
        QCOMPARE(title, QString("サンプルステージ(残り5)"));
        QCOMPARE(Mode(), std::int16_t(ModePlaying));  // help does not pause
    }

    void helpSearchOpensTheBook() {
        // The help book is a resource, so the test skips when it was not built in.
        if (!QFile::exists(":/help/plimo/index.html")) QSKIP("the help book is not in the resources");
        StartForm();
        Item("HelpSearch")->trigger();
        QWidget* help = form_->findChild<QWidget*>("HelpWindow");
        QVERIFY(help != nullptr && help->isVisible());
        // The search command opens the help window with the search field focused.
        QCOMPARE(help->focusWidget(), help->findChild<QLineEdit*>("HelpSearchField"));
        help->close();
    }

    // The book tells of every command of the menus, secret ones included,
    // in Japanese and in English (the stages to start from are the set's).
    void theHelpTellsOfEveryMenuCommand() {
        StartForm();
        for (const LanguageChoice language : {LanguageChoice::Japanese, LanguageChoice::English}) {
            ApplyLanguage(language);
            // MenuSelect is left out since its item names come from the stage set rather than the
            // commands; both languages are checked against the same book path.
            const QStringList missing = plimo::testing::CommandsTheHelpMisses(form_->menuBar(), ":/help/plimo/index.html", {"MenuSelect"});
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        }
        // Japanese again for the tests that follow.
        ApplyLanguage(LanguageChoice::Japanese);
    }

    void closingTheWindowSavesAndEnds() {
        QFile::remove(SettingsFilePath());
        StartForm();
        Item("Death")->trigger();  // nothing of the banana total changes; the store is written
        // Closing the window ends the program: it unloads, the quit handler runs and the settings
        // store is written.
        form_->close();
        QVERIFY(form_->Unloaded());
        QCOMPARE(quits_, 1);
        QVERIFY(QFile::exists(SettingsFilePath()));
        form_->EndProgram();  // once only
        QCOMPARE(quits_, 1);
        // Nothing reaches the engine afterwards.
        form_->OnTick();
        Item("MenuStart")->trigger();
        // Start after the end does not show the window again.
        QVERIFY(!form_->isVisible());
    }

    // A run that must leave no trace writes nothing, however it ends.
    void switchedOffNothingIsWritten() {
        QFile::remove(SettingsFilePath());
        StartForm();
        // Switched off before any change, so the miss and the close leave the settings file
        // absent.
        form_->SetProgressSaved(false);
        Item("Death")->trigger();
        form_->close();
        QVERIFY(form_->Unloaded());
        QCOMPARE(quits_, 1);
        QVERIFY(!QFile::exists(SettingsFilePath()));
    }

    void sessionEndDuringAMessage() {
        StartForm();
        Message::SetAutoAnswer({});  // the miss message is really shown
        QFile::remove(SettingsFilePath());
        bool wasMessage = false;
        // The watcher ends the program from inside the open message box.
        WhenModalOpens([&](QWidget* modal) {
            wasMessage = qobject_cast<Message*>(modal) != nullptr;
            form_->EndProgram();
        });
        Item("Death")->trigger();
        QTRY_VERIFY(wasMessage);  // the box opens and the trigger returns
        QVERIFY(form_->Unloaded());
        QCOMPARE(quits_, 1);
        // The settings are still written when the end comes during a message, and no modal window
        // is left open.
        QVERIFY(QFile::exists(SettingsFilePath()));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        initTestCase();  // the test's answers again
    }

    void screenshots() {
        // Runs only when the variable names a folder to save pictures into; otherwise the test is
        // skipped.
        const QString folder = qEnvironmentVariable("PLIMO_SCREENSHOTS");
        if (folder.isEmpty()) QSKIP("set PLIMO_SCREENSHOTS to a folder to save pictures");
        StartForm();
        // Eight steps of running right so the picture shows the character on the move.
        QTest::keyPress(form_->View(), Qt::Key_Right);
        Ticks(8);
        QTest::keyRelease(form_->View(), Qt::Key_Right);
        form_->grab().save(folder + "/form_main.png");
        // The boxes are made with the form as parent and grabbed without being shown.
        Message box(form_.get());
        box.SetText("Continue?");
        box.SetFace(FaceContinue);
        box.grab().save(folder + "/message_continue.png");
        Message greeting(form_.get());
        greeting.SetText("ぷりも");
        greeting.SetFace(FaceStanding);
        greeting.grab().save(folder + "/message_greeting.png");
        // The help window is grabbed only when the command opened it; the search word is typed
        // first so the picture shows a search.
        Item("HelpSearch")->trigger();
        if (auto* help = form_->findChild<QWidget*>("HelpWindow")) {
            help->findChild<QLineEdit*>("HelpSearchField")->setText("ジャンプ");
            help->grab().save(folder + "/help.png");
            help->close();
        }
    }
};

// QTEST_MAIN makes the QApplication and runs the slots; the moc include supplies the Q_OBJECT code
// for a class declared in this .cpp file.
QTEST_MAIN(FormMainTest)
#include "form_main_test.moc"

// Watching a replay in the play window (offscreen): a game played on the
// wall clock is watched again and ends in the recorded state, leaves no
// trace, and a replay that cannot be played is refused with a message.
#include "game/windows/FormMain.h"

#include "ModalHelper.h"
#include "game/view/Message.h"
#include "game/view/PlayView.h"
#include "game/view/Preferences.h"
#include "game/windows/ReplayWatch.h"
#include "settings/SettingsStore.h"
#include "stage/StageFile.h"
#include "ui/Japanese.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;
using plimo::testing::WhenModalOpens;

class ReplayWatchTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<FormMain> form_;
    QStringList messages_;  // the message boxes' texts

    void StartForm() {
        form_ = std::make_unique<FormMain>(dir_.filePath("stages").toStdString() + "/");
        form_->SetQuitHandler([] {});
        form_->Start({}, 7);
    }
    QAction* Item(const char* name) const {
        auto* action = form_->findChild<QAction*>(name);
        if (action == nullptr) qFatal("no menu item %s", name);
        return action;
    }
    void Key(Qt::Key key, bool press) {
        if (press) QTest::keyPress(form_->View(), key);
        else QTest::keyRelease(form_->View(), key);
    }
    // Every message box of the window is read, then closed.
    void AnswerMessageBoxes(int count) {
        for (int i = 0; i < count; ++i) {
            WhenModalOpens([this](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) messages_ << box->text();
            });
        }
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write");
        return file.fileName();
    }
    int KeptReplays() const {
        return QDir(QString::fromStdString(replay::ReplayFolder()))
            .entryList({QStringLiteral("*.replay")}, QDir::Files)
            .size();
    }
    // A few seconds' game on the wall clock: running, jumping, a miss.
    QString RecordAGame() {
        StartForm();
        QTest::qWait(120);
        Key(Qt::Key_Right, true);
        QTest::qWait(300);
        Key(Qt::Key_Space, true);
        QTest::qWait(80);
        Key(Qt::Key_Space, false);
        QTest::qWait(200);
        Key(Qt::Key_Right, false);
        Item("Death")->trigger();  // the miss message, answered
        QTest::qWait(150);
        Key(Qt::Key_Left, true);
        QTest::qWait(120);
        const QString path = Write(QStringLiteral("played.replay"),
                                   QByteArray::fromStdString(form_->CurrentReplay()));
        Key(Qt::Key_Left, false);
        return path;
    }

private slots:
    void initTestCase() {
        SetUpJapanese(*qApp);
        QVERIFY(dir_.isValid());
        qputenv("XDG_DATA_HOME", dir_.filePath("data").toUtf8());
        Message::SetAutoAnswer([](const QString&, MessageFace) { return MessageAnswer::Accepted; });
    }

    void init() {
        QFile::remove(PreferencesFilePath());
        messages_.clear();
    }

    void cleanup() {
        plimo::testing::CancelModalWatchers();
        form_.reset();
    }

    // Watched, the game is played again by the same engine and clock and
    // ends in the state recorded; the player's game is given back as it was.
    void watchedGameEndsInTheRecordedStateAndLeavesNoTrace() {
        const QString path = RecordAGame();
        QVERIFY(Item("MenuWatchReplay")->isEnabled());
        QVERIFY(!Item("MenuStopReplay")->isEnabled());
        QFile::remove(SettingsFilePath());
        const int kept = KeptReplays();
        const std::uint64_t before = Digest(form_->Engine().State());
        const QString caption = form_->windowTitle();

        form_->SetWatchReplayChooser([path] { return path.toStdString(); });
        // The player's game as the end of the watch is told: its clock runs
        // again only once that box has closed.
        std::uint64_t atEnd = 0;
        WhenModalOpens([this, &atEnd](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) messages_ << box->text();
            atEnd = Digest(form_->Engine().State());
        });
        Item("MenuWatchReplay")->trigger();
        QVERIFY(form_->Watching());
        QVERIFY(form_->WatchView()->isVisible());
        QVERIFY(form_->windowTitle().startsWith(QStringLiteral("リプレイ: ")));
        QVERIFY(!Item("MenuWatchReplay")->isEnabled());
        QVERIFY(Item("MenuStopReplay")->isEnabled());
        // Nothing the player does reaches either game.
        Key(Qt::Key_Right, true);
        Item("Death")->trigger();
        Item("MenuStart")->trigger();
        QTest::qWait(100);
        Key(Qt::Key_Right, false);

        QTRY_VERIFY_WITH_TIMEOUT(!form_->Watching(), 10000);
        QCOMPARE(form_->LastWatchResult(), FormMain::WatchResult::Matched);
        QCOMPARE(messages_, QStringList{QStringLiteral("リプレイの再生が終わりました。")});
        QCOMPARE(atEnd, before);
        QCOMPARE(form_->windowTitle(), caption);
        QVERIFY(form_->WatchView() == nullptr);
        QCOMPARE(form_->focusWidget(), form_->View());
        QVERIFY(!QFile::exists(SettingsFilePath()));
        QCOMPARE(KeptReplays(), kept);

        // The player's game goes on afterwards, and is still recorded.
        Key(Qt::Key_Right, true);
        QTest::qWait(200);
        Key(Qt::Key_Right, false);
        QVERIFY(Digest(form_->Engine().State()) != before);
        const std::string text = form_->CurrentReplay();
        QVERIFY(text.find(" death\n") != std::string::npos);  // the one before watching
        QCOMPARE(text.find(" death\n"), text.rfind(" death\n"));
        QVERIFY(text.find(" start\n") == std::string::npos);  // the ignored F2 is not in it
    }

    void escapeStopsWatching() {
        const QString path = RecordAGame();
        const std::uint64_t before = Digest(form_->Engine().State());
        QVERIFY(form_->WatchReplay(path.toStdString()));
        QTest::qWait(50);
        QTest::keyClick(form_->View(), Qt::Key_Escape);
        QVERIFY(!form_->Watching());
        QCOMPARE(form_->LastWatchResult(), FormMain::WatchResult::Stopped);
        QCOMPARE(Digest(form_->Engine().State()), before);
        // The menu item stops as well.
        QVERIFY(form_->WatchReplay(path.toStdString()));
        Item("MenuStopReplay")->trigger();
        QVERIFY(!form_->Watching());
    }

    // A replay whose lead-in is an hour of play: watching starts at once and
    // the lead-in runs between the window's events, so Esc stops it and the
    // session's end ends the program meanwhile.
    void aLongLeadInKeepsTheWindowResponsive() {
        StartForm();
        QByteArray text =
            "plimo-replay 1\nseed 1\nprogress total=0 smile=False speed=False select=False gravity=False "
            "zerog=False reverse=False music=False\ngame-start 3600000\nevents\n";
        for (int second = 1; second <= 3600; ++second)
            text += QByteArray::number(second * 1000) + " check " + QByteArray::number(second * 20) + " 00\n";
        text += "3600000 start\nend 3601000 timers=yes mode=0 stage=1 lives=5 total=0 digest=00\n";
        const QString path = Write(QStringLiteral("lead-in.replay"), text);
        for (const bool endProgram : {false, true}) {
            QVERIFY(form_->WatchReplay(path.toStdString()));
            QVERIFY(form_->Watch()->LeadingIn());
            QCOMPARE(form_->windowTitle(), QStringLiteral("リプレイ: 準備中…"));
            QTest::qWait(30);
            if (!endProgram) {
                QTest::keyClick(form_->View(), Qt::Key_Escape);
                QVERIFY(!form_->Watching());
            } else {
                form_->EndProgram();
                QVERIFY(form_->Unloaded());
            }
        }
        // Left alone, a lead-in ends and the recorded game plays (a minute of
        // play: an hour takes minutes under the sanitizers).
        QByteArray shortText =
            "plimo-replay 1\nseed 1\nprogress total=0 smile=False speed=False select=False gravity=False "
            "zerog=False reverse=False music=False\ngame-start 60000\nevents\n";
        for (int second = 1; second <= 60; ++second)
            shortText += QByteArray::number(second * 1000) + " check " + QByteArray::number(second * 20) + " 00\n";
        shortText += "60000 start\nend 61000 timers=yes mode=0 stage=1 lives=5 total=0 digest=00\n";
        const QString shortPath = Write(QStringLiteral("short-lead-in.replay"), shortText);
        StartForm();
        QVERIFY(form_->WatchReplay(shortPath.toStdString()));
        QTRY_VERIFY_WITH_TIMEOUT(!form_->Watching() || !form_->Watch()->LeadingIn(), 30000);
    }

    // A set opened from outside the menus (`plimo FILE.stg`, a second start)
    // is recorded as the open command with that file, and plays again so.
    void aSetOpenedFromOutsideIsRecorded() {
        StartForm();
        auto set = std::make_unique<EditorStageSet>();
        NewDocumentData(*set);
        set->stages[1].banana(1) = {6, 6};  // not on the start cell: the set is not over at once
        const std::string stage = dir_.filePath(QStringLiteral("nl\nset.stg")).toStdString();
        StageFileError error;
        QVERIFY(WriteStageFile(stage, *set, 5, error));
        form_->OpenStageFileAsChosen(stage);
        QCOMPARE(form_->Engine().StagePath(), stage);
        Key(Qt::Key_Right, true);
        QTest::qWait(200);
        Key(Qt::Key_Right, false);
        const std::string recorded = form_->CurrentReplay();
        const QString path = Write(QStringLiteral("opened.replay"), QByteArray::fromStdString(recorded));
        replay::LoadedReplay loaded;
        std::string problem;
        QVERIFY2(replay::LoadReplay(path.toStdString(), loaded, problem), problem.c_str());
        QCOMPARE(loaded.file.game.stagePath, stage);
        QCOMPARE(loaded.file.files.size(), std::size_t(1));
        QCOMPARE(loaded.file.files[0].first, stage);
        QVERIFY(!loaded.events.empty());
        QVERIFY(loaded.events.front().verb == replay::Verb::Open);
        QCOMPARE(loaded.events.front().arg.value_or(""), stage);
        PlayView view;
        ReplayWatch watch(loaded, view);
        watch.Start();
        watch.RunToEnd();
        QVERIFY(watch.MatchesRecording());

        // Handed over by a second start: opened at once, or refused with the
        // reason while a replay plays.
        QVERIFY(form_->WatchReplay(path.toStdString()));
        QVERIFY(form_->OpenHandedFile(stage).find("リプレイを再生中") != std::string::npos);
        form_->StopWatching();
        form_->OpenStageFileAsChosen(std::string());  // back to the sample set
        QVERIFY(form_->Engine().StagePath().empty());
        QCOMPARE(form_->OpenHandedFile(stage), std::string());
        QTRY_COMPARE(form_->Engine().StagePath(), stage);

        // A file that cannot be read is refused with the reason before the
        // answer, and the game goes on as it was.
        const QString caption = form_->windowTitle();
        const std::string missing = stage + ".missing";
        QVERIFY(form_->OpenHandedFile(missing).find("does not exist") != std::string::npos);
        const std::string folder = QFileInfo(QString::fromStdString(stage)).absolutePath().toStdString();
        QVERIFY(form_->OpenHandedFile(folder).find("is a folder") != std::string::npos);
        QTest::qWait(20);
        QCOMPARE(form_->Engine().StagePath(), stage);
        QCOMPARE(form_->windowTitle(), caption);
        QVERIFY(form_->findChildren<QMessageBox*>().isEmpty());
    }

    // A replay that cannot be kept (the folder is a file) is said once a
    // session, in a box that does not stop the game.
    void aReplayThatCannotBeKeptIsSaidOnce() {
        const QString folder = QString::fromStdString(replay::ReplayFolder());
        QDir(folder).removeRecursively();
        Write(QStringLiteral("data/plimo/replays"), "a file where the folder belongs");
        StartForm();
        for (int game = 0; game < 3; ++game) {
            Item("MenuStart")->trigger();
            QTest::qWait(20);
        }
        const auto boxes = form_->findChildren<QMessageBox*>(QStringLiteral("NoticeBox"));
        QCOMPARE(boxes.size(), qsizetype(1));
        QVERIFY(boxes.front()->isVisible());
        QVERIFY(boxes.front()->text().contains(QStringLiteral("cannot make the folder")));
        QCOMPARE(form_->OpenModalWindows(), 0);
        const std::int16_t before = form_->Engine().State().idleTicks;
        QTRY_VERIFY(form_->Engine().State().idleTicks != before);  // the clock goes on
        QFile::remove(folder.chopped(1));
    }

    // The watched engine on its own, at once: the same end as recorded.
    void watchRunToTheEndAtOnce() {
        const QString path = RecordAGame();
        replay::LoadedReplay loaded;
        std::string error;
        QVERIFY(replay::LoadReplay(path.toStdString(), loaded, error));
        PlayView view;
        ReplayWatch watch(loaded, view);
        int finished = 0;
        connect(&watch, &ReplayWatch::Finished, [&] { ++finished; });
        watch.Start();
        watch.RunToEnd();
        QCOMPARE(finished, 1);
        QVERIFY(watch.MatchesRecording());
        QCOMPARE(watch.Reached().digest, loaded.file.end.digest);
    }

    // Refused before anything runs, with a message saying what is wrong.
    void replaysThatCannotBePlayedAreRefused() {
        const QString path = RecordAGame();
        QFile recorded(path);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QByteArray text = recorded.readAll();
        const QString stage = Write(QStringLiteral("stage.stg"), "the stage as recorded");
        const std::uint64_t digest = *replay::FileDigest(stage.toStdString());
        // The recorded game as if it had read a stage file.
        auto withFile = [&](const QString& file) {
            QByteArray changed = text;
            const int at = changed.indexOf("\ngame-start") + 1;
            changed.insert(at, "file " + QByteArray::fromStdString(replay::Hex(digest)) + ' ' +
                                   file.toUtf8() + '\n');
            return changed;
        };

        struct Case {
            const char* name;
            QString replay;
            QString expected;
        };
        const QList<Case> cases = {
            {"no such replay", dir_.filePath("none.replay"), QStringLiteral("リプレイを読み込めません。")},
            {"not a replay", Write("text.replay", "hello\n"), QStringLiteral("リプレイを読み込めません。")},
            {"stage changed", Write("changed.replay", withFile(stage)), QStringLiteral("変更されています")},
            {"stage gone", Write("gone.replay", withFile(dir_.filePath("gone.stg"))),
             QStringLiteral("読み込めません")},
        };
        QFile::resize(stage, 3);  // the stage file is edited after the recording
        for (const Case& c : cases) {
            messages_.clear();
            const std::uint64_t before = Digest(form_->Engine().State());
            AnswerMessageBoxes(1);
            QVERIFY2(!form_->WatchReplay(c.replay.toStdString()), c.name);
            QVERIFY2(!form_->Watching(), c.name);
            QCOMPARE(messages_.size(), 1);
            QVERIFY2(messages_[0].contains(c.expected), qPrintable(messages_[0]));
            QCOMPARE(Digest(form_->Engine().State()), before);
        }
        // The stage file's name is in the message.
        messages_.clear();
        AnswerMessageBoxes(1);
        QVERIFY(!form_->WatchReplay(dir_.filePath("changed.replay").toStdString()));
        QVERIFY(messages_.value(0).contains(stage));
    }
};

QTEST_MAIN(ReplayWatchTest)
#include "replay_watch_test.moc"

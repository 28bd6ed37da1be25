// Each unlock end to end through the real store: earned at an all clear of a
// one-stage file, saved when the play window unloads, and shown at the next
// start.
#include "game/windows/FormMain.h"
#include "game/view/Message.h"
#include "settings/SettingsStore.h"
#include "stage/StageFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;

class UnlocksEndToEndTest : public QObject {
    Q_OBJECT

    QTemporaryDir configHome_;
    QTemporaryDir stageFolder_;
    QStringList messages_;

    std::string Folder() const { return stageFolder_.path().toStdString() + "/"; }
    std::string StagePath() const { return Folder() + "one.stg"; }

    // A floor, the start above it and the one banana on the floor below the
    // start: the character falls onto it and clears the last stage.
    void WriteOneStageFile() {
        EditorStageSet set;
        NewDocumentData(set);
        set.count = 1;
        EditorStageInfo& stage = set.stages[1];
        stage.title = "ひとつ";
        stage.maxX = 4;
        stage.maxY = 4;
        stage.cells.clear();
        for (int column = 0; column <= 4; ++column) stage.cells.set(column, 4, kTileBlock);
        stage.startX = 2;
        stage.startY = 2;
        stage.bananaCount = 1;
        stage.banana(1) = {2, 3};
        StageFileError error;
        QVERIFY2(WriteStageFile(StagePath(), set, 5, error), error.text().c_str());
    }

    void PutFile(const char* name) {
        QFile file(stageFolder_.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name);
    }

    // Starts the game with `progress`, opens the stage file and lets the
    // character fall onto the banana until the play window unloads.
    void PlayToTheEnd(const Progress& progress, QString& caption) {
        int quits = 0;
        FormMain form(Folder());
        form.SetQuitHandler([&quits] { ++quits; });
        form.Start(progress, 1);
        form.Host().OpenStageFile(StagePath());
        for (int tick = 0; tick < 200 && !form.Unloaded(); ++tick) form.OnTick();
        QVERIFY2(form.Unloaded(), "the all clear did not end the program");
        QCOMPARE(quits, 1);
        caption = form.windowTitle();
    }

    bool MenuVisible(FormMain& form, const char* name) {
        if (auto* menu = form.findChild<QMenu*>(name)) return menu->menuAction()->isVisible();
        auto* action = form.findChild<QAction*>(name);
        return action != nullptr && action->isVisible();
    }

private slots:
    void initTestCase() {
        QVERIFY(configHome_.isValid() && stageFolder_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_.path()));
        Message::SetAutoAnswer([this](const QString& text, MessageFace) -> std::optional<MessageAnswer> {
            messages_ << text;
            return MessageAnswer::Accepted;
        });
        WriteOneStageFile();
    }

    void eachUnlock_data() {
        QTest::addColumn<int>("unlock");
        for (int unlock = 1; unlock <= 6; ++unlock) QTest::addRow("unlock %d", unlock) << unlock;
    }

    void eachUnlock() {
        QFETCH(int, unlock);
        // The progress just short of this unlock: every earlier flag, and the
        // banana total it needs (less the one banana of the stage for 6).
        Progress before;
        const std::int16_t totals[] = {0, 0, 0, 500, 1000, 3000, 4999};
        before.total = totals[unlock];
        before.smile = unlock > 1;
        before.speedSet = unlock > 2;
        before.stageSelect = unlock > 3;
        before.gravitySet = unlock > 4;
        before.zeroGStage = unlock > 5;
        SaveProgress(before);
        QFile::remove(stageFolder_.filePath("ZeroG.stg"));
        QFile::remove(stageFolder_.filePath("NonOil.bmp"));
        PutFile("plimo.myg");
        PutFile("plimo.sec");
        messages_.clear();

        QString caption;
        PlayToTheEnd(LoadProgress(), caption);
        if (QTest::currentTestFailed()) return;
        const QString secret = unlock == 6 ? QStringLiteral("Perfect!") : QStringLiteral("Secret %1").arg(unlock);
        QCOMPARE(messages_.last(), secret);
        QCOMPARE(caption, unlock == 6 ? QStringLiteral("パーフェクト！")
                                      : QStringLiteral("秘密機能 %1").arg(unlock));

        // Saved: the new flag and the banana just taken.
        const Progress after = LoadProgress();
        const bool flags[] = {after.smile, after.speedSet, after.stageSelect,
                              after.gravitySet, after.zeroGStage, after.reverse};
        for (int i = 0; i < 6; ++i) QCOMPARE(flags[i], i < unlock);
        QCOMPARE(after.total, std::int16_t(before.total + 1));
        const bool renamed = unlock == 5;
        QCOMPARE(QFile::exists(stageFolder_.filePath("ZeroG.stg")), renamed);
        QCOMPARE(QFile::exists(stageFolder_.filePath("NonOil.bmp")), renamed);
        QCOMPARE(QFile::exists(stageFolder_.filePath("plimo.myg")), !renamed);

        // The next start shows what was earned.
        FormMain next(Folder());
        next.SetQuitHandler([] {});
        next.Start(after, 1);
        QCOMPARE(next.Engine().CurrentProgress().smile, true);
        QCOMPARE(MenuVisible(next, "MSpeed"), unlock >= 2);
        QCOMPARE(MenuVisible(next, "MenuSelect"), unlock >= 3);
        QCOMPARE(MenuVisible(next, "MenuG"), unlock >= 4);
        QCOMPARE(MenuVisible(next, "MenuReverse"), unlock >= 6);
        next.EndProgram();
    }
};

QTEST_MAIN(UnlocksEndToEndTest)
#include "SettingsStoreUnlocks_test.moc"

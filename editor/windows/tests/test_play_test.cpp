// Test-play from the editor: F5 plays the selected stage to its outcome and
// leaves the document and the player's settings alone.
#include "EditorFixture.h"

#include "editor/windows/FormMain.h"
#include "editor/windows/FormMap.h"
#include "stage/StageFile.h"

#include <QAction>
#include <QDirIterator>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace plimo;
using namespace plimo::editor;
using namespace plimo::editor::testing;

namespace {

// Stage 2 of the document: a floor on row 6, the start at (3, 5) and the one
// banana beside it. Stage 1 cannot be cleared (its start is on a hazard).
void MakeStages(mod1::Document& doc) {
    doc.set.count = 2;
    for (int n : {1, 2}) {
        EditorStageInfo& stage = doc.set.stages[n];
        stage.maxX = 9;
        stage.maxY = 7;
        for (int x = 0; x <= 9; ++x) stage.cells.set(x, 6, kTileBlock);
        stage.startX = 3;
        stage.startY = 5;
        stage.bananaCount = 1;
        stage.banana(1) = {4, 5};
    }
    doc.set.stages[1].cells.set(3, 5, 2);
}

// The editor's own preferences may be there; nothing else may be.
QStringList OtherConfigurationFiles() {
    QStringList files;
    QDirIterator it(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.endsWith(QStringLiteral("/plimoMaker.ini"))) files << file;
    }
    return files;
}

}  // namespace

class TestPlayMenuTest : public QObject {
    Q_OBJECT
private slots:
    void theTestMenuComesBeforeTheWindowMenu() {
        StartedEditor e;
        QStringList menus;
        for (QAction* menu : e.windows->main()->menuBar()->actions()) menus << menu->text();
        QCOMPARE(menus, QStringList({"ﾌｧｲﾙ(&F)", "編集(&E)", "設定(&S)", "ﾃｽﾄ(&T)", "ｳｨﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"}));
        QAction* item = e.windows->main()->mnuTestPlay();
        QCOMPARE(item->text(), QStringLiteral("ﾃｽﾄﾌﾟﾚｲ(&P)"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F5));
    }

    void f5PlaysTheSelectedStageToItsClear() {
        StartedEditor e;
        MakeStages(e.doc());
        e.windows->editor().SelectStage(1);
        QCOMPARE(e.doc().currentStage, 2);
        const std::string bytes = SavedBytes(e.doc());
        const bool dirty = e.doc().dirty;
        const bool canUndo = e.doc().history.CanUndo();

        // Once the play window is up, hold the right arrow.
        HoldRightInTestPlay driver;
        QTimer::singleShot(20000, [] {  // a safety net, never reached when it works
            if (QWidget* play = QApplication::activeModalWidget()) play->close();
        });

        FormMap* map = e.windows->map();
        map->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(map));
        QTest::keyClick(map, Qt::Key_F5);

        QVERIFY(driver.pressed);
        QCOMPARE(e.dialogs.messages.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^クリア！ \\(\\d+\\.\\d 秒\\)$"))
                     .match(e.dialogs.messages.front()).hasMatch(),
                 qPrintable(e.dialogs.messages.front()));
        QCOMPARE(SavedBytes(e.doc()), bytes);
        QCOMPARE(e.doc().dirty, dirty);
        QCOMPARE(e.doc().history.CanUndo(), canUndo);
        QCOMPARE(e.doc().currentStage, 2);
        QCOMPARE(OtherConfigurationFiles(), QStringList());
    }

    // Stage 1 starts on a hazard: with one life the play ends at once.
    void losingTheLastLifeIsAGameOver() {
        StartedEditor e;
        MakeStages(e.doc());
        e.doc().set.lives = 1;
        e.windows->main()->mnuTestPlay()->trigger();
        QCOMPARE(e.dialogs.messages, QStringList({"ゲームオーバー"}));
    }
};

QTEST_MAIN(TestPlayMenuTest)
#include "test_play_test.moc"

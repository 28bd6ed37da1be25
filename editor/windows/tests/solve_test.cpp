// "ｸﾘｱできるか調べる" (F6): the selected stage solved in the background, the
// answer on the map, the document untouched.
#include "EditorFixture.h"

#include "editor/windows/FormMain.h"
#include "editor/windows/FormMap.h"
#include "editor/windows/FormSolve.h"
#include "editor/windows/MapCanvas.h"
#include "stage/StageFile.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QRegularExpression>
#include <QApplication>
#include <QtTest>

using namespace plimo;
using namespace plimo::editor;
using namespace plimo::editor::testing;

namespace {

// A closed room with a floor on row 4 and the start at (1, 3).
void Room(EditorStageInfo& stage, int width) {
    stage.maxX = static_cast<std::int16_t>(width - 1);
    stage.maxY = 4;
    for (int x = 0; x < width; ++x) {
        stage.cells.set(x, 0, kTileBlock);
        stage.cells.set(x, 4, kTileBlock);
    }
    for (int y = 0; y <= 4; ++y) {
        stage.cells.set(0, y, kTileBlock);
        stage.cells.set(width - 1, y, kTileBlock);
    }
    stage.startX = 1;
    stage.startY = 3;
}

// Stage 1: a banana three cells along the floor. Stage 2: one banana beside
// the start, one sealed in blocks on all sides. Stage 3: a long room whose
// five bananas lie far enough apart that the search for the fewest ticks
// runs a while. Stage 4: a tall room
// whose banana no jump reaches under gravity.
void MakeStages(mod1::Document& doc) {
    doc.set.count = 4;
    Room(doc.set.stages[1], 8);
    doc.set.stages[1].bananaCount = 1;
    doc.set.stages[1].banana(1) = {4, 3};
    EditorStageInfo& sealed = doc.set.stages[2];
    Room(sealed, 8);
    sealed.bananaCount = 2;
    sealed.banana(1) = {2, 3};
    sealed.banana(2) = {5, 2};
    for (int x = 4; x <= 6; ++x)
        for (int y = 1; y <= 3; ++y)
            if (x != 5 || y != 2) sealed.cells.set(x, y, kTileBlock);
    Room(doc.set.stages[3], 40);
    doc.set.stages[3].bananaCount = 5;
    doc.set.stages[3].banana(1) = {38, 1};
    doc.set.stages[3].banana(2) = {20, 1};
    doc.set.stages[3].banana(3) = {30, 3};
    doc.set.stages[3].banana(4) = {10, 2};
    doc.set.stages[3].banana(5) = {25, 2};
    EditorStageInfo& tall = doc.set.stages[4];
    Room(tall, 8);
    tall.maxY = 9;
    for (int x = 1; x < 7; ++x) tall.cells.set(x, 4, kTileOpen);
    for (int y = 0; y <= 9; ++y) {
        tall.cells.set(0, y, kTileBlock);
        tall.cells.set(7, y, kTileBlock);
    }
    for (int x = 0; x < 8; ++x) tall.cells.set(x, 9, kTileBlock);
    tall.startY = 8;
    tall.bananaCount = 1;
    tall.banana(1) = {4, 1};
}

// F6 on the map with stage `stage` selected; waits for the answer.
FormSolve* Solve(StartedEditor& e, int stage, bool wait = true) {
    e.windows->editor().SelectStage(stage - 1);
    FormMap* map = e.windows->map();
    map->activateWindow();
    if (!QTest::qWaitForWindowActive(map)) return nullptr;
    QTest::keyClick(map, Qt::Key_F6);
    FormSolve* window = e.windows->main()->solveWindow();
    if (window == nullptr || !wait) return window;
    QSignalSpy solved(window, &FormSolve::solved);
    if (window->running() && !solved.wait(120000)) return nullptr;
    return window;
}

// The window has grown to show every line of its answer.
bool AllTextShown(FormSolve& window) {
    QLabel* text = window.text();
    return text->height() >= text->heightForWidth(text->width());
}

}  // namespace

class SolveTest : public QObject {
    Q_OBJECT
private slots:
    void theCommandFollowsTestPlayInTheTestMenu() {
        StartedEditor e;
        QMenu* test = nullptr;
        for (QAction* menu : e.windows->main()->menuBar()->actions())
            if (menu->text() == QStringLiteral("ﾃｽﾄ(&T)")) test = menu->menu();
        QVERIFY(test);
        QStringList items;
        for (QAction* item : test->actions()) items << item->text();
        QCOMPARE(items, QStringList({"ﾃｽﾄﾌﾟﾚｲ(&P)", "ｸﾘｱできるか調べる(&C)"}));
        QCOMPARE(e.windows->main()->mnuSolve()->shortcut(), QKeySequence(Qt::Key_F6));
    }

    void aClearableStageGetsItsRouteOnTheMapAndPlays() {
        StartedEditor e;
        MakeStages(e.doc());
        const std::string bytes = SavedBytes(e.doc());
        const bool dirty = e.doc().dirty;
        FormSolve* window = Solve(e, 1);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->result());
        QCOMPARE(window->result()->result, solver::Result::Cleared);
        MapCanvas* map = e.windows->map()->Stage();
        // The route runs from the start cell's centre to the banana's cell.
        QCOMPARE(map->route().size(), window->result()->path.size());
        QCOMPARE(map->route().front(), QPoint(1 * 32 + 16, 3 * 32 + 11));
        QCOMPARE(map->route().back().x() / 32, 4);
        QVERIFY(map->unreachable().empty());
        QVERIFY(window->text()->text().startsWith(QStringLiteral("ｸﾘｱできます。")));
        QTRY_VERIFY(AllTextShown(*window));
        // The play button walks the character along it, to its end.
        QVERIFY(window->playButton()->isEnabled());
        QVERIFY(!map->routeCharacter());
        window->playButton()->click();
        QCOMPARE(map->routeCharacter(), map->route().front());
        QTRY_COMPARE_WITH_TIMEOUT(map->routeCharacter(), std::optional<QPoint>(map->route().back()), 10000);
        QCOMPARE(SavedBytes(e.doc()), bytes);
        QCOMPARE(e.doc().dirty, dirty);
        // Closing the window takes the marks away.
        window->cancelButton()->click();
        QVERIFY(!window->isVisible());
        QVERIFY(map->route().empty());
    }

    // Once F6 has proven a stage's fewest ticks, a test-play clear of that
    // very stage shows its ticks beside that par; an edit takes it away.
    void testPlayShowsTheParF6Proved() {
        StartedEditor e;
        MakeStages(e.doc());
        FormSolve* window = Solve(e, 1);
        QVERIFY(window && window->result());
        QVERIFY(window->result()->fewest);
        const int par = window->result()->ticks;
        window->cancelButton()->click();

        const auto testPlay = [&e] {
            HoldRightInTestPlay driver;
            e.dialogs.messages.clear();
            FormMap* map = e.windows->map();
            map->activateWindow();
            QTest::qWaitForWindowActive(map);
            QTest::keyClick(map, Qt::Key_F5);
            return e.dialogs.messages.isEmpty() ? QString() : e.dialogs.messages.front();
        };
        const QRegularExpression withPar(QStringLiteral("^クリア！ \\(\\d+\\.\\d 秒\\)\\n(\\d+) ﾃｨｯｸ \\(ﾊﾟｰ (\\d+) ﾃｨｯｸ\\)$"));
        const QRegularExpressionMatch shown = withPar.match(testPlay());
        QVERIFY2(shown.hasMatch(), qPrintable(shown.captured(0)));
        QCOMPARE(shown.captured(2).toInt(), par);
        QVERIFY(shown.captured(1).toInt() >= par);

        // A block laid on the floor's far end: the stage the par was proven on is gone.
        e.doc().set.stages[1].cells.set(6, 3, kTileBlock);
        const QString after = testPlay();
        QVERIFY2(QRegularExpression(QStringLiteral("^クリア！ \\(\\d+\\.\\d 秒\\)$")).match(after).hasMatch(),
                 qPrintable(after));
    }

    // The author chooses the gravity the stage is searched at: a stage made
    // for zero gravity is impossible under normal gravity and cleared
    // without it. The choice stays with the window (F6 on another stage
    // searches at it too), not with the document; a par proven at another
    // gravity than test-play's is not shown beside a test-play clear.
    void theGravityChosenIsTheSearchs() {
        StartedEditor e;
        MakeStages(e.doc());
        const std::string bytes = SavedBytes(e.doc());
        FormSolve* window = Solve(e, 4);
        QVERIFY(window && window->result());
        QCOMPARE(window->gravity(), 2);
        QCOMPARE(window->result()->result, solver::Result::Impossible);
        QSignalSpy solved(window, &FormSolve::solved);
        window->gravityBox()->setCurrentIndex(0);
        emit window->gravityBox()->activated(0);
        QVERIFY(solved.wait(120000));
        QVERIFY(window->result());
        QCOMPARE(window->result()->result, solver::Result::Cleared);
        QCOMPARE(window->gravityBox()->currentText(), QStringLiteral("無重力"));
        window->cancelButton()->click();
        window = Solve(e, 1);
        QVERIFY(window && window->result());
        QCOMPARE(window->gravity(), 0);
        QVERIFY(window->result()->fewest);
        QCOMPARE(SavedBytes(e.doc()), bytes);
        QVERIFY(!e.doc().dirty);
        window->cancelButton()->click();
        HoldRightInTestPlay driver;
        e.dialogs.messages.clear();
        FormMap* map = e.windows->map();
        map->activateWindow();
        QTest::qWaitForWindowActive(map);
        QTest::keyClick(map, Qt::Key_F5);
        QVERIFY(!e.dialogs.messages.isEmpty());
        QVERIFY2(QRegularExpression(QStringLiteral("^クリア！ \\(\\d+\\.\\d 秒\\)$")).match(e.dialogs.messages.front()).hasMatch(),
                 qPrintable(e.dialogs.messages.front()));
    }

    void aSealedBananaIsImpossibleAndCrossedOut() {
        StartedEditor e;
        MakeStages(e.doc());
        const std::string bytes = SavedBytes(e.doc());
        FormSolve* window = Solve(e, 2);
        QVERIFY(window);
        QVERIFY(window->result());
        QCOMPARE(window->result()->result, solver::Result::Impossible);
        MapCanvas* map = e.windows->map()->Stage();
        QCOMPARE(map->unreachable(), std::vector<mod1::Cell>({{5, 2}}));
        QVERIFY(map->route().empty());
        QVERIFY(!window->playButton()->isEnabled());
        QVERIFY(window->text()->text().startsWith(QStringLiteral("ｸﾘｱできません。")));
        QTRY_VERIFY(AllTextShown(*window));
        QCOMPARE(SavedBytes(e.doc()), bytes);
        QVERIFY(!e.doc().dirty);
    }

    // The editor answers while the search runs, shows the first route found,
    // and the cancel button stops the search: the route found stays, the
    // stage can be cleared, the fewest ticks are unknown.
    void cancelStopsTheSearchAndKeepsTheRouteFound() {
        StartedEditor e;
        MakeStages(e.doc());
        const std::string bytes = SavedBytes(e.doc());
        FormSolve* window = Solve(e, 3, false);
        QVERIFY(window);
        QVERIFY(window->running());
        QCOMPARE(window->cancelButton()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QTest::qWait(300);  // events go on being handled meanwhile
        QVERIFY(window->text()->text().startsWith(QStringLiteral("調べています")));
        // The line of progress is one whole line, even with the widest numbers.
        QVERIFY(AllTextShown(*window));
        const QString widest = QStringLiteral("調べています… 999999999 状態 (99999 ﾃｨｯｸ先まで), 999.9 秒");
        QVERIFY(window->text()->fontMetrics().horizontalAdvance(widest) <= window->text()->contentsRect().width());
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
        // The first route found is on the map while the shortest is searched for.
        MapCanvas* map = e.windows->map()->Stage();
        QTRY_VERIFY_WITH_TIMEOUT(!map->route().empty(), 20000);
        QVERIFY(window->running());
        QVERIFY(window->text()->text().contains(QStringLiteral("最短のﾙｰﾄを調べています")));
        QVERIFY(AllTextShown(*window));
        const std::vector<QPoint> shown = map->route();
        QSignalSpy solved(window, &FormSolve::solved);
        window->cancelButton()->click();
        QVERIFY(solved.wait(10000));
        QVERIFY(!window->running());
        // The bar stays where the search stopped.
        QVERIFY(window->progressBar()->value() < window->progressBar()->maximum());
        QVERIFY(window->result());
        QCOMPARE(window->result()->result, solver::Result::Cleared);
        QVERIFY(!window->result()->fewest);
        QVERIFY(window->result()->cancelled);
        QVERIFY(window->text()->text().startsWith(QStringLiteral("ｸﾘｱできます。")));
        QVERIFY(window->text()->text().contains(QStringLiteral("最短のﾃｨｯｸ数はわかりません")));
        QCOMPARE(window->cancelButton()->text(), QStringLiteral("閉じる"));
        QCOMPARE(map->route(), shown);
        QCOMPARE(map->route().size(), window->result()->path.size());
        QVERIFY(window->playButton()->isEnabled());
        QTRY_VERIFY(AllTextShown(*window));
        QCOMPARE(SavedBytes(e.doc()), bytes);
        QVERIFY(!e.doc().dirty);
    }
};

QTEST_MAIN(SolveTest)
#include "solve_test.moc"

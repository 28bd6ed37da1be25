// The map window: strokes, marker drops, scroll bars and the minimum size.
#include "EditorFixture.h"
#include "TestMouse.h"

#include "editor/windows/FormMap.h"
#include "editor/windows/FormOption.h"
#include "editor/windows/FormToolBox.h"
#include "editor/windows/MarkerDrag.h"
#include "editor/windows/MapCanvas.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace plimo;
using namespace plimo::editor;
using namespace plimo::editor::testing;

// Each slot starts a fresh StartedEditor, so drops and strokes in one test do not carry into
// another.
class MapTest : public QObject {
    Q_OBJECT
private slots:
    void aStrokePaintsEveryCrossedCellAndSetsDirtyAtThePress();
    void otherButtonsErase();
    void pressingAMarkerNeverPaints();
    void startDrops_data();
    void startDrops();
    void bananaDropsFromTheToolBoxAndTheMapAreTheSameBanana();
    void scrollBarsFollowTheStageSize();
    void theWindowNeverGetsSmallerThanItsMinimum();
};

namespace {
// Reads the point (16, 4) inside a 32-pixel cell. Cell (3, 2), for example, is sampled at (112,
// 68).
QRgb CellPixel(MapCanvas* view, int column, int row) {
    return view->picture().pixel(column * 32 + 16, row * 32 + 4);
}
}  // namespace

void MapTest::aStrokePaintsEveryCrossedCellAndSetsDirtyAtThePress() {
    StartedEditor e;
    MapCanvas* view = e.windows->map()->Stage();
    // The selected part is sampled at the same offset as CellPixel, so a freshly painted cell must
    // match this colour.
    const QRgb block = e.windows->toolBox()->Part()->image().pixel(16, 4);  // tile 1 selected
    const QRgb open = CellPixel(view, 2, 3);
    QVERIFY(block != open);

    Press(view, {2 * 32 + 5, 3 * 32 + 5}, Qt::LeftButton);
    QVERIFY(e.doc().dirty);
    // Resetting dirty after the press lets the check below show that the moves and the release
    // never set it again.
    e.doc().dirty = false;
    MoveHolding(view, {3 * 32 + 5, 3 * 32 + 9}, Qt::LeftButton);
    MoveHolding(view, {4 * 32 + 5, 3 * 32 + 9}, Qt::LeftButton);
    MoveHolding(view, {-20, 3 * 32 + 9}, Qt::LeftButton);  // outside: nothing
    MoveHolding(view, {5 * 32 + 1, 3 * 32 + 9}, Qt::LeftButton);  // back in without a press
    Release(view, {5 * 32 + 1, 3 * 32 + 9}, Qt::LeftButton);
    MoveHolding(view, {6 * 32 + 1, 3 * 32 + 9}, Qt::LeftButton);  // after the release: nothing

    // The stroke covers cells 2–5. The point at x = −20 lies outside the canvas, and the move
    // after the release paints nothing, so cell 6 stays open.
    QVERIFY(!e.doc().dirty);
    for (int c = 2; c <= 5; ++c) {
        QCOMPARE(e.doc().current().cells.at(c, 3), 1);
        QCOMPARE(CellPixel(view, c, 3), block);
    }
    QCOMPARE(e.doc().current().cells.at(6, 3), 0);
    QCOMPARE(CellPixel(view, 6, 3), open);
}

void MapTest::otherButtonsErase() {
    StartedEditor e;
    MapCanvas* view = e.windows->map()->Stage();
    const QRgb open = CellPixel(view, 2, 2);
    Press(view, {2 * 32 + 5, 2 * 32 + 5}, Qt::LeftButton);
    MoveHolding(view, {3 * 32 + 5, 2 * 32 + 5}, Qt::LeftButton);
    Release(view, {3 * 32 + 5, 2 * 32 + 5}, Qt::LeftButton);
    Press(view, {2 * 32 + 5, 2 * 32 + 5}, Qt::RightButton);
    // The move carries both buttons, yet the stroke still erases, so the pressed button decides
    // what the stroke does.
    MoveHolding(view, {3 * 32 + 5, 2 * 32 + 5}, Qt::LeftButton | Qt::RightButton);
    Release(view, {3 * 32 + 5, 2 * 32 + 5}, Qt::RightButton);
    QCOMPARE(e.doc().current().cells.at(2, 2), 0);
    QCOMPARE(e.doc().current().cells.at(3, 2), 0);
    QCOMPARE(CellPixel(view, 3, 2), open);
}

void MapTest::pressingAMarkerNeverPaints() {
    StartedEditor e;
    MapCanvas* view = e.windows->map()->Stage();
    // Pixel (40, 40) lies in cell (1, 1), where the markers sit, so the press leaves the cell at 0
    // and the document clean.
    Press(view, {40, 40}, Qt::RightButton);  // the start and banana markers lie on (1, 1)
    Release(view, {40, 40}, Qt::RightButton);
    QCOMPARE(e.doc().current().cells.at(1, 1), 0);
    QVERIFY(!e.doc().dirty);
}

// On the default stage, column 0, row 0 and column 7 (x = 225) are refused with a message, while
// row 7 (y = 255) is accepted. After a refusal the start label keeps "1 , 1".
void MapTest::startDrops_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("label");
    QTest::newRow("column 0") << QPoint(10, 100) << false << "スタート位置 1 , 1";
    QTest::newRow("row 0") << QPoint(100, 10) << false << "スタート位置 1 , 1";
    QTest::newRow("column maxX") << QPoint(7 * 32 + 1, 100) << false << "スタート位置 1 , 1";
    QTest::newRow("cell (3, 5)") << QPoint(3 * 32 + 7, 5 * 32 + 7) << true << "スタート位置 3 , 5";
    QTest::newRow("row maxY") << QPoint(6 * 32, 7 * 32 + 31) << true << "スタート位置 6 , 7";
}

void MapTest::startDrops() {
    QFETCH(QPoint, point);
    QFETCH(bool, accepted);
    QFETCH(QString, label);
    StartedEditor e;
    MapCanvas* view = e.windows->map()->Stage();
    QVERIFY(Drop(view, point, MarkerMimeData({mod1::Marker::Kind::Start, 0})));
    QCOMPARE(e.dialogs.messages, accepted ? QStringList() : QStringList{QStringLiteral("そこはダメです。")});
    QCOMPARE(e.doc().dirty, accepted);
    QCOMPARE(e.windows->option()->Label3()->text(), label);
    // A drop point rounds down to its cell's corner: (103, 167) becomes (96, 160). A refused drop
    // leaves the marker at (32, 32), which is cell (1, 1).
    const QPoint corner(point.x() / 32 * 32, point.y() / 32 * 32);
    QCOMPARE(view->startMarkerPos(), accepted ? corner : QPoint(32, 32));
}

void MapTest::bananaDropsFromTheToolBoxAndTheMapAreTheSameBanana() {
    StartedEditor e;
    MapCanvas* view = e.windows->map()->Stage();
    // With this size the tool box shows banana slot 2 but not slot 3. Slot 2 in the tool box and
    // on the map is the document's banana(3).
    e.windows->editor().AcceptStageSize({20, 8, 3});
    QVERIFY(e.windows->toolBox()->Banana(2)->isVisibleTo(e.windows->toolBox()));
    QVERIFY(!e.windows->toolBox()->Banana(3)->isVisibleTo(e.windows->toolBox()));
    QVERIFY(view->bananaMarkerShown(2));
    QCOMPARE(view->bananaMarkerPos(2), QPoint(0, 0));  // slots of an empty stage lie at (0, 0)

    // The drop at (323, 131) lands in cell (10, 4), and the marker moves to that cell's corner at
    // (320, 128).
    QVERIFY(Drop(view, {10 * 32 + 3, 4 * 32 + 3}, MarkerMimeData({mod1::Marker::Kind::Banana, 2})));
    QCOMPARE(e.doc().current().banana(3).X, 10);
    QCOMPARE(e.doc().current().banana(3).Y, 4);
    QCOMPARE(view->bananaMarkerPos(2), QPoint(320, 128));

    // Dropped on the start marker, a banana lands in the start cell.
    QVERIFY(Drop(view, {32 + 31, 32 + 31}, MarkerMimeData({mod1::Marker::Kind::Banana, 2})));
    // Point (63, 63) is the last pixel of cell (1, 1), so the banana lands in cell (1, 1).
    QCOMPARE(e.doc().current().banana(3).X, 1);
    QCOMPARE(e.doc().current().banana(3).Y, 1);

    e.doc().dirty = false;
    auto* other = new QMimeData;
    other->setText(QStringLiteral("not a marker"));
    // Mime data without a marker is refused: Drop returns false and the document stays clean.
    QVERIFY(!Drop(view, {100, 100}, other));
    QVERIFY(!e.doc().dirty);
}

void MapTest::scrollBarsFollowTheStageSize() {
    StartedEditor e;
    FormMap* map = e.windows->map();
    // The default stage fits in the window, so both bars start disabled.
    QVERIFY(!map->HS()->isEnabled());
    QVERIFY(!map->VS()->isEnabled());
    const int bw = map->VS()->width(), bh = map->HS()->height();
    // The numbers 364 and 285 assume 17-pixel bars; correcting for the real bar sizes leaves
    // exactly 347 by 268 pixels of stage. A 40-cell side is 1280 pixels, giving maxima of 933 and
    // 1012.
    map->resize(364 + bw - 17, 285 + bh - 17);  // 347 by 268 of stage visible
    e.windows->editor().AcceptStageSize({40, 40, 1});
    QVERIFY(map->HS()->isEnabled());
    QVERIFY(map->VS()->isEnabled());
    QCOMPARE(map->HS()->maximum(), 40 * 32 - 347);
    QCOMPARE(map->VS()->maximum(), 40 * 32 - 268);

    map->HS()->setValue(100);
    map->VS()->setValue(64);
    // The stage is moved opposite to the bar values.
    QCOMPARE(map->Stage()->pos(), QPoint(-100, -64));
    map->resize(map->width() + 50, map->height());  // a resize scrolls back to the corner
    QCOMPARE(map->Stage()->pos(), QPoint(0, 0));
    // The bars run along the bottom and right edges, and each stops short of the other's
    // thickness, leaving the corner free.
    QCOMPARE(map->HS()->geometry(), QRect(0, map->height() - bh, map->width() - bw, bh));
    QCOMPARE(map->VS()->geometry(), QRect(map->width() - bw, 0, bw, map->height() - bh));
}

void MapTest::theWindowNeverGetsSmallerThanItsMinimum() {
    StartedEditor e;
    FormMap* map = e.windows->map();
    const QSize minimum(347 + map->VS()->width(), 268 + map->HS()->height());
    QCOMPARE(map->size(), minimum);
    // The width of 500 is accepted, but the height of 100 is raised back to the minimum.
    map->resize(500, 100);
    QCOMPARE(map->size(), QSize(500, minimum.height()));
}

// QTEST_MAIN runs the slots in declaration order, and the .moc include supplies the meta-object
// code.
QTEST_MAIN(MapTest)
#include "map_test.moc"

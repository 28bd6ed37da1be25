// The map window's zoom, its cell grid and the fills.
#include "EditorFixture.h"
#include "TestMouse.h"

#include "editor/windows/FormMain.h"
#include "editor/windows/FormMap.h"
#include "editor/windows/FormToolBox.h"
#include "editor/windows/MarkerDrag.h"
#include "editor/windows/MapCanvas.h"

#include <QAction>
#include <QScrollBar>
#include <QSettings>
#include <QWheelEvent>
#include <QtTest>

using namespace plimo;
using namespace plimo::editor;
using namespace plimo::editor::testing;

class MapZoomTest : public QObject {
    Q_OBJECT
private slots:
    void paintingHitsTheCellUnderThePointer_data();
    void paintingHitsTheCellUnderThePointer();
    void keysAndTheWheelStepTheZoom();
    void shiftDragFillsARectangle();
    void ctrlClickFloodsTheArea();
    void theGridIsRemembered();
};

namespace {
QRgb CellPixel(MapCanvas* view, int column, int row) {
    return view->picture().pixel(column * 32 + 16, row * 32 + 4);
}
}  // namespace

// Both rows use the same 20-by-20 stage: 50 % gives 16-pixel cells and 300 % gives 96-pixel cells.
void MapZoomTest::paintingHitsTheCellUnderThePointer_data() {
    QTest::addColumn<int>("percent");
    QTest::newRow("50 %") << 50;
    QTest::newRow("300 %") << 300;
}

void MapZoomTest::paintingHitsTheCellUnderThePointer() {
    QFETCH(int, percent);
    StartedEditor e;
    FormMap* map = e.windows->map();
    MapCanvas* view = map->Stage();
    e.windows->editor().AcceptStageSize({20, 20, 2});
    map->SetZoom(percent);
    // The cell side in canvas pixels is 32 × 50 / 100 = 16 and 32 × 300 / 100 = 96.
    const int side = 32 * percent / 100;
    QCOMPARE(view->size(), QSize(20 * side, 20 * side));
    // The horizontal bar is enabled only when the 20 cells are wider than the space beside the
    // vertical bar.
    QCOMPARE(map->HS()->isEnabled(), 20 * side > map->width() - map->VS()->width());
    // One page step scrolls by exactly one zoomed cell.
    QCOMPARE(map->HS()->pageStep(), side);

    // A stroke from the last pixel of cell (1, 3) to the first of (3, 3)
    // (the cell between on its line), and on to the cell's last pixel.
    const QRgb open = CellPixel(view, 4, 3);
    // The stroke starts on the last pixel of cell (1, 3) and jumps to the first pixel of (3, 3),
    // so cell 2 must be painted by the line between them. It ends on the last pixel of row 3, so
    // cell (3, 4) stays 0.
    Press(view, {2 * side - 1, 3 * side + 1}, Qt::LeftButton);
    MoveHolding(view, {3 * side, 3 * side + side - 1}, Qt::LeftButton);
    MoveHolding(view, {3 * side + side - 1, 4 * side - 1}, Qt::LeftButton);
    Release(view, {3 * side + side - 1, 4 * side - 1}, Qt::LeftButton);
    for (int c = 0; c <= 4; ++c) QCOMPARE(e.doc().current().cells.at(c, 3), c >= 1 && c <= 3 ? 1 : 0);
    QCOMPARE(e.doc().current().cells.at(3, 4), 0);
    QVERIFY(CellPixel(view, 3, 3) != open);
    QVERIFY(CellPixel(view, 2, 3) != open);
    QCOMPARE(CellPixel(view, 4, 3), open);

    // A banana dropped at the zoom lands in the cell under the pointer.
    QVERIFY(Drop(view, {10 * side + 1, 4 * side + side - 1}, MarkerMimeData({mod1::Marker::Kind::Banana, 1})));
    QCOMPARE(e.doc().current().banana(2).X, 10);
    QCOMPARE(e.doc().current().banana(2).Y, 4);

    // Scrolled, the bar moves the zoomed picture.
    if (map->VS()->isEnabled()) {
        map->VS()->setValue(side);
        QCOMPARE(view->pos().y(), -side);
    }
}

void MapZoomTest::keysAndTheWheelStepTheZoom() {
    StartedEditor e;
    FormMap* map = e.windows->map();
    map->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(map));
    // From 100, Ctrl+plus gives 200, two Ctrl+minus presses give 75, and Ctrl+0 returns to 100.
    QTest::keyClick(map, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(map->Zoom(), 200);
    QTest::keyClick(map, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(map, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(map->Zoom(), 75);
    QTest::keyClick(map, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(map->Zoom(), 100);
    // After six ZoomOut calls from 100, the zoom reads 25.
    for (int i = 0; i < 6; ++i) map->ZoomOut();
    QCOMPARE(map->Zoom(), 25);

    // Ctrl+wheel over the stage keeps the cell under the pointer in place.
    map->SetZoom(100);
    e.windows->editor().AcceptStageSize({40, 40, 1});
    const QPoint pointer(5 * 32 + 16, 4 * 32 + 16);  // the middle of cell (5, 4)
    // The lambda builds a Ctrl wheel event at the pointer with a vertical angle delta and sends it
    // straight to the map. A delta of 120 is one wheel notch in Qt.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(pointer), QPointF(map->mapToGlobal(pointer)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map, &event);
    };
    wheel(120);
    QCOMPARE(map->Zoom(), 200);
    // PicturePoint maps a canvas point back to unzoomed picture pixels. After zooming to 200, the
    // pointer is still over (176, 144), the middle of cell (5, 4).
    const QPoint under = map->Stage()->PicturePoint(map->Stage()->mapFrom(map, pointer));
    QCOMPARE(under, QPoint(5 * 32 + 16, 4 * 32 + 16));
    wheel(-120);
    wheel(-120);
    QCOMPARE(map->Zoom(), 75);
    // A fine wheel zooms once its turns add up to a notch.
    for (int i = 0; i < 3; ++i) wheel(30);
    QCOMPARE(map->Zoom(), 75);
    wheel(30);
    QCOMPARE(map->Zoom(), 100);
}

void MapZoomTest::shiftDragFillsARectangle() {
    StartedEditor e;
    MapCanvas* view = e.windows->map()->Stage();
    const QRgb block = e.windows->toolBox()->Part()->image().pixel(16, 4);
    // The rectangle spans from the press cell (3, 2) to the release cell (6, 5), and moves only
    // preview it.
    Press(view, {3 * 32 + 5, 2 * 32 + 5}, Qt::LeftButton, Qt::ShiftModifier);
    MoveHolding(view, {4 * 32, 3 * 32}, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(e.doc().current().cells.at(3, 2), 0);  // nothing before the release
    MoveHolding(view, {6 * 32, 5 * 32}, Qt::LeftButton, Qt::ShiftModifier);
    Release(view, {6 * 32 + 2, 5 * 32 + 2}, Qt::LeftButton, Qt::ShiftModifier);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const bool inside = c >= 3 && c <= 6 && r >= 2 && r <= 5;
            QCOMPARE(e.doc().current().cells.at(c, r), inside ? 1 : 0);
            if (inside) QCOMPARE(CellPixel(view, c, r), block);
        }
    }
    // The whole rectangle is one step, named for the rectangle fill.
    QCOMPARE(e.windows->main()->mnuUndo()->text(), QStringLiteral("元に戻す(&U): 矩形塗りつぶし"));

    // The right button erases; a press on a marker's cell fills too.
    Press(view, {32 + 5, 32 + 5}, Qt::RightButton, Qt::ShiftModifier);
    // The press at (37, 37) lies in cell (1, 1) and the release in (4, 3), so columns 1–4 of rows
    // 1–3 are erased while (5, 3) keeps tile 1. Two steps in all, so one undo restores (4, 3).
    Release(view, {4 * 32 + 5, 3 * 32 + 5}, Qt::RightButton, Qt::ShiftModifier);
    QCOMPARE(e.doc().current().cells.at(4, 3), 0);
    QCOMPARE(e.doc().current().cells.at(5, 3), 1);
    QCOMPARE(e.doc().history.Count(), 2u);
    e.windows->main()->mnuUndo()->trigger();
    QCOMPARE(e.doc().current().cells.at(4, 3), 1);
}

void MapZoomTest::ctrlClickFloodsTheArea() {
    StartedEditor e;
    MapCanvas* view = e.windows->map()->Stage();
    mod1::Editor& editor = e.windows->editor();
    // A wall across column 3.
    editor.PressOnStage(3 * 32 + 1, 0, mod1::MouseButton::Left, mod1::PressKind::Rectangle);
    editor.ReleaseOnStage(3 * 32 + 1, 7 * 32 + 1);
    editor.PressOnPalette(2, mod1::MouseButton::Left);
    const QImage spikes = e.windows->toolBox()->Part()->image();

    // Over the start marker: a fill, not a drag.
    Press(view, {32 + 5, 32 + 5}, Qt::LeftButton, Qt::ControlModifier);
    Release(view, {32 + 5, 32 + 5}, Qt::LeftButton, Qt::ControlModifier);
    for (int r = 0; r < 8; ++r) {
        // The flood fills every cell left of the wall with tile 2, leaves the wall at 1 and stops
        // there, so the cells on the right stay 0.
        for (int c = 0; c < 8; ++c) QCOMPARE(e.doc().current().cells.at(c, r), c < 3 ? 2 : c == 3 ? 1 : 0);
    }
    // Cell (0, 7) is drawn with the image of the selected part.
    QCOMPARE(view->picture().copy(0, 7 * 32, 32, 32), spikes);
    QCOMPARE(e.windows->main()->mnuUndo()->text(), QStringLiteral("元に戻す(&U): 塗りつぶし"));
    // startX still being 1 shows the Ctrl press on the marker did not drag it.
    QCOMPARE(e.doc().current().startX, 1);
}

// The grid choice outlives each StartedEditor through the INI settings in user scope. The first
// editor turns the grid on, the second starts with it on and turns it off, and the stored value is
// then read as false.
void MapZoomTest::theGridIsRemembered() {
    {
        StartedEditor e;
        QVERIFY(!e.windows->map()->Stage()->gridShown());
        e.windows->main()->mnuGrid()->trigger();
        QVERIFY(e.windows->map()->Stage()->gridShown());
    }
    {
        StartedEditor e;
        QVERIFY(e.windows->main()->mnuGrid()->isChecked());
        QVERIFY(e.windows->map()->Stage()->gridShown());
        e.windows->main()->mnuGrid()->trigger();
    }
    QString file;
    {
        QSettings stored(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("plimo"), QStringLiteral("plimoMaker"));
        QCOMPARE(stored.value(QStringLiteral("Map/Grid")).toBool(), false);
        QVERIFY(stored.fileName().endsWith(QStringLiteral("plimo/plimoMaker.ini")));
        file = stored.fileName();
    }

    // A named pipe in the file's place is never waited on nor replaced.
    const QByteArray path = QFile::encodeName(file);
    // The settings file is replaced by a FIFO with mode 0600. A new editor then starts with the
    // grid unchecked, and turning it on still works. The path remains a FIFO afterwards and is
    // removed at the end.
    QFile::remove(file);
    QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    {
        StartedEditor e;
        QVERIFY(!e.windows->main()->mnuGrid()->isChecked());
        e.windows->main()->mnuGrid()->trigger();
        QVERIFY(e.windows->map()->Stage()->gridShown());
    }
    struct stat info {};
    QCOMPARE(::stat(path.constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
    QFile::remove(file);
}

QTEST_MAIN(MapZoomTest)
#include "map_zoom_test.moc"

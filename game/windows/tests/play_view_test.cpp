// The play view: tiles copied into the stage picture, and the bananas and the
// character drawn inside it over the background colour.
#include "game/view/PlayView.h"
#include "game/view/Zoom.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;

namespace {

// Three 32x32 tiles: red, green, blue.
QImage ThreeTiles() {
    // Tile n occupies columns 32n to 32n+31 of this picture: 0 is red, 1 green, 2 blue.
    QImage tiles(96, 32, QImage::Format_RGB32);
    tiles.fill(Qt::red);
    QPainter painter(&tiles);
    painter.fillRect(32, 0, 32, 32, Qt::green);
    painter.fillRect(64, 0, 32, 32, Qt::blue);
    return tiles;
}

QPixmap Square(const QColor& colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return pixmap;
}

}  // namespace

class PlayViewTest : public QObject {
    Q_OBJECT

private slots:
    // Tile numbers outside 0 to 2, whether past the picture or negative, are expected to leave a
    // black cell.
    void copiesTilesByNumber_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("tile 0") << 0 << QColor(Qt::red);
        QTest::newRow("tile 2") << 2 << QColor(Qt::blue);
        QTest::newRow("beyond the picture") << 5 << QColor(Qt::black);
        QTest::newRow("negative") << -1 << QColor(Qt::black);
    }
    void copiesTilesByNumber() {
        QFETCH(int, tile);
        QFETCH(QColor, colour);
        PlayView view;
        view.SetTilePicture(ThreeTiles());
        view.SizeStage(96, 64);
        // Tile 1 (green) is copied first, so the black rows show that an invalid number blanks the
        // cell rather than leaving the earlier tile.
        view.CopyTile(1, 32, 32);
        view.CopyTile(tile, 32, 32);
        // The cell covers 32 to 63 both ways, so (31, 32) and (64, 32) are its neighbours just
        // outside it.
        QCOMPARE(view.StageImage().pixelColor(32, 32), colour);
        QCOMPARE(view.StageImage().pixelColor(63, 63), colour);
        QCOMPARE(view.StageImage().pixelColor(31, 32), QColor(Qt::black));  // untouched
        QCOMPARE(view.StageImage().pixelColor(64, 32), QColor(Qt::black));
    }

    void halfATileAtTheEdges() {
        PlayView view;
        // Cut at width 80, the picture holds only columns 64 to 79 of tile 2, which is 16 pixels.
        QImage narrow = ThreeTiles().copy(0, 0, 80, 32);  // tile 2 only half there
        view.SetTilePicture(narrow);
        view.SizeStage(48, 48);
        view.CopyTile(2, 16, 16);  // half outside the stage picture too
        // Only 16 columns can be copied, so blue fills x 16 to 31 and y 16 to 47, and x 32 stays
        // black.
        QCOMPARE(view.StageImage().pixelColor(16, 16), QColor(Qt::blue));
        QCOMPARE(view.StageImage().pixelColor(31, 47), QColor(Qt::blue));
        QCOMPARE(view.StageImage().pixelColor(32, 16), QColor(Qt::black));
    }

    void unreadableBitmapKeepsTheTilePicture() {
        QTemporaryDir dir;
        const QString bad = dir.filePath("bad.bmp");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BM not really a bitmap");
        file.close();
        PlayView view;
        view.SetTilePicture(ThreeTiles());
        // A file with a bitmap header but no readable image fails, and so does a missing file.
        // Tile 1 still reads green afterwards, so the previous picture is kept.
        QVERIFY(!view.LoadTilePicture(bad));
        QVERIFY(!view.LoadTilePicture(dir.filePath("missing.bmp")));
        view.SizeStage(32, 32);
        view.CopyTile(1, 0, 0);
        QCOMPARE(view.StageImage().pixelColor(0, 0), QColor(Qt::green));

        const QString good = dir.filePath("good.bmp");
        QImage blue(32, 32, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(good, "BMP"));
        // A readable bitmap replaces the tiles, so tile 0 is now blue.
        QVERIFY(view.LoadTilePicture(good));
        view.CopyTile(0, 0, 0);
        QCOMPARE(view.StageImage().pixelColor(0, 0), QColor(Qt::blue));
    }

    void paintsStageBananasAndCharacterClippedToTheStage() {
        PlayView view;
        view.resize(200, 100);
        view.SetBackColour(Qt::darkCyan);
        view.SetTilePicture(ThreeTiles());
        view.SizeStage(64, 64);
        for (int x : {0, 32})
            for (int y : {0, 32}) view.CopyTile(0, x, y);
        // Bananas and the character are placed in stage coordinates. With the stage at (10, 20),
        // banana 1 at (0, 0) lands at (10, 20) in the view, and the character at (48, 40) lands at
        // (58, 60).
        view.MoveStage(10, 20);
        view.SetFoodPicture(Square(Qt::yellow));
        view.MoveFood(1, 0, 0);
        view.SetFoodVisible(1, true);
        view.MoveFood(2, 32, 0);  // hidden
        view.SetCharacterPicture(Square(Qt::magenta));
        // The character covers stage x 48 to 79 but the stage ends at 64, which is view x 74. So
        // view x 76 shows the background.
        view.MoveCharacter(48, 40);  // half beyond the stage picture

        const QImage shot = view.grab().toImage();
        QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::darkCyan));    // around the stage
        QCOMPARE(shot.pixelColor(10, 20), QColor(Qt::yellow));    // banana 1
        QCOMPARE(shot.pixelColor(42, 20), QColor(Qt::red));       // banana 2 hidden
        QCOMPARE(shot.pixelColor(58, 60), QColor(Qt::magenta));   // the character
        QCOMPARE(shot.pixelColor(74 + 2, 60), QColor(Qt::darkCyan));  // cut at the stage's edge

        view.SetStageVisible(false);
        // Hiding the stage hides the character drawn inside it as well.
        QCOMPARE(view.grab().toImage().pixelColor(58, 60), QColor(Qt::darkCyan));
    }

    void doubleClickOnTheCharacterOnly() {
        PlayView view;
        view.resize(200, 100);
        view.SizeStage(128, 64);
        view.MoveStage(10, 10);
        view.MoveCharacter(32, 0);
        int clicks = 0;
        connect(&view, &PlayView::CharacterDoubleClicked, [&] { ++clicks; });
        // Click (47, 15) minus the stage's (10, 10) is stage (37, 5), inside the character at (32,
        // 0). The second click is stage (5, 5), left of it, and does not count.
        QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(10 + 32 + 5, 10 + 5));
        QCOMPARE(clicks, 1);
        QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(10 + 5, 10 + 5));
        QCOMPARE(clicks, 1);
    }

    // A scene with every kind of thing, in a view of the play area's size
    // at `zoom` (centred in `size` when given).
    static QImage Scene(int zoom, QSize size = {}) {
        PlayView view;
        const QSize area(kPlayAreaWidth, kPlayAreaHeight);
        // Without a size, the view is exactly the play area times zoom.
        view.resize(size.isValid() ? size : area * zoom);
        view.SetPlayArea(area, zoom);
        view.SetBackColour(Qt::darkCyan);
        view.SetTilePicture(ThreeTiles());
        view.SizeStage(160, 96);
        for (int x = 0; x < 160; x += 32)
            for (int y = 0; y < 96; y += 32) view.CopyTile((x + y) / 32 % 3, x, y);
        view.MoveStage(-13, 150);  // cut by the play area's left and bottom edges
        QPixmap banana(32, 32);
        banana.fill(Qt::transparent);
        // The temporary painter ends with the statement, so the drawing is finished before the
        // pixmap is used.
        QPainter(&banana).fillRect(5, 7, 9, 3, Qt::yellow);
        view.SetFoodPicture(banana);
        view.MoveFood(1, 40, 8);
        view.SetFoodVisible(1, true);
        QPixmap mine(32, 32);
        mine.fill(Qt::transparent);
        QPainter(&mine).fillRect(3, 1, 5, 30, Qt::magenta);
        view.SetCharacterPicture(mine);
        view.MoveCharacter(140, 70);
        // Converting to RGB32 makes the scaled and unscaled pictures comparable with operator==.
        return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    void zoomedViewIsThePixelDoubledPicture() {
        const QImage one = Scene(1);
        QCOMPARE(one.size(), QSize(kPlayAreaWidth, kPlayAreaHeight));
        for (int zoom : {2, 3}) {
            const QImage zoomed = Scene(zoom);
            // FastTransformation repeats each pixel without smoothing, so the zoomed view must
            // equal the 1x picture with each pixel repeated zoom by zoom.
            QCOMPARE(zoomed, one.scaled(one.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
        // Full screen: the same picture in the middle, the rest the background.
        const QImage full = Scene(2, QSize(800, 600));
        // Scene(2) is 682 by 448, which makes the play area 341 by 224. Centred in 800 by 600 it
        // starts at (59, 76).
        const QRect middle((800 - 682) / 2, (600 - 448) / 2, 682, 448);
        QCOMPARE(full.copy(middle), Scene(2));
        // The pixels just left of and just below the middle, (58, 300) and (400, 524), must be
        // background.
        QCOMPARE(full.pixelColor(middle.left() - 1, 300), QColor(Qt::darkCyan));
        QCOMPARE(full.pixelColor(400, middle.bottom() + 1), QColor(Qt::darkCyan));
    }

    // fullScreen is the largest multiple whose picture fits the screen. At 1024x768, 3x is 1023 by
    // 672 and 4x is 1364 wide, so 3. At 640x480, 2x is already 682 wide, so 1.
    void automaticMultipleBySize_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("automatic");
        QTest::addColumn<int>("fullScreen");
        QTest::newRow("1024x768") << QSize(1024, 768) << 1 << 3;
        QTest::newRow("1280x1024") << QSize(1280, 1024) << 1 << 3;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 2 << 4;
        QTest::newRow("2560x1440") << QSize(2560, 1440) << 3 << 6;
        QTest::newRow("640x480") << QSize(640, 480) << 1 << 1;
    }
    void automaticMultipleBySize() {
        QFETCH(QSize, screen);
        QFETCH(int, automatic);
        QFETCH(int, fullScreen);
        // A desktop panel of 32 pixels and a menu bar of 24.
        QCOMPARE(AutoZoom(screen.width(), screen.height() - 32, 0, 24), automatic);
        QCOMPARE(FullScreenZoom(screen.width(), screen.height()), fullScreen);
    }

    // The player's size, lowered to the largest multiple whose window (a
    // frame of 2 by 24 and a menu bar of 22) fits the available area.
    void chosenMultipleIsLoweredToFit_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("zoom");
        QTest::newRow("auto 1920x1080") << QSize(1920, 1080) << 0 << 2;
        QTest::newRow("auto 1024x768") << QSize(1024, 768) << 0 << 1;
        QTest::newRow("4x 1920x1080") << QSize(1920, 1080) << 4 << 4;
        QTest::newRow("4x 1920x900") << QSize(1920, 900) << 4 << 3;
        QTest::newRow("3x 1024x768") << QSize(1024, 768) << 3 << 2;
        QTest::newRow("2x 640x480") << QSize(640, 480) << 2 << 1;
        QTest::newRow("out of range") << QSize(1920, 1080) << 9 << 4;
    }
    void chosenMultipleIsLoweredToFit() {
        QFETCH(QSize, available);
        QFETCH(int, setting);
        QFETCH(int, zoom);
        QCOMPARE(WindowZoom(setting, available.width(), available.height(), WindowChrome{2, 24, 22}), zoom);
    }

    void doubleClickCountsInPlayAreaPixels() {
        PlayView view;
        // The view is 100 pixels wider than the 2x play area, so the play area is centred with 50
        // pixels on each side.
        view.resize(kPlayAreaWidth * 2 + 100, kPlayAreaHeight * 2);  // 50 pixels each side
        view.SetPlayArea(QSize(kPlayAreaWidth, kPlayAreaHeight), 2);
        view.SizeStage(128, 64);
        view.MoveCharacter(32, 0);
        int clicks = 0;
        connect(&view, &PlayView::CharacterDoubleClicked, [&] { ++clicks; });
        // (50 + 80, 20) is play-area (40, 10), inside the character at (32, 0). The second click
        // is play-area (20, 5), which misses it at 2x.
        QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(50 + 2 * 40, 2 * 10));
        QCOMPARE(clicks, 1);
        QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(50 + 40, 10));  // at 1x it would be
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(PlayViewTest)
#include "play_view_test.moc"

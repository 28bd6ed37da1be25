// The play view: tiles copied into the stage picture, and the bananas and the
// character drawn inside it over the background colour.
#include "game/windows/PlayView.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;

namespace {

// Three 32x32 tiles: red, green, blue.
QImage ThreeTiles() {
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
        view.CopyTile(1, 32, 32);
        view.CopyTile(tile, 32, 32);
        QCOMPARE(view.StageImage().pixelColor(32, 32), colour);
        QCOMPARE(view.StageImage().pixelColor(63, 63), colour);
        QCOMPARE(view.StageImage().pixelColor(31, 32), QColor(Qt::black));  // untouched
        QCOMPARE(view.StageImage().pixelColor(64, 32), QColor(Qt::black));
    }

    void halfATileAtTheEdges() {
        PlayView view;
        QImage narrow = ThreeTiles().copy(0, 0, 80, 32);  // tile 2 only half there
        view.SetTilePicture(narrow);
        view.SizeStage(48, 48);
        view.CopyTile(2, 16, 16);  // half outside the stage picture too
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
        QVERIFY(!view.LoadTilePicture(bad));
        QVERIFY(!view.LoadTilePicture(dir.filePath("missing.bmp")));
        view.SizeStage(32, 32);
        view.CopyTile(1, 0, 0);
        QCOMPARE(view.StageImage().pixelColor(0, 0), QColor(Qt::green));

        const QString good = dir.filePath("good.bmp");
        QImage blue(32, 32, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(good, "BMP"));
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
        view.MoveStage(10, 20);
        view.SetFoodPicture(Square(Qt::yellow));
        view.MoveFood(1, 0, 0);
        view.SetFoodVisible(1, true);
        view.MoveFood(2, 32, 0);  // hidden
        view.SetCharacterPicture(Square(Qt::magenta));
        view.MoveCharacter(48, 40);  // half beyond the stage picture

        const QImage shot = view.grab().toImage();
        QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::darkCyan));    // around the stage
        QCOMPARE(shot.pixelColor(10, 20), QColor(Qt::yellow));    // banana 1
        QCOMPARE(shot.pixelColor(42, 20), QColor(Qt::red));       // banana 2 hidden
        QCOMPARE(shot.pixelColor(58, 60), QColor(Qt::magenta));   // the character
        QCOMPARE(shot.pixelColor(74 + 2, 60), QColor(Qt::darkCyan));  // cut at the stage's edge

        view.SetStageVisible(false);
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
        QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(10 + 32 + 5, 10 + 5));
        QCOMPARE(clicks, 1);
        QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(10 + 5, 10 + 5));
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(PlayViewTest)
#include "play_view_test.moc"

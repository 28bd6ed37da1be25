// The compiled-in artwork and help books, and the tile bitmaps the build
// writes into the stage folder.

#include "assets/Resources.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace plimo::assets;

namespace {

// A missing or undecodable path gives a null image, which most callers check with isNull before
// looking at sizes or pixels.
QImage Load(const QString& path) {
    QImageReader reader(path);
    return reader.read();
}

// Walks :/help at every depth and keeps only .html files; sorting makes the pages, and so the
// failure order, the same on every run.
QStringList HelpPages() {
    QStringList pages;
    QDirIterator it(QStringLiteral(":/help"), {QStringLiteral("*.html")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) pages << it.next();
    pages.sort();
    return pages;
}

// A file that cannot be opened reads as empty text, so the checks that follow fail on its missing
// content.
QString ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

// Each check is a Qt Test slot; a slot ending in _data fills a table whose rows the same-named
// slot then runs once each, reading the columns with QFETCH.
class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void spritesAre32By32WithTransparency_data();
    void spritesAre32By32WithTransparency();
    void groundedPosesTouchTheBottomRow_data();
    void groundedPosesTouchTheBottomRow();
    void tileBitmapsHaveTheirSizes_data();
    void tileBitmapsHaveTheirSizes();
    void builtInTilesLookAsDescribed();
    void iconsLoad_data();
    void iconsLoad();
    void helpBooksHaveContentsPages();
    void helpLinksPointToExistingPages();
    void stageFolderHoldsTheTileBitmaps_data();
    void stageFolderHoldsTheTileBitmaps();
    void converterRefusesUnreadableInputAndWritesNothing();
};

void AssetsTest::spritesAre32By32WithTransparency_data() {
    QTest::addColumn<QString>("stem");
    // One row per sprite stem, named after the stem, so a failing row names the sprite.
    for (const QString& stem : SpriteStems()) QTest::newRow(qPrintable(stem)) << stem;
}

void AssetsTest::spritesAre32By32WithTransparency() {
    QFETCH(QString, stem);
    const QImage image = Load(SpritePath(stem));
    QVERIFY2(!image.isNull(), qPrintable(SpritePath(stem)));
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.hasAlphaChannel());
    // The top-left pixel must have alpha 0, so the alpha channel is actually used and not only
    // present.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

// A standing character is drawn from the top of its cell, so its feet must
// reach the picture's last row to stand on the block below.
void AssetsTest::groundedPosesTouchTheBottomRow_data() {
    QTest::addColumn<QString>("stem");
    // These 16 of the 29 stems are checked; the jumping poses and Food are left out because they
    // need not reach the bottom row.
    for (const char* stem : {"Standing", "Wink", "Sitting", "WalkingL", "WalkingR", "RunningL0",
                             "RunningL1", "RunningL2", "RunningR0", "RunningR1", "RunningR2",
                             "Happy", "Dying", "Sleeping0", "Sleeping1", "StandingG"}) {
        QTest::newRow(stem) << QString::fromLatin1(stem);
    }
}

void AssetsTest::groundedPosesTouchTheBottomRow() {
    QFETCH(QString, stem);
    const QImage image = Load(SpritePath(stem));
    bool touches = false;
    // Any fully opaque pixel in row 31 passes. Row 31 assumes the 32-pixel height that the sprite
    // test checks. A null image has width 0, so the loop never runs and the check fails.
    for (int x = 0; x < image.width(); ++x) touches |= qAlpha(image.pixel(x, 31)) == 255;
    QVERIFY(touches);
}

void AssetsTest::tileBitmapsHaveTheirSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // 96 is three 32-pixel cells; 320 is ten.
    QTest::newRow("builtin") << "builtin" << QSize(96, 32);
    QTest::newRow("basic") << "basic" << QSize(320, 32);
    QTest::newRow("expert") << "expert" << QSize(320, 32);
    QTest::newRow("nonoil") << "nonoil" << QSize(320, 32);
}

void AssetsTest::tileBitmapsHaveTheirSizes() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage image = Load(TilePath(name));
    QVERIFY2(!image.isNull(), qPrintable(TilePath(name)));
    QCOMPARE(image.size(), size);
    // Unlike the sprites, tiles must carry no alpha channel.
    QVERIFY(!image.hasAlphaChannel());
}

void AssetsTest::builtInTilesLookAsDescribed() {
    const QImage image = Load(TilePath(QStringLiteral("builtin")));
    // The first 32x32 cell must be entirely black; the probes below add 32 or 64 to x to reach the
    // second and third cells.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) QCOMPARE(image.pixel(x, y), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(32 + 4, 27), qRgb(255, 0, 0));      // red square
    QCOMPARE(image.pixel(32, 0), qRgb(255, 255, 255));       // white border
    QCOMPARE(image.pixel(32 + 15, 10), qRgb(255, 255, 255)); // exclamation mark
    QCOMPARE(image.pixel(64 + 16, 16), qRgb(255, 255, 0));   // middle of the cross
    QCOMPARE(image.pixel(64 + 16, 2), qRgb(0, 0, 0));        // black beside it
}

void AssetsTest::iconsLoad_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("side");
    QTest::newRow("plimo") << "plimo" << 48;
    QTest::newRow("plimoMaker") << "plimoMaker" << 48;
    // The five toolbar pictures are 16x16.
    for (const char* name : {"New", "Open", "Save", "HelpWhatsThis", "Help"})
        QTest::newRow(name) << QString::fromLatin1(name) << 16;
}

void AssetsTest::iconsLoad() {
    QFETCH(QString, name);
    QFETCH(int, side);
    const QImage image = Load(IconPath(name));
    QVERIFY2(!image.isNull(), qPrintable(IconPath(name)));
    QCOMPARE(image.size(), QSize(side, side));
}

void AssetsTest::helpBooksHaveContentsPages() {
    for (const char* book : {"plimo", "plimoMaker"}) {
        const QString text = ReadText(HelpIndexPath(QString::fromLatin1(book)));
        // The book name is the failure message, so the missing book is named.
        QVERIFY2(!text.isEmpty(), book);
        QVERIFY(text.contains(QStringLiteral("<title>")));
    }
}

void AssetsTest::helpLinksPointToExistingPages() {
    const QStringList pages = HelpPages();
    // More than two pages means the books hold pages beyond their two contents pages.
    QVERIFY(pages.size() > 2);
    // Group 1 is the target before any '#', so href="page.html#top" captures "page.html"; a
    // fragment-only link such as href="#top" captures an empty string and is skipped.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""));
    for (const QString& page : pages) {
        const QString text = ReadText(page);
        QVERIFY2(text.contains(QStringLiteral("<title>")), qPrintable(page));
        QVERIFY2(text.contains(QStringLiteral("name=\"keywords\"")), qPrintable(page));
        auto matches = href.globalMatch(text);
        while (matches.hasNext()) {
            const QString target = matches.next().captured(1);
            if (target.isEmpty()) continue;
            // Targets resolve against the linking page's folder, so a link to page.html from
            // :/help/plimo/index.html checks :/help/plimo/page.html.
            const QString resolved = QFileInfo(page).path() + QLatin1Char('/') + target;
            QVERIFY2(QFile::exists(resolved), qPrintable(page + QStringLiteral(" -> ") + target));
        }
    }
}

void AssetsTest::stageFolderHoldsTheTileBitmaps_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("source");
    QTest::newRow("basic.bmp") << "basic.bmp" << "basic";
    QTest::newRow("expert.bmp") << "expert.bmp" << "expert";
    // The stage file names differ from the tile names: plimo.sec must hold the nonoil tiles.
    QTest::newRow("plimo.sec") << "plimo.sec" << "nonoil";
}

void AssetsTest::stageFolderHoldsTheTileBitmaps() {
    QFETCH(QString, file);
    QFETCH(QString, source);
    // PLIMO_STAGE_DIR must be a string literal defined for the build, since it is joined to "/" at
    // compile time.
    const QString path = QStringLiteral(PLIMO_STAGE_DIR "/") + file;
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    // The file header takes 14 bytes and the info header's bit count sits at byte 28, so 30 bytes
    // reach it; only its low byte is compared.
    const QByteArray header = f.read(30);
    QVERIFY(header.startsWith("BM"));
    QCOMPARE(int(header[28]), 24);  // bits per pixel

    QImageReader reader(path, "bmp");
    // QImage equality also compares formats, so both images are converted to RGB32 before the
    // pixels are compared.
    const QImage bitmap = reader.read().convertToFormat(QImage::Format_RGB32);
    const QImage original = Load(TilePath(source)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(bitmap.size(), QSize(320, 32));
    QVERIFY(bitmap == original);
}

void AssetsTest::converterRefusesUnreadableInputAndWritesNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile bad(dir.filePath(QStringLiteral("bad.xpm")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("/* XPM */ not a picture");
    bad.close();

    // Two inputs: a file that has an XPM marker but no picture, and a path that does not exist.
    // Each must make the converter exit with 1, name the input on standard error and leave no
    // out.bmp.
    for (const QString& input : {bad.fileName(), dir.filePath(QStringLiteral("missing.xpm"))}) {
        const QString out = dir.filePath(QStringLiteral("out.bmp"));
        QProcess run;
        run.start(QStringLiteral(PLIMO_XPM2BMP), {input, out});
        // Waits up to 30 seconds; a hung converter fails here instead of blocking the suite.
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(run.readAllStandardError()).contains(input));
        QVERIFY(!QFile::exists(out));
    }
}

// AssetsTest is declared in this .cpp, so its moc output is included here for Q_OBJECT to link.
QTEST_MAIN(AssetsTest)
#include "AssetsTest.moc"

// The test-play window: one stage of a set written and read back as a saved
// file, played by the game's engine on a clock the test turns.
#include "ScratchStageFile.h"
#include "TestPlayWindow.h"
#include "game/view/Message.h"
#include "game/view/PlayView.h"
#include "playtest/TestPlay.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using plimo::EditorStageInfo;
using plimo::EditorStageSet;
using plimo::Message;
using plimo::MessageAnswer;
using plimo::MessageFace;
using plimo::kTileBlock;
using namespace plimo::playtest;

namespace {

constexpr std::int32_t kBack = 0x204080;

// Stage 1: 10 by 8 cells, a floor on row 6, the start at (3, 5) and its one
// banana beside it at (4, 5). Stage 2: the start on a hazard.
EditorStageSet OneBananaSet() {
    EditorStageSet set;
    set.count = 2;
    set.lives = 5;
    set.backColour = kBack;
    for (int n : {1, 2}) {
        EditorStageInfo& stage = set.stages[n];
        stage.title = n == 1 ? "ひとつ" : "危険";
        stage.maxX = 9;
        stage.maxY = 7;
        for (int x = 0; x <= 9; ++x) stage.cells.set(x, 6, kTileBlock);
        stage.startX = 3;
        stage.startY = 5;
        stage.bananaCount = 1;
        stage.banana(1) = {4, 5};
    }
    set.stages[2].cells.set(3, 5, 2);
    return set;
}

// Every file below the test's configuration folder.
QStringList ConfigurationFiles() {
    QStringList files;
    QDirIterator it(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
}

class Played {
public:
    Played(const EditorStageSet& set, int stage, std::int16_t lives = 5, const std::string& documentPath = {}) {
        std::string error;
        const auto path = WriteScratchStageFile(scratch.path().toStdString(), set, lives, documentPath, error);
        QVERIFY2(path.has_value(), error.c_str());
        window.SetClock([this] { return now; });
        window.Start(*path, stage, 1);
    }

    // Runs the clock in 10 ms steps until the play ends or `limit` ms pass.
    void RunUntilFinished(std::int64_t limit = 10000) {
        for (std::int64_t end = now + limit; !window.Finished() && now < end;) {
            now += 10;
            window.RunClock();
        }
    }

    QTemporaryDir scratch;
    std::int64_t now = 0;
    TestPlayWindow window{nullptr};
};

}  // namespace

class TestPlayTest : public QObject {
    Q_OBJECT

private slots:
    void clearingTheStageEndsWithItsTimeAndWritesNoSettings() {
        const QStringList before = ConfigurationFiles();
        const EditorStageSet set = OneBananaSet();
        Played play(set, 1);
        QVERIFY(!play.window.Finished());
        QVERIFY(play.window.isVisible());
        QCOMPARE(play.window.windowTitle(), QStringLiteral("ひとつ(残り5) - ﾃｽﾄﾌﾟﾚｲ"));
        QCOMPARE(play.window.View()->BackColour(), QColor(0x80, 0x40, 0x20));
        QCOMPARE(play.window.Engine().Body().Lives, 5);
        QCOMPARE(play.window.Engine().GravityLevel(), 2);
        QCOMPARE(play.window.Engine().TickInterval(), 50);

        QTest::keyPress(play.window.View(), Qt::Key_Right);
        play.RunUntilFinished();
        QVERIFY(play.window.Finished());
        const TestPlayResult outcome = play.window.Result();
        QCOMPARE(outcome.ending, Ending::Cleared);
        QVERIFY(outcome.milliseconds > 0 && outcome.milliseconds <= play.now);
        QCOMPARE(outcome.milliseconds % 50, 0);  // at a tick
        const std::int64_t tenths = (outcome.milliseconds + 50) / 100;
        QCOMPARE(QString::fromStdString(ResultText(outcome)),
                 QStringLiteral("クリア！ (%1.%2 秒)").arg(tenths / 10).arg(tenths % 10));
        QVERIFY(!play.window.isVisible());
        QCOMPARE(play.window.Engine().CurrentProgress().total, 1);  // counted in play, never kept
        QCOMPARE(ConfigurationFiles(), before);
    }

    // The last life lost ends it; a miss before shows the game's message and
    // plays the stage again.
    void losingAllLivesEndsInGameOver() {
        QStringList shown;
        Message::SetAutoAnswer([&shown](const QString& text, MessageFace) {
            shown << text;
            return std::optional<MessageAnswer>(MessageAnswer::Accepted);
        });
        for (std::int16_t lives : {1, 3}) {
            shown.clear();
            Played play(OneBananaSet(), 2, lives);
            QVERIFY(play.window.Finished());
            QCOMPARE(play.window.Result().ending, Ending::GameOver);
            QCOMPARE(ResultText(play.window.Result()), std::string("ゲームオーバー"));
            QCOMPARE(shown, QStringList(static_cast<qsizetype>(lives - 1), QStringLiteral("Miss!")));
        }
        Message::SetAutoAnswer({});
    }

    void escapeOrTheCloseBoxStops() {
        for (bool escape : {true, false}) {
            Played play(OneBananaSet(), 1);
            // The clock runs on, waking the window as a timer would.
            while (play.now < 1240) {
                play.now += 10;
                play.window.RunClock();
            }
            if (escape) {
                QTest::keyPress(play.window.View(), Qt::Key_Escape);
            } else {
                play.window.close();
            }
            QVERIFY(play.window.Finished());
            QCOMPARE(play.window.Result().ending, Ending::Stopped);
            QCOMPARE(ResultText(play.window.Result()), std::string("中断 (1.2 秒)"));
            QVERIFY(!play.window.isVisible());
        }
    }

    // Esc on the miss message ends the test-play too.
    void escapeOnAMissMessageStops() {
        bool pressed = false;
        QTimer::singleShot(50, [&pressed] {
            QWidget* message = QApplication::activeModalWidget();
            QVERIFY(message != nullptr);
            QCOMPARE(qobject_cast<Message*>(message)->Text(), QStringLiteral("Miss!"));
            pressed = true;
            QTest::keyClick(message, Qt::Key_Escape);
        });
        Played play(OneBananaSet(), 2, 3);
        QTRY_VERIFY(pressed);  // the message's answer is an event
        QVERIFY(play.window.Finished());
        QCOMPARE(play.window.Result().ending, Ending::Stopped);
        QCOMPARE(play.window.Engine().Body().Lives, 2);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The set's tile bitmap, named relative to the document's file, is the
    // one the stage is drawn with.
    void theSetsTileBitmapIsFoundBesideTheDocument() {
        QTemporaryDir documents;
        QImage tiles(96, 32, QImage::Format_RGB32);
        tiles.fill(Qt::black);
        for (int y = 0; y < 32; ++y)
            for (int x = 32; x < 64; ++x) tiles.setPixel(x, y, qRgb(0, 200, 0));
        QVERIFY(tiles.save(documents.filePath(QStringLiteral("green.bmp")), "BMP"));
        EditorStageSet set = OneBananaSet();
        set.bitmapPath = "green.bmp";
        Played play(set, 1, 5, documents.filePath(QStringLiteral("mine.stg")).toStdString());
        QCOMPARE(QColor(play.window.View()->StageImage().pixel(5 * 32 + 3, 6 * 32 + 3)), QColor(0, 200, 0));
        QCOMPARE(set.bitmapPath, std::string("green.bmp"));
    }

    void aSetTheWriterRefusesIsReported() {
        EditorStageSet set = OneBananaSet();
        set.stages[1].title = "\xF0\x9F\x8D\x8C";  // no Shift_JIS for it
        const TestPlayResult outcome = TestPlay(nullptr, set, 5, 1, {});
        QCOMPARE(outcome.ending, Ending::Failed);
        QVERIFY(ResultText(outcome).rfind("テストプレイできません。\n", 0) == 0);
        QVERIFY(!outcome.error.empty());
    }

    // The window is drawn at the size the game's window takes on this
    // 1920x1080 screen: its automatic size is 2x; a size the player chose
    // in the game is followed.
    void opensAtTheGamesWindowSize() {
        const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/plimo");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/preferences.ini");
        const std::pair<const char*, int> cases[] = {
            {nullptr, 2}, {"Zoom=0", 2}, {"Zoom=1", 1}, {"Zoom=3", 3}, {"Zoom=4", 4}};
        for (const auto& [line, zoom] : cases) {
            QFile::remove(path);
            if (line != nullptr) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(QByteArray("[Preferences]\n") + line + "\n");
            }
            Played play(OneBananaSet(), 1);
            QVERIFY2(play.window.View()->Zoom() == zoom, line);
            QCOMPARE(play.window.View()->size(), QSize(341, 224) * zoom);
            QVERIFY(play.window.View()->PlayRect() == play.window.View()->rect());
        }
        QFile::remove(path);
    }

    void secondsAreRoundedToTenths() {
        const std::pair<std::int64_t, const char*> cases[] = {
            {0, "クリア！ (0.0 秒)"}, {12345, "クリア！ (12.3 秒)"}, {12350, "クリア！ (12.4 秒)"},
            {950, "クリア！ (1.0 秒)"}};
        for (const auto& [ms, text] : cases) QCOMPARE(ResultText({Ending::Cleared, ms, {}}), std::string(text));
    }
};

// On a 1920x1080 screen of the offscreen platform.
int main(int argc, char** argv) {
    QTemporaryDir screens;
    const QString config = screens.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1080,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestPlayTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_play_test.moc"

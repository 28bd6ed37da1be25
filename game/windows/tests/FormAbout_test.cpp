// The version box: the pose table and the fast animations driven by a fixed
// random sequence, the window itself, and the system information box.
#include "game/windows/FormAbout.h"

#include "common/Misc.h"
#include "ui/Japanese.h"
#include "ui/WindowMisc.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>

namespace plimo {

namespace {

// Gives the numbers of `values` in turn, then 0.5 for ever.
AboutRandom Sequence(std::deque<double> values) {
    // The deque sits behind a shared pointer so the callable, which captures by value, keeps
    // popping from one queue across calls and across any copies of it.
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    return [queue] {
        // After the given numbers run out, 0.5 comes back for ever; by the floor of eleven times
        // the number that the range test checks, 0.5 gives pose 5.
        if (queue->empty()) return 0.5;
        const double value = queue->front();
        queue->pop_front();
        return value;
    };
}

// The number in [0, 1) whose pose is `pose`.
double ForPose(int pose) { return (pose + 0.5) / 11.0; }

}  // namespace

// Drives AboutAnimation by hand through its step methods with a fixed sequence, so no timer or
// real randomness decides what is checked; only the window and system-information tests build
// FormAbout.
class FormAboutTest : public QObject {
    Q_OBJECT

private slots:
    // Sets up the Japanese texts once, before any test, so the captions compared below are the
    // translated ones.
    void initTestCase() { SetUpJapanese(*qApp); }
    // The ping-pong direction is one value for the whole program, so each test starts it from 0
    // rather than from where the last test left it.
    void init() { Misc::PingPongDirection() = 0; }

    void startsStandingWithWinking() {
        // Four numbers for four WinkSteps: only the second, 0.019, is expected to show the wink,
        // and 0.02 right after it is expected to stay standing, so the test pins where a number
        // stops making a wink.
        AboutAnimation animation(Sequence({0.5, 0.019, 0.02, 0.9}));
        QCOMPARE(animation.picture(), Picture::Standing);
        QVERIFY(animation.winking());
        QVERIFY(!animation.running());
        QVERIFY(!animation.sleeping());
        const Picture expected[] = {Picture::Standing, Picture::Wink, Picture::Standing,
                                    Picture::Standing};
        for (Picture picture : expected) {
            animation.WinkStep();
            QCOMPARE(animation.picture(), picture);
        }
    }

    // Eleven rows, one per pose: only pose 0 winks, only poses 2 and 3 run, and only pose 10
    // sleeps.
    void poseTable_data() {
        QTest::addColumn<int>("pose");
        QTest::addColumn<bool>("winking");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("sleeping");
        QTest::addColumn<int>("picture");
        const struct {
            bool winking, running, sleeping;
            Picture picture;
        } table[] = {
            {true, false, false, Picture::Standing},  {false, false, false, Picture::Sitting},
            {false, true, false, Picture::RunningL0}, {false, true, false, Picture::RunningR0},
            {false, false, false, Picture::JumpingUp}, {false, false, false, Picture::JumpingDown},
            {false, false, false, Picture::WalkingL}, {false, false, false, Picture::WalkingR},
            {false, false, false, Picture::Happy},    {false, false, false, Picture::Dying},
            {false, false, true, Picture::Sleeping0},
        };
        // The bound 11 matches the divisor in ForPose, so every pose the random range can give
        // gets a row.
        for (int pose = 0; pose < 11; ++pose) {
            const auto& row = table[pose];
            QTest::addRow("pose %d", pose) << pose << row.winking << row.running << row.sleeping
                                           << int(row.picture);
        }
    }
    void poseTable() {
        QFETCH(int, pose);
        QFETCH(bool, winking);
        QFETCH(bool, running);
        QFETCH(bool, sleeping);
        QFETCH(int, picture);
        // A pose away from 0 first, so that pose 0 has to turn winking back on.
        AboutAnimation animation(Sequence({ForPose(9), ForPose(pose)}));
        // The first number is pose 9, which has to turn winking off, so for pose 0 the second step
        // has to turn it back on.
        animation.PoseStep();
        QVERIFY(!animation.winking());
        animation.PoseStep();
        // The second number draws the pose under test.
        QCOMPARE(int(animation.pose()), pose);
        QCOMPARE(animation.winking(), winking);
        QCOMPARE(animation.running(), running);
        QCOMPARE(animation.sleeping(), sleeping);
        QCOMPARE(int(animation.picture()), picture);
    }

    // The edges of [0, 1): 0.0 gives pose 0, a hair under 10/11 still gives 9, and 0.999999 gives
    // 10, so eleven times the number rounded down is the pose and 11 is never reached.
    void edgesOfTheRandomRange() {
        AboutAnimation animation(Sequence({0.0, 10.0 / 11.0 - 1e-9, 0.999999}));
        animation.PoseStep();
        QCOMPARE(int(animation.pose()), 0);
        animation.PoseStep();
        QCOMPARE(int(animation.pose()), 9);
        animation.PoseStep();
        QCOMPARE(int(animation.pose()), 10);
    }

    // Pose 10 draws Sleeping0, as in the table, so the first SleepStep shows Sleeping1 and the
    // next ones alternate.
    void sleepingAlternatesTwoFrames() {
        AboutAnimation animation(Sequence({ForPose(10)}));
        animation.PoseStep();
        const Picture expected[] = {Picture::Sleeping1, Picture::Sleeping0, Picture::Sleeping1};
        for (Picture picture : expected) {
            animation.SleepStep();
            QCOMPARE(animation.picture(), picture);
        }
    }

    // Pose 2 runs left: six RunSteps give frames 0, 1, 2, 1, 0, 1, turning at 2 and at 0, and the
    // last move up from 0 leaves the direction at 1.
    void runningPingPongsWithTheSharedDirection() {
        AboutAnimation left(Sequence({ForPose(2)}));
        left.PoseStep();
        QList<int> frames;
        for (int i = 0; i < 6; ++i) {
            left.RunStep();
            QCOMPARE(left.picture(), RunningLeft(left.runFrame()));
            frames << left.runFrame();
        }
        QCOMPARE(frames, (QList<int>{0, 1, 2, 1, 0, 1}));
        QCOMPARE(Misc::PingPongDirection(), std::int16_t(1));

        // The direction is the program's, not the box's: it carries over.
        AboutAnimation right(Sequence({ForPose(3)}));
        right.PoseStep();
        right.RunStep();
        // The right-running box starts one frame on at 1 where the left one started at 0, because
        // direction 1 carries over from the box before.
        QCOMPARE(right.runFrame(), std::int16_t(1));
        QCOMPARE(right.picture(), Picture::RunningR1);
    }

    // The ids are the ones the checks look up, and a width past 178 moves every control by the
    // same amount.
    void windowLayoutAndTimers() {
        FormAbout box(nullptr, Sequence({ForPose(10)}));
        QCOMPARE(box.windowTitle(), QStringLiteral("ぷりものﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(box.height(), 103);
        QVERIFY(box.width() >= 178);
        QVERIFY(box.width() >= CaptionWidth(&box));  // the caption shows whole in a title bar
        QCOMPARE(box.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("ぷりも"));
        QCOMPARE(box.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.1.0"));
        // Half of the width past 178 moves the controls right; a box 200 wide gives (200 − 178) /
        // 2 = 11, putting Image1 at x 27.
        const int shift = (box.width() - 178) / 2;  // the controls in the middle
        QCOMPARE(box.findChild<QLabel*>("Image1")->geometry(), QRect(16 + shift, 16, 32, 32));
        QCOMPARE(box.findChild<QPushButton*>("cmdOK")->geometry(), QRect(8 + shift, 72, 76, 23));
        QCOMPARE(box.findChild<QPushButton*>("cmdSysInfo")->geometry(), QRect(88 + shift, 72, 84, 23));
        QCOMPARE(box.findChild<QPushButton*>("cmdSysInfo")->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
        QVERIFY(box.findChild<QPushButton*>("cmdOK")->isDefault());

        const struct {
            const char* name;
            int interval;
            bool active;
        } timers[] = {{"Timer1", 2000, true}, {"Winking", 50, true}, {"Sleeping", 500, false},
                      {"Running", 1, false}};
        for (const auto& expected : timers) {
            auto* timer = box.findChild<QTimer*>(expected.name);
            QVERIFY2(timer != nullptr, expected.name);
            QCOMPARE(timer->interval(), expected.interval);
            QCOMPARE(timer->isActive(), expected.active);
        }

        // Timer1 draws pose 10: winking stops, sleeping starts.
        QVERIFY(QMetaObject::invokeMethod(box.findChild<QTimer*>("Timer1"), "timeout"));
        QCOMPARE(int(box.animation().pose()), 10);
        QVERIFY(!box.findChild<QTimer*>("Winking")->isActive());
        QVERIFY(box.findChild<QTimer*>("Sleeping")->isActive());
        QVERIFY(!box.findChild<QTimer*>("Running")->isActive());
        QCOMPARE(box.findChild<QLabel*>("Image1")->pixmap().size(), QSize(32, 32));
    }

    void escClosesTheBox() {
        FormAbout box(nullptr, Sequence({}));
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(!box.isVisible());
    }

    // The system information box runs its own modal loop inside the click below, so the zero-delay
    // timer set before the click fires inside that loop, reads the text, copies it and closes the
    // box with OK.
    void systemInformationCanBeCopied() {
        FormAbout box(nullptr, Sequence({}));
        box.show();
        QString shown;
        QTimer::singleShot(0, this, [&shown] {
            QWidget* info = QApplication::activeModalWidget();
            QVERIFY(info != nullptr);
            shown = info->findChild<QPlainTextEdit*>("InfoText")->toPlainText();
            QTest::mouseClick(info->findChild<QPushButton*>("cmdCopy"), Qt::LeftButton);
            QTest::mouseClick(info->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        QTest::mouseClick(box.findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
        QVERIFY(shown.contains(QStringLiteral("Qt: ") + qVersion()));
        QVERIFY(shown.contains(QStringLiteral("Operating system: ")));
        QVERIFY(shown.contains(QStringLiteral("Screen 1: ")));
        // The clipboard holds exactly the shown text, so copying takes the whole of it.
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    }

    // Runs only when PLIMO_SCREENSHOTS names a folder; otherwise the test skips, so normal runs
    // write no files.
    void screenshots() {
        const QString folder = qEnvironmentVariable("PLIMO_SCREENSHOTS");
        if (folder.isEmpty()) QSKIP("set PLIMO_SCREENSHOTS to a folder to save pictures");
        FormAbout box(nullptr, Sequence({ForPose(2)}));
        box.show();
        box.grab().save(folder + "/form_about.png");
    }
};

}  // namespace plimo

QTEST_MAIN(plimo::FormAboutTest)
#include "FormAbout_test.moc"

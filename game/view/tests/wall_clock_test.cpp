#include "game/view/WallClock.h"

#include <QElapsedTimer>
#include <QTest>

#include <optional>
#include <vector>

using plimo::WallClock;

class WallClockTest : public QObject {
    Q_OBJECT

private slots:
    // The session's time against a wall time the test sets.
    void heldAndShiftedTimeIsOffTheSession() {
        std::int64_t wall = 1000;
        std::vector<std::int64_t> runs;
        WallClock clock([] { return std::int64_t{0}; }, [&](std::int64_t now) { runs.push_back(now); });
        clock.SetSource([&] { return wall; });
        QCOMPARE(clock.Now(), 0);
        clock.Start(500);  // the session is at 500 now
        wall += 30;
        QCOMPARE(clock.Now(), 530);
        clock.Hold();
        clock.Hold();  // nested: one span off the clock
        wall += 100;
        QCOMPARE(clock.Now(), 530);
        clock.Wake();  // no wake-up while held
        QVERIFY(runs.empty());
        clock.Release();
        wall += 100;
        QCOMPARE(clock.Now(), 530);
        clock.Release();
        wall += 5;
        QCOMPARE(clock.Now(), 535);
        QCOMPARE(clock.Wall(), 235);
        clock.Shift(-20);  // a stall skipped
        QCOMPARE(clock.Now(), 515);
        clock.Shift(7);  // an input that must come later
        QCOMPARE(clock.Now(), 522);
        clock.Wake();
        QCOMPARE(runs, (std::vector<std::int64_t>{522}));
        clock.Stop();
        clock.Wake();
        QCOMPARE(runs.size(), std::size_t{1});
    }

    // A stall beyond the longest lag behind the next event is skipped, a
    // shorter one caught up.
    void aLongStallIsNotCaughtUp() {
        std::int64_t wall = 0;
        std::int64_t ran = -1;
        WallClock clock([] { return std::int64_t{100}; }, [&](std::int64_t now) { ran = now; });
        clock.SetSource([&] { return wall; });
        clock.SetMaxLag(250);
        clock.Start();
        wall = 350;  // 250 behind: caught up
        QCOMPARE(clock.CaughtUp(), 350);
        wall = 5000;  // a suspended machine
        clock.Wake();
        QCOMPARE(ran, 100);
        QCOMPARE(clock.Now(), 100);
        wall += 10;
        QCOMPARE(clock.Now(), 110);
    }

    // On the real wall clock: one wake-up when the driver's event is due,
    // none while nothing is due, held or stopped.
    void wakesWhenTheNextEventIsDue() {
        std::optional<std::int64_t> due = 40;
        std::vector<std::int64_t> runs;
        WallClock clock([&] { return due; }, [&](std::int64_t now) {
            runs.push_back(now);
            due.reset();
        });
        QElapsedTimer waited;
        waited.start();
        clock.Start();
        QTRY_COMPARE_WITH_TIMEOUT(runs.size(), std::size_t{1}, 2000);
        QVERIFY(runs[0] >= 40);
        QVERIFY(waited.elapsed() >= 40);
        QTest::qWait(60);  // nothing due: no wake-up
        QCOMPARE(runs.size(), std::size_t{1});

        due = clock.Now();
        clock.Hold();
        clock.Schedule();
        QTest::qWait(30);
        QCOMPARE(runs.size(), std::size_t{1});
        clock.Release();  // waits anew
        QTRY_COMPARE_WITH_TIMEOUT(runs.size(), std::size_t{2}, 2000);

        due = clock.Now() + 20;
        clock.Schedule();
        clock.Stop();
        QTest::qWait(60);
        QCOMPARE(runs.size(), std::size_t{2});
    }
};

QTEST_GUILESS_MAIN(WallClockTest)
#include "wall_clock_test.moc"

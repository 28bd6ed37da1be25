#include "game/view/WallClock.h"

#include <QElapsedTimer>
#include <QTest>

#include <optional>
#include <vector>

using plimo::WallClock;

class WallClockTest : public QObject {
    Q_OBJECT

private slots:
    // The driver's time against a time the test sets; a wake-up runs at it.
    void theDriversTimeIsTheSourcesSinceStart() {
        std::int64_t wall = 1000;
        std::vector<std::int64_t> runs;
        WallClock clock([] { return std::int64_t{0}; }, [&](std::int64_t now) { runs.push_back(now); });
        clock.SetSource([&] { return wall; });
        QCOMPARE(clock.Now(), 0);
        clock.Start();
        wall += 30;
        QCOMPARE(clock.Now(), 30);
        clock.Wake();
        QCOMPARE(runs, (std::vector<std::int64_t>{30}));
        clock.Stop();
        clock.Wake();
        QCOMPARE(runs.size(), std::size_t{1});
    }

    // The timer wakes the driver when its next time is due, not before.
    void wakesWhenDue() {
        std::optional<std::int64_t> due = 40;
        std::vector<std::int64_t> runs;
        QElapsedTimer waited;
        WallClock clock([&] { return due; }, [&](std::int64_t now) {
            runs.push_back(now);
            due = std::nullopt;  // nothing more to wait for
        });
        waited.start();
        clock.Start();
        QTRY_COMPARE(runs.size(), std::size_t{1});
        QVERIFY(runs.front() >= 40);
        QVERIFY(waited.elapsed() >= 40);
        QTest::qWait(60);
        QCOMPARE(runs.size(), std::size_t{1});
        due = clock.Now();  // due at once
        clock.Schedule();
        QTRY_COMPARE(runs.size(), std::size_t{2});
    }
};

QTEST_GUILESS_MAIN(WallClockTest)
#include "wall_clock_test.moc"

// The wall clock a windowed driver wakes on: the driver's time (the wall
// time since Start) and one precise single-shot timer that wakes the driver
// when what it names is due. Only a source of time: what a wake-up runs and
// every rule of the session's time (held while a window is open, a stall
// skipped) are the runner's (game/host/GameRunner.h).
//
//     WallClock clock([&] { return runner.NextWake(); },
//                     [&](std::int64_t now) { runner.RunUntil(now); });
//     clock.Start();        // the driver's time 0 now
//     runner.Start(clock.Now(), progress, seed);
//     clock.Schedule();     // waits for what is due (again after an input)
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

namespace plimo {

class WallClock {
public:
    using NextWake = std::function<std::optional<std::int64_t>()>;
    using Run = std::function<void(std::int64_t now)>;
    using Source = std::function<std::int64_t()>;

    // `nextWake`: the driver's time it next has something to run (none:
    // nothing to wait for until the driver schedules again); `run`: a
    // wake-up at the driver's time `now` (the clock waits anew after it).
    WallClock(NextWake nextWake, Run run);
    WallClock(const WallClock&) = delete;
    WallClock& operator=(const WallClock&) = delete;

    // The driver's time is 0 now; the clock waits for the next wake-up.
    void Start();
    bool Started() const { return started_; }
    // No more wake-ups, for good (the driver has ended).
    void Stop();
    // The driver's time in milliseconds: the wall time since Start.
    std::int64_t Now() const;

    // Waits for the driver's next wake-up (again: when what is due moved).
    void Schedule();
    // One wake-up as soon as the event loop runs, whatever is due.
    void WakeSoon();
    // The wake-up itself: runs the driver at the present time, then waits.
    void Wake();

    // Tests: the time comes from `source`, and there is no timer: the test
    // calls Wake.
    void SetSource(Source source);

private:
    std::int64_t Raw() const;

    NextWake nextWake_;
    Run run_;
    Source source_;
    QElapsedTimer wall_;
    QTimer timer_;  // single shot, precise
    std::int64_t base_ = 0;  // the source's time at Start
    bool started_ = false;
    bool stopped_ = false;
};

}  // namespace plimo

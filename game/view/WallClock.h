// The wall clock a windowed driver plays the session on: the session's time
// is the wall time since Start, less the time held off it (a modal window,
// a stall), and one precise single-shot timer wakes the driver when its next
// event is due. The driver says what is due and what a wake-up runs; the
// game window, the editor's test-play and the replay viewer each hold one.
//
//     WallClock clock([&] { return host.NextDue(); },
//                     [&](std::int64_t now) { host.RunDue(now); });
//     clock.Start();     // session time 0 now; waits for the first event
//     clock.Hold();      // a modal window opens: the time stands still
//     clock.Release();   // ... and goes on, waiting anew
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

namespace plimo {

class WallClock {
public:
    using NextDue = std::function<std::optional<std::int64_t>()>;
    using Run = std::function<void(std::int64_t now)>;
    using Source = std::function<std::int64_t()>;

    // `nextDue`: the session time the driver next has something to run
    // (none: nothing to wait for until the driver schedules again); `run`: a wake-up at session time `now` (the clock waits anew after it).
    WallClock(NextDue nextDue, Run run);
    WallClock(const WallClock&) = delete;
    WallClock& operator=(const WallClock&) = delete;

    // The session's time is `origin` now; the clock waits for the next event.
    void Start(std::int64_t origin = 0);
    bool Started() const { return started_; }
    // No more wake-ups, for good (the driver has ended).
    void Stop();

    // The session's time in milliseconds (the origin before Start).
    std::int64_t Now() const;
    // The wall time since Start, held time included.
    std::int64_t Wall() const;

    // Holds the time off the session, nested: while held there is no
    // wake-up and Now stands still. The last Release waits anew.
    void Hold();
    void Release();
    bool Held() const { return holds_ > 0; }

    // The session's time moves by `ms` against the wall: back for a stall
    // the session skips, forward for an input that must come later.
    void Shift(std::int64_t ms) { excluded_ -= ms; }

    // A stall longer than `ms` behind the driver's next event (a suspended
    // machine) is not caught up: the session's time stands still for it.
    // 0: every stall is caught up.
    void SetMaxLag(std::int64_t ms) { maxLag_ = ms; }
    // The present time with a stall beyond the longest lag taken off.
    std::int64_t CaughtUp();

    // Waits for the driver's next event (again: when what is due moved).
    void Schedule();
    // One wake-up as soon as the event loop runs, whatever is due.
    void WakeSoon();
    // The wake-up itself: runs the driver at the present time (CaughtUp),
    // then waits.
    void Wake();

    // Tests: the wall time comes from `source`, and there is no timer:
    // the test calls Wake.
    void SetSource(Source source);

private:
    std::int64_t Raw() const;

    NextDue nextDue_;
    Run run_;
    Source source_;
    QElapsedTimer wall_;
    QTimer timer_;  // single shot, precise
    std::int64_t base_ = 0;       // the source's time at Start
    std::int64_t origin_ = 0;
    std::int64_t excluded_ = 0;   // wall time off the session: held and shifted
    std::int64_t heldSince_ = 0;  // wall time the outermost hold began
    std::int64_t maxLag_ = 0;
    int holds_ = 0;
    bool started_ = false;
    bool stopped_ = false;
};

}  // namespace plimo

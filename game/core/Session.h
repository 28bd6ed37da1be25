// The session clock: the one order of the game's timed events, shared by
// the game window (on the wall clock) and plimo-sim (on its virtual clock).
//
// At one time t: first every input of time t (the driver dispatches them
// before calling RunDue), then Timer1 (the tick) if due, then Timer2 (the
// idle timer) if due. Timer1 first fires at 50 ms and then every tick
// interval; a speed command restarts it (RestartTick). Timer2 fires every
// 500 ms and is never restarted. Start seeds the random numbers and then
// runs the engine's start-up, in that order for every driver.
//
// A message stops the clock: while the engine waits for an answer no timer
// event runs (RunDue returns at once) and the engine takes no input. The
// driver answers with Answer; a tick that stopped at the message then
// finishes (its after callback runs) and the idle tick due runs after it.
#pragma once

#include "game/core/Cleater.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace plimo {

enum class TimerEvent { Tick, Idle };

// The game's timing, named once for every driver, the solver and the ghost.
inline constexpr int kDefaultTickMs = 50;           // a tick at the normal speed
inline constexpr std::int64_t kIdleIntervalMs = 500;  // the idle timer's period
// On a game clock that starts both timers together, the idle event follows
// every IdleEveryTicks(ms)-th tick (every tenth at the normal speed).
constexpr int IdleEveryTicks(int tickMs) { return static_cast<int>(kIdleIntervalMs / tickMs); }

class Session {
public:
    static constexpr std::int64_t kIdleInterval = kIdleIntervalMs;

    explicit Session(Cleater& engine) : engine_(engine) {}

    // Seeds, then runs the start-up at time 0.
    void Start(const Progress& progress, std::uint32_t seed);

    // The time of the next timer event.
    std::int64_t NextDue() const { return nextTick_ < nextIdle_ ? nextTick_ : nextIdle_; }
    std::int64_t Now() const { return now_; }
    int TickInterval() const { return tickInterval_; }

    // Inputs dispatched from now on happen at `now` (never earlier than the
    // last time seen).
    void SetNow(std::int64_t now) {
        if (now > now_) now_ = now;
    }
    // Timer1 starts again: its next event is now + milliseconds.
    void RestartTick(int milliseconds);

    // The answer to the message the engine shows, at the session's present
    // time: the course that showed it goes on where it stopped; when a tick
    // had stopped there, the rest of that RunDue runs. Nothing happens when
    // no message waits, nor from inside the engine's own calls (a message is
    // answered after ShowMessage has returned). Every driver answers here:
    // the game window when its box closes, plimo-sim from its script, a
    // viewer from its log.
    void Answer(MessageAnswer answer);

    // Runs the timer events due at `now`: the tick, then the idle tick, each
    // followed by after(TimerEvent); stops when after returns false or the
    // program has ended. A timer that is late by a whole interval or more
    // does not catch up: it fires once and goes on one interval from now.
    // Not re-entered: a call from inside a modal window opened by an event
    // returns at once, and the timers wait for that event to finish. When
    // the tick stops at a message, RunDue returns and `after` is kept (a
    // copy) for Answer.
    template <class After>
    void RunDue(std::int64_t now, After&& after);

private:
    static std::int64_t Next(std::int64_t due, int interval, std::int64_t now) {
        const std::int64_t next = due + interval;
        return next > now ? next : now + interval;
    }

    template <class After>
    void RunIdle(After& after);

    Cleater& engine_;
    std::function<bool(TimerEvent)> afterAnswer_;  // the tick that waits for an answer
    std::int64_t now_ = 0;
    std::int64_t nextTick_ = kDefaultTickMs;
    std::int64_t nextIdle_ = kIdleInterval;
    int tickInterval_ = kDefaultTickMs;
    bool running_ = false;
};

template <class After>
void Session::RunDue(std::int64_t now, After&& after) {
    if (running_ || engine_.Ended() || engine_.MessagePending()) return;
    SetNow(now);
    running_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    if (nextTick_ <= now_) {
        nextTick_ = Next(nextTick_, tickInterval_, now_);
        engine_.CharacterTick();
        if (engine_.MessagePending() && !engine_.Ended()) {
            afterAnswer_ = after;
            return;
        }
        if (engine_.Ended() || !after(TimerEvent::Tick)) return;
    }
    RunIdle(after);
}

template <class After>
void Session::RunIdle(After& after) {
    if (nextIdle_ <= now_) {
        nextIdle_ = Next(nextIdle_, static_cast<int>(kIdleInterval), now_);
        engine_.IdleTick();
        if (engine_.Ended() || !after(TimerEvent::Idle)) return;
    }
}

}  // namespace plimo

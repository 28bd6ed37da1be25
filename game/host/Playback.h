// Playing recorded events on the game: what plimo-sim's runs and the game's
// replay watching share. The events reach the engine through the host's one
// session clock, in its one order: at a time t, first the events of time t,
// then the timer events due at t.
#pragma once

#include "game/host/GameHost.h"
#include "game/host/GameRunner.h"
#include "game/replay/Replay.h"
#include "game/replay/Script.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plimo::replay {

// What an event needs of the driver beyond the engine: the open dialog's
// choice and how the next messages are answered.
class EventDriver {
public:
    virtual ~EventDriver() = default;
    virtual void SetDialogChoice(std::optional<std::string> choice) = 0;
    virtual void SetAnswerMode(AnswerMode answer) = 0;
    // The answer to the message the engine waits on, by the answer mode.
    virtual MessageAnswer AnswerMessage() = 0;
};

// A message takes no time in a played recording: each one the engine shows
// is answered at once, through the session, until none waits.
void AnswerMessages(GameHost& host, EventDriver& driver);

// How a message is answered in an answer mode: accept and decline as the
// keys would; timeout only ends the continue countdown, other messages are
// declined.
MessageAnswer AnswerFor(AnswerMode mode, MessageFace face);

// One event reaches the engine. The menu items hidden by options that
// `unlocked` has locked do nothing.
void Dispatch(GameHost& host, const ScriptEvent& event, const Progress& unlocked, EventDriver& driver);

// Events fed to the engine at their times, up to an end time, through a
// runner on a virtual clock: at a time t, the events of time t, then the
// timer events due at t (the runner's one order). Every message is answered
// at once by the driver's answer mode, but the one a recording ended at.
class Playback {
public:
    struct Hooks {
        std::function<void(std::int64_t time)> atTime;            // before anything at a time
        std::function<void(const ScriptEvent& event)> afterEvent;  // the engine still runs
        std::function<void(TimerEvent event, std::int64_t ticks)> afterTimer;  // ticks since start-up
    };

    // Plays `events` (kept by reference) on `runner`, whose clock must be
    // virtual, up to `end`; at `end` itself the timer events run only when
    // `timersAtEnd`. `openAtEnd`: the count of messages shown since
    // start-up at which the recording ended with a message open (the
    // runner counts them from its start-up); that message is left open and
    // the playback is done. 0: none.
    Playback(GameRunner& runner, const std::vector<ScriptEvent>& events, const Progress& unlocked,
             EventDriver& driver, std::int64_t end, bool timersAtEnd, Hooks hooks = {},
             std::int64_t openAtEnd = 0);
    // The same on `host` through a runner of the playback's own, from the
    // host's present time.
    Playback(GameHost& host, const std::vector<ScriptEvent>& events, const Progress& unlocked,
             EventDriver& driver, std::int64_t end, bool timersAtEnd, Hooks hooks = {});
    ~Playback();

    // Runs everything due at or before `limit`. False once the end is
    // reached or the engine has ended.
    bool RunUntil(std::int64_t limit);
    bool Done() const { return done_; }
    // When the next event or timer event is due (beyond the end: Done soon).
    std::int64_t NextTime() const;
    // The messages waiting answered by the driver's answer mode, all but
    // the one left open at the end. False when one is left open.
    bool AnswerWaiting(std::int64_t now);

private:
    std::unique_ptr<GameRunner> own_;
    GameRunner& runner_;
    GameHost& host_;
    const std::vector<ScriptEvent>& events_;
    const Progress& unlocked_;
    EventDriver& driver_;
    std::int64_t end_;
    bool timersAtEnd_;
    Hooks hooks_;
    std::int64_t openAtEnd_ = 0;
    std::size_t next_ = 0;
    bool done_ = false;
};

// A recording's digests compared with the play as it goes: fed every tick,
// it keeps the first recorded check whose state the play does not reach.
class RecordingCheck {
public:
    explicit RecordingCheck(const std::vector<Check>& checks) : checks_(checks) {}
    // After a tick: the count of ticks since start-up and the state then.
    void AfterTick(std::int64_t ticks, const PlayState& state);
    // The first check that differs; none while every one has matched.
    const std::optional<Check>& FirstDiffering() const { return firstDiffering_; }

private:
    const std::vector<Check>& checks_;
    std::size_t next_ = 0;
    std::optional<Check> firstDiffering_;
};

}  // namespace plimo::replay

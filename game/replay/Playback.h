// Playing recorded events on the engine: what plimo-sim's runs and the
// game's replay watching share. The events reach the engine through the one
// session clock, in its one order: at a time t, first the events of time t,
// then the timer events due at t.
#pragma once

#include "game/core/GameUi.h"
#include "game/core/Session.h"
#include "game/replay/Replay.h"
#include "game/replay/Script.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace plimo::replay {

// A replay file as read, with its events parsed.
struct LoadedReplay {
    ReplayFile file;
    std::vector<ScriptEvent> events;
};

// Reads the replay at `path`; false with `error` naming what is wrong
// ("cannot read the replay PATH", "PATH: line N: ...").
bool LoadReplay(const std::string& path, LoadedReplay& replay, std::string& error);
// The same for replay text; `error` ("line N: ...") names no file.
bool ReadReplay(std::istream& in, LoadedReplay& replay, std::string& error);

// A stage file of a replay that is no longer the one recorded.
struct StageFileProblem {
    std::string path;
    bool unreadable = false;  // else its bytes have changed
    std::string Describe() const;
};

// The first stage file of the replay that cannot be read or has changed
// since the recording; none when every digest matches.
std::optional<StageFileProblem> ChangedStageFile(const ReplayFile& replay);

// What an event needs of the driver beyond the engine: the open dialog's
// choice and how the next messages are answered.
class EventDriver {
public:
    virtual ~EventDriver() = default;
    virtual void SetDialogChoice(std::optional<std::string> choice) = 0;
    virtual void SetAnswerMode(Answer answer) = 0;
    // The answer to the message the engine waits on, by the answer mode.
    virtual MessageAnswer AnswerMessage() = 0;
};

// A message takes no time in a played recording: each one the engine shows
// is answered at once, through the session, until none waits.
void AnswerMessages(Cleater& engine, Session& session, EventDriver& driver);

// How a message is answered in an answer mode: accept and decline as the
// keys would; timeout only ends the continue countdown, other messages are
// declined.
MessageAnswer AnswerFor(Answer mode, MessageFace face);

// One event reaches the engine. The menu items hidden by options that
// `unlocked` has locked do nothing.
void Dispatch(Cleater& engine, const ScriptEvent& event, const Progress& unlocked,
              EventDriver& driver);

// Events fed to the engine at their times on the session's clock, up to an
// end time.
class Playback {
public:
    struct Hooks {
        std::function<void(std::int64_t time)> atTime;            // before anything at a time
        std::function<void(const ScriptEvent& event)> afterEvent;  // the engine still runs
        std::function<void(TimerEvent event, std::int64_t ticks)> afterTimer;
    };

    // Plays `events` (kept by reference) up to `end`; at `end` itself the
    // timer events run only when `timersAtEnd`.
    Playback(Cleater& engine, Session& session, const std::vector<ScriptEvent>& events,
             const Progress& unlocked, EventDriver& driver, std::int64_t end, bool timersAtEnd,
             Hooks hooks = {});

    // Runs everything due at or before `limit`. False once the end is
    // reached or the engine has ended.
    bool RunUntil(std::int64_t limit);
    bool Done() const { return done_; }
    // When the next event or timer event is due (beyond the end: Done soon).
    std::int64_t NextTime() const;
    // Tick events run so far.
    std::int64_t Ticks() const { return ticks_; }

private:
    Cleater& engine_;
    Session& session_;
    const std::vector<ScriptEvent>& events_;
    const Progress& unlocked_;
    EventDriver& driver_;
    std::int64_t end_;
    bool timersAtEnd_;
    Hooks hooks_;
    std::size_t next_ = 0;
    std::int64_t ticks_ = 0;
    bool done_ = false;
};

}  // namespace plimo::replay

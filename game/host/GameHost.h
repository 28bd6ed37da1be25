// GameHost: the one way a driver plays the game. It owns the engine
// (Cleater), the session clock (Session), the session's policy and, for the
// game window, the recorder of replays. A driver gives it the interfaces it
// draws through (GameUi.h) and the times of its inputs; nothing else of the
// engine is the driver's.
//
//     GameHost host(GameOutside{&field, &window, &messages}, {stageFolder});
//     host.Start(progress, seed);                  // time 0: start-up
//     host.SetNow(t); host.KeyDown(GameKey::Left);  // an input at time t
//     host.RunDue(t);                              // the timer events due at t
//     ... the driver's ShowMessage returns; the box closes:
//     host.Answer(MessageAnswer::Accepted);
//
// Plain C++, no toolkit: the windowed game, the editor's test-play, the
// replay viewer and plimo-sim drive it, each on its own clock.
#pragma once

#include "game/core/Cleater.h"
#include "game/core/GameUi.h"
#include "game/core/Session.h"
#include "game/replay/Replay.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plimo {

struct HostSettings {
    std::string stageFolder;    // ends in "/": the open dialog's and unlock 5's folder
    bool progressSaved = true;  // off: the record is not saved at the end
    bool unlocksCount = true;   // off: no unlock is earned (no file renamed)
    bool record = false;        // every game is recorded as a replay
};

class GameHost {
public:
    // The policy of `outside` is the host's own; its other interfaces are
    // the driver's (null ones stay quiet).
    GameHost(const GameOutside& outside, HostSettings settings);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Whether the record of the run is saved at the end (a run that must
    // leave no trace turns it off).
    void SetProgressSaved(bool saved);
    bool ProgressSaved() const { return settings_.progressSaved; }

    // The client area the camera centres the character in.
    void SetPlayArea(int width, int height) { engine_.SetPlayArea(width, height); }

    // Start-up at session time 0: the random numbers seeded, then the
    // engine's start-up (menus, new game, window, greeting).
    void Start(const Progress& progress, std::uint32_t seed);
    // A game of one stage of a stage file (the editor's test-play), at time
    // 0; see Cleater::PlayFromStage.
    void PlayFromStage(const Progress& progress, const std::string& path, int index, std::uint32_t seed);

    // --- The session clock ------------------------------------------------------
    std::int64_t Now() const { return session_.Now(); }
    std::int64_t NextDue() const { return session_.NextDue(); }
    int TickInterval() const { return session_.TickInterval(); }
    // Inputs from now on happen at `now` (never earlier than the last time).
    void SetNow(std::int64_t now) { session_.SetNow(now); }
    // Runs the timer events due at `now` (see Session::RunDue).
    void RunDue(std::int64_t now);
    // Runs the timer events due before `end` (or at it, when `inclusive`)
    // one by one, each at its own time, as long as the engine takes them.
    void RunTimers(std::int64_t end, bool inclusive);
    // An input that happens at `now` on a wall clock: the timer events due
    // before it run first (when `runTimers`), and it comes after them and
    // after the last input, never earlier. Becomes the present time; returned.
    std::int64_t InputAt(std::int64_t now, bool runTimers);
    // Tick events since start-up.
    std::int64_t Ticks() const { return ticks_; }
    // Called after each timer event the engine has run.
    void OnTimer(std::function<void(TimerEvent event, std::int64_t ticks)> after) { onTimer_ = std::move(after); }
    // Called when the next timer event moves without a timer event (a
    // speed command restarts the tick): a wall clock waits anew.
    void OnClockChanged(std::function<void()> changed) { onClockChanged_ = std::move(changed); }
    // Called as the engine shows a message, before the driver's
    // ShowMessage (the runner's: GameRunner sets it).
    void OnMessageShown(std::function<void(const std::string& text, MessageFace face)> shown) {
        onMessageShown_ = std::move(shown);
    }

    // --- Inputs, at the session's present time ------------------------------------
    void KeyDown(GameKey key);
    void KeyUp(GameKey key);
    void MenuStart();
    void MenuStageItem(int index);
    void MenuSpeed(int interval);
    void MenuGravity(int level);
    void MenuReverse();
    void MenuMusic();
    void MenuPause();
    void Death();
    void MenuOpen();
    void OpenStageFile(const std::string& path);
    void GameExit();
    void MenuAbout();
    void Minimized();
    void CharacterDoubleClicked();
    // The answer to the message shown, given after ShowMessage has returned:
    // the course goes on, and a tick that stopped at the message finishes.
    void Answer(MessageAnswer answer);
    // One tick or idle event at once, outside the session's clock (tests).
    void TickNow() { engine_.CharacterTick(); }
    void IdleNow() { engine_.IdleTick(); }

    // Told of the play of every stage (see PlayWatch); none by default. The
    // watch must outlive the host or be taken off first.
    void SetPlayWatch(PlayWatch* watch) { watch_ = watch; }

    // --- What a driver reads ---------------------------------------------------------
    const Cleater& Engine() const { return engine_; }
    const PlayState& State() const { return engine_.State(); }
    bool Ended() const { return engine_.Ended(); }
    bool MessagePending() const { return engine_.MessagePending(); }
    // A modal window of the engine is open or a message waits.
    bool ModalOpen() const { return engine_.ModalOpen(); }
    const Progress& CurrentProgress() const { return engine_.CurrentProgress(); }

    // --- Recording (HostSettings::record) -------------------------------------------
    // Called with a game's replay text and when it began (local time) as the
    // game ends: a new game is started or the program ends.
    void OnGameRecorded(std::function<void(const std::string& text, const std::string& recordedAt)> keep) {
        keep_ = std::move(keep);
    }
    // The replay of the game in progress as if it ended now.
    std::string Snapshot() const;
    // When the game in progress began (local wall clock), for file names.
    const std::string& GameRecordedAt() const { return recorder_.GameRecordedAt(); }

private:
    class Outside;

    // An input reaches the engine: recorded (unless the engine ignores it
    // now), run, then its consequences recorded. `newGame`: it starts a new
    // game, so the game in progress is kept first.
    template <class Command>
    void Input(const char* verb, const std::string& arg, bool newGame, Command&& command);
    // Runs one call of the engine; answers given during it are taken once
    // it has returned.
    template <class Run>
    void Call(Run&& call);
    void AfterTimer(TimerEvent event);
    void KeepGame(const replay::GameEnd& end);

    HostSettings settings_;
    std::unique_ptr<Outside> outside_;
    Cleater engine_;
    Session session_;
    replay::Recorder recorder_;
    std::function<void(TimerEvent, std::int64_t)> onTimer_;
    std::function<void()> onClockChanged_;
    std::function<void(const std::string&, MessageFace)> onMessageShown_;
    std::function<void(const std::string&, const std::string&)> keep_;
    PlayWatch* watch_ = nullptr;
    std::int64_t lastTimer_ = -1;
    std::int64_t ticks_ = 0;
    int depth_ = 0;                         // engine calls under way
    std::optional<MessageAnswer> queued_;  // an answer given during one
};

}  // namespace plimo

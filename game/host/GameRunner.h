// GameRunner: the one loop every driver runs the game through. A driver
// keeps only its source of time (a Qt timer, requestAnimationFrame, a
// virtual clock) and what it draws; it hands the runner the player's raw
// events with its own time and asks it to run up to now. The runner owns
// the rest: the session's time, the order of the timer events and the
// inputs, the catch-up after a stall, the clock held while a message or a
// modal window is open, the held actions (keys, pad buttons and touch
// buttons, with their repeats), the messages and the continue countdown.
//
// Times: a driver's time is milliseconds of any clock that never goes
// back; the runner turns it into the session's time (the replay's times),
// which stands still while a message or a modal window is open and skips a
// stall longer than RunnerSettings::maxLag. On a virtual clock
// (RunnerSettings::virtualClock) the driver's time is the session's time.
//
// The one order: an input at a time comes after every timer event due
// before it, each run at its own time, and after the last input; the timer
// events due at its very time run after it. A replay plays its events in
// this order again (Playback, plimo-sim, the replay viewer).
//
//     GameHost host(GameOutside{&field, &window, &messages}, {stageFolder, true, true, true});
//     GameRunner runner(host);
//     runner.Start(now, progress, seed);            // session time 0 at `now`
//     // every frame / timer wake-up:
//     runner.RunUntil(now);                         // the timers due, the repeats, the countdown
//     wake at runner.NextWake()                     // driver's time, none: nothing to wait for
//     // the player:
//     runner.KeyDown(now, keyCode);         runner.KeyUp(now, keyCode);
//     runner.PadDown(now, pad, button);      runner.PadUp(now, pad, button);
//     runner.TouchDown(now, action);         runner.TouchUp(now, action);
//     runner.Menu(now, MenuCommand::Start);  runner.Menu(now, MenuCommand::Speed, 25);
//     runner.FocusLost(now);                 // every held action is let go
//     // the messages (GameMessages::ShowMessage tells the driver one opened):
//     if (const ShownMessage* m = runner.Message()) show m->Text(), m->face, m->secondsLeft;
//     runner.Answer(now, MessageAnswer::Accepted);  // the box closed
//     // a modal window of the driver's own (a dialog):
//     runner.Hold(now); ... runner.Release(now);
//
// While a message waits, Enter, Space and a pad's south button accept it,
// Esc and a pad's east button decline it, in every driver; the continue
// offer counts down by the runner's own timer and times out at 0. While a
// modal window of the driver is open a pad's south and east buttons reach
// it as Enter and Esc (OnModalKey). Plain C++, no toolkit, no threads.
#pragma once

#include "game/core/GameUi.h"
#include "game/host/GameHost.h"
#include "game/input/Bindings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plimo {

// A stall longer than this behind the next timer event (a suspended
// machine, a tab in the background) is not caught up: the session's time
// stands still for it.
inline constexpr std::int64_t kMaxLagMs = 250;
// One second of the continue offer's countdown, and where it starts.
inline constexpr int kCountdownSecondMs = 1000;
inline constexpr int kCountdownSeconds = 10;
// A pad or touch button held repeats its action as a held key repeats.
inline constexpr int kPadRepeatDelayMs = 500;
inline constexpr int kPadRepeatIntervalMs = 33;

// The menu commands a driver forwards.
enum class MenuCommand {
    Start,      // F2
    StageItem,  // value: the item, 1 to Engine().StageMenuItemCount()
    Speed,      // value: 25, 50, 100
    Gravity,    // value: 0 to 3
    Reverse,
    Music,
    Pause,      // Ctrl+P
    Death,      // Del
    Open,       // the open-stage dialog (GameWindow::ChooseStageFile)
    Exit,       // also while a modal window is open
    About,
    Minimize,
    Diagnostic, // the character double-clicked
};

// The message a driver shows, as it stands now.
struct ShownMessage {
    std::string text;         // as the engine showed it
    MessageFace face = FaceStanding;
    int secondsLeft = -1;     // the continue offer's countdown; -1 for any other
    std::uint64_t serial = 0; // grows with every message shown
    // The text to show: the continue offer's with its seconds left
    // ("Continue? 7"), any other as it is.
    std::string Text() const;
};

struct RunnerSettings {
    // The driver's time is the session's time: no stall is skipped and no
    // hold moves it (plimo-sim, a replay played at once, the ghost).
    bool virtualClock = false;
    std::int64_t maxLag = kMaxLagMs;  // 0: every stall is caught up
    int countdownSecondMs = kCountdownSecondMs;
    int repeatDelayMs = kPadRepeatDelayMs;
    int repeatIntervalMs = kPadRepeatIntervalMs;
    input::Bindings bindings = input::Bindings::Defaults();
};

class GameRunner {
public:
    // Runs `host`, which must outlive the runner. The runner sets the
    // host's message hook (GameHost::OnMessageShown).
    explicit GameRunner(GameHost& host, RunnerSettings settings = {});
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    GameHost& Host() { return host_; }
    const GameHost& Host() const { return host_; }
    const RunnerSettings& Settings() const { return settings_; }
    void SetBindings(const input::Bindings& bindings) { settings_.bindings = bindings; }
    void SetRepeatInterval(int milliseconds) { settings_.repeatIntervalMs = milliseconds > 0 ? milliseconds : 1; }
    void SetCountdownSecond(int milliseconds) { settings_.countdownSecondMs = milliseconds > 0 ? milliseconds : 1; }

    // --- Start and the clock ------------------------------------------------------
    // The session's time is `origin` at the driver's time `at`; nothing runs.
    void StartClock(std::int64_t at, std::int64_t origin = 0);
    // StartClock(at), then the host's start-up (GameHost::Start).
    void Start(std::int64_t at, const Progress& progress, std::uint32_t seed);
    // StartClock(at), then a game of one stage (GameHost::PlayFromStage).
    void PlayFromStage(std::int64_t at, const Progress& progress, const std::string& path, int index,
                       std::uint32_t seed);
    bool Started() const { return started_; }
    // Nothing runs any more (the driver has ended).
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_ || host_.Ended(); }

    // The session's time at the driver's time `at` (as it stands: a stall
    // not yet skipped counts).
    std::int64_t SessionTime(std::int64_t at) const;
    // Everything due by `at`: the timer events, each at its own time (a
    // stall longer than maxLag skipped), the repeats of held pad and touch
    // buttons, and the continue countdown.
    void RunUntil(std::int64_t at);
    // The driver's time when something is next due (a timer event, a
    // repeat, a second of the countdown); none when nothing is (ended, or
    // held with no countdown). A driver wakes then and calls RunUntil.
    std::optional<std::int64_t> NextWake() const;
    // The timer events due by the session's time `end` on a virtual clock
    // (plimo-sim's runs): each at its own time, those at `end` itself only
    // when `inclusive`.
    void RunTimersTo(std::int64_t end, bool inclusive);

    // A modal window of the driver's own opens or closes (nested): the
    // session's time stands still meanwhile and the engine takes no input.
    void Hold(std::int64_t at);
    void Release(std::int64_t at);
    // A message waits or a modal window is open.
    bool Held() const { return holds_ > 0; }
    bool MessageOpen() const { return message_.has_value(); }

    // --- The player's raw events ------------------------------------------------
    // A key of the toolkit's codes (input::keys). A key's own auto-repeat
    // while held is a KeyDown again; its release comes once.
    void KeyDown(std::int64_t at, int key);
    void KeyUp(std::int64_t at, int key);
    // A button of pad `pad` (1 and up).
    void PadDown(std::int64_t at, int pad, input::PadButton button);
    void PadUp(std::int64_t at, int pad, input::PadButton button);
    // Pad `pad` is gone: its buttons are let go.
    void PadGone(std::int64_t at, int pad);
    // A touch button standing for `action`.
    void TouchDown(std::int64_t at, input::Action action);
    void TouchUp(std::int64_t at, input::Action action);
    // The window or page lost the focus: every held action is let go.
    void FocusLost(std::int64_t at);
    // A menu command.
    void Menu(std::int64_t at, MenuCommand command, int value = 0);
    // The open command with `path` as the dialog's choice.
    void OpenStageFile(std::int64_t at, const std::string& path);
    // Any other input of the game at `at`: `command` runs on the host once
    // the input is stamped (not at all once the engine has ended). False
    // when it did not run.
    bool Input(std::int64_t at, const std::function<void()>& command);
    // The replay of the game in progress as if it ended at `at`, an input's
    // time (GameHost::Snapshot; the host records). At an open message or
    // while paused it ends there all the same.
    std::string Snapshot(std::int64_t at);
    // The action a held key or button makes, as the engine is told it.
    bool ActionHeld(input::Action action) const { return held_.Held(action); }

    // --- Messages ---------------------------------------------------------------------
    // The message shown, none while none waits.
    const ShownMessage* Message() const { return message_ ? &*message_ : nullptr; }
    // The answer to the message shown (the box closed); nothing when none
    // waits.
    void Answer(std::int64_t at, MessageAnswer answer);
    // Each message is answered at once when shown, by `answer` (plimo-sim,
    // a replay): none: the driver answers.
    void SetAutoAnswer(std::function<MessageAnswer(const ShownMessage&)> answer) { autoAnswer_ = std::move(answer); }
    // Called when a message is answered by the runner itself (a key, a pad
    // button, the countdown), so that the driver closes its box; and when
    // the continue countdown's seconds change.
    void OnMessageClosed(std::function<void()> closed) { onClosed_ = std::move(closed); }
    void OnCountdown(std::function<void(int secondsLeft)> changed) { onCountdown_ = std::move(changed); }
    // While a modal window of the driver is open: a pad's south and east
    // buttons as the keys Enter and Esc (input::keys::Return, Escape).
    void OnModalKey(std::function<void(int key)> key) { onModalKey_ = std::move(key); }

private:
    void MessageShown(const std::string& text, MessageFace face);
    // After every call of the host: a message answered lets the clock go
    // on, and the messages waiting are answered when the runner answers
    // them itself. True when it answered one.
    bool AfterCall(std::int64_t at);
    // The runner's own answer (a key, a pad button, the countdown): the
    // driver closes its box first.
    void AnswerHere(std::int64_t at, MessageAnswer answer);
    void RunCountdown(std::int64_t at);
    bool Stamp(std::int64_t at);
    std::int64_t CaughtUp(std::int64_t at);
    void HoldClock(std::int64_t at);
    void ReleaseClock(std::int64_t at);
    void ActionEvent(std::int64_t at, input::HeldActions::Event event);
    void RunRepeats(std::int64_t at);
    void AnswerByKey(std::int64_t at, int key);
    template <class Call>
    void CallHost(Call&& call);

    GameHost& host_;
    RunnerSettings settings_;
    input::HeldActions held_;

    // The clock: session = origin + (at - base) - excluded, standing still
    // from heldSince while held.
    std::int64_t base_ = 0;
    std::int64_t origin_ = 0;
    std::int64_t excluded_ = 0;
    std::int64_t heldSince_ = 0;
    std::int64_t lastAt_ = 0;
    int holds_ = 0;
    bool started_ = false;
    bool stopped_ = false;

    std::optional<ShownMessage> message_;
    std::uint64_t serial_ = 0;
    std::int64_t countdownNext_ = -1;  // the driver's time of the next second
    bool messageHeld_ = false;
    int depth_ = 0;

    std::function<MessageAnswer(const ShownMessage&)> autoAnswer_;
    std::function<void()> onClosed_;
    std::function<void(int)> onCountdown_;
    std::function<void(int)> onModalKey_;
};

}  // namespace plimo

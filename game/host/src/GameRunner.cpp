/*
 * Turns timestamped device input into host calls and drives the host's timer events from a clock
 * that is either virtual (times are session times) or wall time with held spans taken out. Keys,
 * pad buttons and touches go through the bindings and the held-action set to become engine keys,
 * key repeats or menu commands. Each command passes through Input, which first stamps the time
 * through the host's InputAt. A shown message holds the clock until it is answered by key, pad,
 * countdown timeout or the auto-answer callback, and AfterCall settles this after each outermost
 * host call.
 */
#include "game/host/GameRunner.h"

#include <algorithm>
#include <utility>

namespace plimo {

namespace {

using input::Action;
using Change = input::HeldActions::Change;

// Every action not listed, Jump included, maps to the jump key; ActionEvent filters out commands
// before calling this.
GameKey GameKeyOf(Action action) {
    switch (action) {
        case Action::Left: return GameKey::Left;
        case Action::Right: return GameKey::Right;
        case Action::Down: return GameKey::Down;
        case Action::Smile: return GameKey::Smile;
        default: return GameKey::Jump;
    }
}

bool IsCommand(Action action) { return action == Action::Pause || action == Action::SelfDestruct; }

}  // namespace

std::string ShownMessage::Text() const {
    // A continue message shows its seconds left; a negative count, or any other face, gives the
    // plain text.
    if (face == FaceContinue && secondsLeft >= 0) return "Continue? " + std::to_string(secondsLeft);
    return text;
}

GameRunner::GameRunner(GameHost& host, RunnerSettings settings) : host_(host), settings_(std::move(settings)) {
    // The host keeps this callback until the destructor sets it back to null.
    host_.OnMessageShown([this](const std::string& text, MessageFace face) { MessageShown(text, face); });
}

GameRunner::~GameRunner() { host_.OnMessageShown(nullptr); }

template <class Call>
void GameRunner::CallHost(Call&& call) {
    // depth_ marks a host call in progress, so AfterCall does nothing until the outermost call
    // returns.
    ++depth_;
    call();
    --depth_;
}

// --- The clock -------------------------------------------------------------------------

void GameRunner::StartClock(std::int64_t at, std::int64_t origin) {
    // base_ is the wall time that maps to origin_ in session time; excluded_ collects the wall
    // time taken out by holds and catch-ups.
    base_ = at;
    origin_ = origin;
    excluded_ = 0;
    heldSince_ = 0;
    lastAt_ = at;
    started_ = true;
}

void GameRunner::Start(std::int64_t at, const Progress& progress, std::uint32_t seed) {
    StartClock(at);
    CallHost([&] { host_.Start(progress, seed); });
    AfterCall(at);
}

void GameRunner::PlayFromStage(std::int64_t at, const Progress& progress, const std::string& path, int index,
                               std::uint32_t seed) {
    StartClock(at);
    CallHost([&] { host_.PlayFromStage(progress, path, index, seed); });
    AfterCall(at);
}

std::int64_t GameRunner::SessionTime(std::int64_t at) const {
    // Example on a wall clock: base 1000, origin 0, at 1500, 100 already excluded and a hold begun
    // 400 after base give 0 + 500 - 100 - 100 = 300.
    if (settings_.virtualClock) return at;
    if (!started_) return origin_;
    const std::int64_t wall = at - base_;
    const std::int64_t held = holds_ > 0 ? wall - heldSince_ : 0;
    return origin_ + wall - excluded_ - held;
}

// A stall longer than the longest lag behind the next timer event is
// skipped: the session's time goes on from that event.
std::int64_t GameRunner::CaughtUp(std::int64_t at) {
    const std::int64_t now = SessionTime(at);
    // Example: session time 900, next timer due at 500 and maxLag 200 exclude the 400 of lag and
    // return 500, so the timers go on from 500 instead of running every missed event.
    if (settings_.virtualClock || settings_.maxLag <= 0) return now;
    const std::int64_t due = host_.NextDue();
    if (now - due <= settings_.maxLag) return now;
    excluded_ += now - due;
    return due;
}

void GameRunner::HoldClock(std::int64_t at) {
    // Holds nest; only the first one records when the hold began, relative to base_.
    if (holds_++ > 0) return;
    heldSince_ = at - base_;
}

void GameRunner::ReleaseClock(std::int64_t at) {
    // Only the last release adds the held span to excluded_, so session time resumes where it
    // stopped; a release with no hold does nothing.
    if (holds_ == 0 || --holds_ > 0) return;
    excluded_ += (at - base_) - heldSince_;
    // The keys let go meanwhile went to the window that was open.
    held_.ForgetDevice(input::HeldActions::kKeyboard);
}

void GameRunner::Hold(std::int64_t at) {
    lastAt_ = at;
    HoldClock(at);
}

void GameRunner::Release(std::int64_t at) {
    lastAt_ = at;
    ReleaseClock(at);
}

void GameRunner::RunUntil(std::int64_t at) {
    if (!started_ || Stopped()) return;
    lastAt_ = at;
    AfterCall(at);  // a message answered past the runner
    // The countdown runs on wall time, even while the clock is held.
    RunCountdown(at);
    if (Held() || Stopped()) return;
    const std::int64_t now = CaughtUp(at);
    // RunTimers stops at a message. When AfterCall auto-answers it, the timers run again, until a
    // message stays open, a hold begins or the runner stops.
    do {
        CallHost([&] { host_.RunTimers(now, true); });
    } while (AfterCall(at) && !Held() && !Stopped());
    // Key repeats come after the timers due by this time.
    RunRepeats(at);
}

// Like RunUntil, but up to a session time given directly, with no catch-up, countdown or repeats.
void GameRunner::RunTimersTo(std::int64_t end, bool inclusive) {
    if (!started_ || Stopped()) return;
    lastAt_ = end;
    AfterCall(end);
    do {
        CallHost([&] { host_.RunTimers(end, inclusive); });
    } while (AfterCall(end) && !Held() && !Stopped());
}

std::optional<std::int64_t> GameRunner::NextWake() const {
    if (!started_ || Stopped()) return std::nullopt;
    std::optional<std::int64_t> next;
    const auto consider = [&next](std::int64_t at) {
        if (!next || at < *next) next = at;
    };
    // The next countdown second counts even while held; the next timer and the next key repeat
    // count only when the clock is not held.
    if (message_ && message_->secondsLeft > 0 && countdownNext_ >= 0) consider(countdownNext_);
    if (Held()) return next;
    const std::int64_t due = host_.NextDue();
    // Converts the next due session time back to wall time, the inverse of SessionTime outside a
    // hold.
    consider(settings_.virtualClock ? due : due - origin_ + base_ + excluded_);
    if (const auto repeat = held_.NextRepeat()) consider(*repeat);
    return next;
}

// --- Inputs ------------------------------------------------------------------------------

// An input comes after the timer events due before it and never before the
// last input: the session's time moves on by the difference. While a
// message or a modal window is open the input is not stamped: the engine
// ignores it (all but the exit command).
bool GameRunner::Stamp(std::int64_t at) {
    if (!started_ || Stopped()) return false;
    lastAt_ = at;
    AfterCall(at);
    // While held, nothing is stamped and true is returned, so the command still goes to the
    // engine.
    if (Held()) return true;
    const std::int64_t now = CaughtUp(at);
    std::int64_t t = now;
    do {
        CallHost([&] { t = host_.InputAt(now, true); });
    } while (AfterCall(at) && !Held() && !Stopped());
    // If InputAt moved the time past now, that much less is excluded, so SessionTime agrees with
    // the stamped time.
    if (!settings_.virtualClock) excluded_ -= t - now;
    return !Stopped();
}

bool GameRunner::Input(std::int64_t at, const std::function<void()>& command) {
    // False when the runner has not started or has stopped; the command then does not run.
    if (!Stamp(at)) return false;
    CallHost(command);
    AfterCall(at);
    return true;
}

std::string GameRunner::Snapshot(std::int64_t at) {
    if (!started_ || Stopped()) return host_.Snapshot();
    if (!Held()) {
        Stamp(at);
        return host_.Snapshot();
    }
    // Held: no timer event runs, but the end comes after the last one run.
    const std::int64_t now = SessionTime(at);
    // Even with no timers run, InputAt keeps the snapshot's time after the last timer event run.
    const std::int64_t t = host_.InputAt(now, false);
    if (!settings_.virtualClock) excluded_ -= t - now;
    return host_.Snapshot();
}

void GameRunner::Menu(std::int64_t at, MenuCommand command, int value) {
    GameHost& h = host_;
    const auto run = [&](auto&& call) { Input(at, call); };
    switch (command) {
        case MenuCommand::Start: run([&] { h.MenuStart(); }); break;
        case MenuCommand::StageItem: run([&] { h.MenuStageItem(value); }); break;
        case MenuCommand::Speed: run([&] { h.MenuSpeed(value); }); break;
        case MenuCommand::Gravity: run([&] { h.MenuGravity(value); }); break;
        case MenuCommand::Reverse: run([&] { h.MenuReverse(); }); break;
        case MenuCommand::Music: run([&] { h.MenuMusic(); }); break;
        case MenuCommand::Pause: run([&] { h.MenuPause(); }); break;
        case MenuCommand::Death: run([&] { h.Death(); }); break;
        case MenuCommand::Open: run([&] { h.MenuOpen(); }); break;
        case MenuCommand::Exit: run([&] { h.GameExit(); }); break;
        case MenuCommand::About: run([&] { h.MenuAbout(); }); break;
        case MenuCommand::Minimize: run([&] { h.Minimized(); }); break;
        case MenuCommand::Diagnostic: run([&] { h.CharacterDoubleClicked(); }); break;
    }
}

void GameRunner::OpenStageFile(std::int64_t at, const std::string& path) {
    Input(at, [&] { host_.OpenStageFile(path); });
}

// The first press of an action and its last release reach the engine as
// the key it stands for; the repeats of a held key too. Pause and
// self-destruct run their menu commands on the press.
void GameRunner::ActionEvent(std::int64_t at, input::HeldActions::Event e) {
    // Pause and self-destruct act on the press only; their release and their repeats do nothing.
    if (e.change == Change::None) return;
    if (IsCommand(e.action)) {
        if (e.change == Change::Press)
            Menu(at, e.action == Action::Pause ? MenuCommand::Pause : MenuCommand::Death);
        return;
    }
    const GameKey key = GameKeyOf(e.action);
    // A release sends key up; any other change sends key down.
    if (e.change == Change::Release)
        Input(at, [&] { host_.KeyUp(key); });
    else
        Input(at, [&] { host_.KeyDown(key); });
}

void GameRunner::AnswerByKey(std::int64_t at, int key) {
    namespace keys = input::keys;
    // Return, Enter and Space accept, Escape declines, and any other key leaves the message open.
    if (key == keys::Return || key == keys::Enter || key == keys::Space)
        AnswerHere(at, MessageAnswer::Accepted);
    else if (key == keys::Escape)
        AnswerHere(at, MessageAnswer::Declined);
}

void GameRunner::KeyDown(std::int64_t at, int key) {
    if (!started_ || Stopped()) return;
    lastAt_ = at;
    // While a message is open, keys only answer it and are not entered in held_.
    if (message_) {
        AnswerByKey(at, key);
        return;
    }
    if (Held()) return;  // the keys are the open window's
    const input::Input in = input::Input::Key(key);
    const std::optional<Action> bound = settings_.bindings.ActionOf(in);
    if (!bound) return;
    ActionEvent(at, held_.Press(input::HeldActions::kKeyboard, in, *bound));
}

void GameRunner::KeyUp(std::int64_t at, int key) {
    if (!started_ || Stopped()) return;
    lastAt_ = at;
    const input::Input in = input::Input::Key(key);
    const std::optional<Action> bound = settings_.bindings.ActionOf(in);
    // The release is applied to held_ even during a hold; the engine hears of it only when not
    // held.
    const input::HeldActions::Event e = held_.Release(input::HeldActions::kKeyboard, in, bound);
    if (!Held()) ActionEvent(at, e);
}

void GameRunner::PadDown(std::int64_t at, int pad, input::PadButton button) {
    if (!started_ || Stopped()) return;
    lastAt_ = at;
    const bool south = button == input::PadButton::South;
    const bool east = button == input::PadButton::East;
    if (message_) {
        if (south || east) AnswerHere(at, south ? MessageAnswer::Accepted : MessageAnswer::Declined);
        return;
    }
    if (Held()) {
        // Within a modal window, the south and east buttons act for it as Return and Escape.
        if ((south || east) && onModalKey_) onModalKey_(south ? input::keys::Return : input::keys::Escape);
        return;
    }
    const input::Input in = input::Input::Pad(button);
    const std::optional<Action> bound = settings_.bindings.ActionOf(in);
    if (!bound) return;
    ActionEvent(at, held_.Press(pad, in, *bound));
    // Repeats already due run right after the press.
    RunRepeats(at);
}

void GameRunner::PadUp(std::int64_t at, int pad, input::PadButton button) {
    if (!started_ || Stopped()) return;
    lastAt_ = at;
    const input::Input in = input::Input::Pad(button);
    const input::HeldActions::Event e = held_.Release(pad, in, settings_.bindings.ActionOf(in));
    if (!Held()) ActionEvent(at, e);
}

void GameRunner::PadGone(std::int64_t at, int pad) {
    if (!started_ || Stopped()) return;
    lastAt_ = at;
    // A vanished pad lets go of every action it held, and each one is sent as a release.
    for (Action action : held_.ReleaseDevice(pad)) {
        if (!Held()) ActionEvent(at, {Change::Release, action});
    }
}

void GameRunner::TouchDown(std::int64_t at, Action action) {
    if (!started_ || Stopped() || Held()) return;
    lastAt_ = at;
    ActionEvent(at, held_.Press(input::HeldActions::kTouch, input::Input::Touch(action), action));
    RunRepeats(at);
}

void GameRunner::TouchUp(std::int64_t at, Action action) {
    if (!started_ || Stopped()) return;
    lastAt_ = at;
    const input::HeldActions::Event e =
        held_.Release(input::HeldActions::kTouch, input::Input::Touch(action), action);
    if (!Held()) ActionEvent(at, e);
}

void GameRunner::FocusLost(std::int64_t at) {
    if (!started_ || Stopped()) return;
    lastAt_ = at;
    for (Action action : held_.ReleaseAll()) {
        if (!Held()) ActionEvent(at, {Change::Release, action});
    }
}

void GameRunner::RunRepeats(std::int64_t at) {
    if (Held() || Stopped()) return;
    // Commands never repeat. A repeat that opens a message or a modal window stops the remaining
    // repeats.
    for (Action action : held_.DueRepeats(at, settings_.repeatDelayMs, settings_.repeatIntervalMs)) {
        if (IsCommand(action)) continue;
        const GameKey key = GameKeyOf(action);
        Input(at, [&] { host_.KeyDown(key); });
        if (Held() || Stopped()) return;
    }
}

// --- Messages --------------------------------------------------------------------------

void GameRunner::MessageShown(const std::string& text, MessageFace face) {
    ShownMessage shown;
    shown.text = text;
    shown.face = face;
    // serial_ numbers every message shown since the runner was built; Playback compares it with a
    // recording's openAtEnd.
    shown.serial = ++serial_;
    if (face == FaceContinue) {
        shown.secondsLeft = kCountdownSeconds;
        // Example: countdownSecondMs 1000 and a continue message shown at 5000 put the first
        // second's end at 6000.
        countdownNext_ = lastAt_ + settings_.countdownSecondMs;
    } else {
        countdownNext_ = -1;
    }
    message_ = std::move(shown);
    // A message that replaces another keeps the single hold already taken.
    if (!messageHeld_) {
        messageHeld_ = true;
        HoldClock(lastAt_);
    }
}

bool GameRunner::AfterCall(std::int64_t at) {
    if (depth_ > 0) return false;
    bool answered = false;
    for (;;) {
        // Loops because an auto-answer may show the next message. A message the host no longer has
        // is dropped and the clock released; the result tells whether any answer was given.
        if (message_ && (!host_.MessagePending() || host_.Ended())) {
            message_.reset();
            countdownNext_ = -1;
        }
        if (!message_ && messageHeld_) {
            messageHeld_ = false;
            ReleaseClock(at);
        }
        if (!message_ || !autoAnswer_ || host_.Ended()) return answered;
        const MessageAnswer answer = autoAnswer_(*message_);
        CallHost([&] { host_.Answer(answer); });
        answered = true;
    }
}

void GameRunner::Answer(std::int64_t at, MessageAnswer answer) {
    if (!host_.MessagePending() || host_.Ended()) return;
    lastAt_ = at;
    CallHost([&] { host_.Answer(answer); });
    AfterCall(at);
}

void GameRunner::AnswerHere(std::int64_t at, MessageAnswer answer) {
    if (!message_) return;
    // onClosed_ runs first, while the message is still the open one.
    if (onClosed_) onClosed_();
    Answer(at, answer);
}

void GameRunner::RunCountdown(std::int64_t at) {
    // Catches up every second that has passed: at 7200, with the next second due at 6000 and 1000
    // ms seconds, two seconds go.
    while (message_ && message_->secondsLeft > 0 && countdownNext_ >= 0 && at >= countdownNext_) {
        --message_->secondsLeft;
        countdownNext_ += settings_.countdownSecondMs;
        const std::uint64_t serial = message_->serial;
        if (onCountdown_) onCountdown_(message_->secondsLeft);
        // The callback may answer or replace the message; the serial check then ends this
        // countdown.
        if (!message_ || message_->serial != serial) return;
        if (message_->secondsLeft == 0) {
            countdownNext_ = -1;
            // At zero, the message times out.
            AnswerHere(at, MessageAnswer::TimedOut);
            return;
        }
    }
}

}  // namespace plimo

/*
 * Plays a script of timed events on the host through a runner whose session time is the script's
 * time. RunUntil takes the next time from the events and the due timers, sends each event of that
 * time as a runner input, answers any message through the EventDriver, then runs the timers
 * through that time. It finishes at the end time, when the engine ends, or at the message a
 * recording ended on. RecordingCheck compares state digests with recorded ones as ticks go by.
 */
#include "game/host/Playback.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace plimo::replay {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// A dialog hands back a full path.
std::string FullPath(const std::string& path) {
    // On error, the path is returned as given.
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

}  // namespace

MessageAnswer AnswerFor(AnswerMode mode, MessageFace face) {
    if (mode == AnswerMode::Accept) return MessageAnswer::Accepted;
    // Timeout mode times out only the continue message. Every other face, and every mode but
    // Accept, declines.
    if (mode == AnswerMode::Timeout && face == FaceContinue) return MessageAnswer::TimedOut;
    return MessageAnswer::Declined;
}

void Dispatch(GameHost& host, const ScriptEvent& e, const Progress& unlocked, EventDriver& driver) {
    switch (e.verb) {
        case Verb::Down:
            // A code with no game key is skipped.
            if (const auto key = GameKeyOfCode(e.number)) host.KeyDown(*key);
            break;
        case Verb::Up:
            if (const auto key = GameKeyOfCode(e.number)) host.KeyUp(*key);
            break;
        case Verb::Start: host.MenuStart(); break;
        case Verb::Stage:
            // A stage number outside 1 to the menu's item count, or given while stage select is
            // locked, does nothing.
            if (unlocked.stageSelect && e.number >= 1 && e.number <= host.Engine().StageMenuItemCount())
                host.MenuStageItem(e.number);
            break;
        case Verb::Speed:
            if (unlocked.speedSet) host.MenuSpeed(e.number);
            break;
        case Verb::Gravity:
            if (unlocked.gravitySet) host.MenuGravity(e.number);
            break;
        case Verb::Reverse:
            if (unlocked.reverse) host.MenuReverse();
            break;
        case Verb::Pause: host.MenuPause(); break;
        case Verb::Death: host.Death(); break;
        case Verb::Minimize: host.Minimized(); break;
        case Verb::About: host.MenuAbout(); break;
        case Verb::Music: host.MenuMusic(); break;
        case Verb::Open:
            // The choice is set before MenuOpen, which may ask the driver for it; an event with no
            // path gives none.
            driver.SetDialogChoice(e.arg ? std::optional<std::string>(FullPath(*e.arg)) : std::nullopt);
            host.MenuOpen();
            break;
        case Verb::Diag: host.CharacterDoubleClicked(); break;
        // An Answer event changes only how later messages are answered; the engine sees nothing.
        case Verb::Answer: driver.SetAnswerMode(e.answer); break;
        case Verb::Exit: host.GameExit(); break;
    }
}

void AnswerMessages(GameHost& host, EventDriver& driver) {
    while (host.MessagePending() && !host.Ended()) host.Answer(driver.AnswerMessage());
}

namespace {

RunnerSettings VirtualClock() {
    RunnerSettings settings;
    settings.virtualClock = true;
    return settings;
}

}  // namespace

Playback::Playback(GameRunner& runner, const std::vector<ScriptEvent>& events, const Progress& unlocked,
                   EventDriver& driver, std::int64_t end, bool timersAtEnd, Hooks hooks, std::int64_t openAtEnd)
    : runner_(runner),
      host_(runner.Host()),
      events_(events),
      unlocked_(unlocked),
      driver_(driver),
      end_(end),
      timersAtEnd_(timersAtEnd),
      hooks_(std::move(hooks)),
      openAtEnd_(openAtEnd) {
    if (hooks_.afterTimer) host_.OnTimer(hooks_.afterTimer);
}

Playback::Playback(GameHost& host, const std::vector<ScriptEvent>& events, const Progress& unlocked,
                   EventDriver& driver, std::int64_t end, bool timersAtEnd, Hooks hooks)
    : own_(std::make_unique<GameRunner>(host, VirtualClock())),
      runner_(*own_),
      host_(host),
      events_(events),
      unlocked_(unlocked),
      driver_(driver),
      end_(end),
      timersAtEnd_(timersAtEnd),
      hooks_(std::move(hooks)) {
    runner_.StartClock(host.Now(), host.Now());
    if (hooks_.afterTimer) host_.OnTimer(hooks_.afterTimer);
}

Playback::~Playback() = default;

std::int64_t Playback::NextTime() const {
    // Past the last event, kNever leaves only the next due timer.
    const std::int64_t eventTime = next_ < events_.size() ? events_[next_].time : kNever;
    return std::min(eventTime, host_.NextDue());
}

bool Playback::AnswerWaiting(std::int64_t now) {
    while (host_.MessagePending() && !host_.Ended()) {
        const ShownMessage* shown = runner_.Message();
        // The message whose serial, counted from the runner's start, equals openAtEnd_ is the one
        // the recording ended at, and it stays open. An openAtEnd_ of 0 matches none.
        if (openAtEnd_ > 0 && shown != nullptr && static_cast<std::int64_t>(shown->serial) == openAtEnd_)
            return false;
        runner_.Answer(now, driver_.AnswerMessage());
    }
    return true;
}

bool Playback::RunUntil(std::int64_t limit) {
    while (!done_) {
        if (host_.Ended()) {
            done_ = true;
            break;
        }
        const std::int64_t now = NextTime();
        // A time past the end finishes the playback; a time past limit only pauses it, and true is
        // returned.
        if (now > end_) {
            done_ = true;
            break;
        }
        if (now > limit) break;
        if (hooks_.atTime) hooks_.atTime(now);
        // Every event at this time goes in first, each followed by answering what it showed.
        for (; next_ < events_.size() && events_[next_].time == now; ++next_) {
            const ScriptEvent& event = events_[next_];
            runner_.Input(now, [&] { Dispatch(host_, event, unlocked_, driver_); });
            const bool answered = AnswerWaiting(now);
            if (host_.Ended() || !answered) {
                done_ = true;
                return false;
            }
            if (hooks_.afterEvent) hooks_.afterEvent(event);
        }
        // Example: with end 100 and timersAtEnd false, events at 100 run but a tick due at 100
        // does not.
        if (now == end_ && !timersAtEnd_) {
            done_ = true;
            break;
        }
        runner_.RunTimersTo(now, true);
        if (!AnswerWaiting(now)) {
            done_ = true;
            break;
        }
    }
    return !done_;
}

void RecordingCheck::AfterTick(std::int64_t ticks, const PlayState& state) {
    while (next_ < checks_.size() && checks_[next_].tick < ticks) ++next_;
    if (next_ == checks_.size() || checks_[next_].tick != ticks) return;
    // Only the first mismatch is kept.
    if (!firstDiffering_ && Digest(state) != checks_[next_].digest) firstDiffering_ = checks_[next_];
}

}  // namespace plimo::replay

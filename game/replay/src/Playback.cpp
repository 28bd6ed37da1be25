#include "game/replay/Playback.h"

#include "game/core/Cleater.h"
#include "common/RegularFile.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <sstream>

namespace plimo::replay {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// A dialog hands back a full path.
std::string FullPath(const std::string& path) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

}  // namespace

bool LoadReplay(const std::string& path, LoadedReplay& replay, std::string& error) {
    // Read as every file is: a regular file, never waited on, at most
    // kLargestReplayFile bytes.
    std::string bytes;
    FileReadFailure failure;
    if (!ReadRegularFile(path, kLargestReplayFile, bytes, failure)) {
        using Kind = FileReadFailure::Kind;
        error = failure.kind == Kind::Missing || failure.kind == Kind::CannotOpen
                    ? "cannot read the replay " + path + ": " + failure.Describe(kLargestReplayFile)
                    : "the replay " + path + " " + failure.Describe(kLargestReplayFile);
        return false;
    }
    std::istringstream file(std::move(bytes));
    std::string problem;
    if (!ReadReplay(file, replay, problem)) {
        error = path + ": " + problem;
        return false;
    }
    return true;
}

bool ReadReplay(std::istream& in, LoadedReplay& replay, std::string& error) {
    std::string problem;
    if (ParseReplay(in, replay.file, problem)) {
        std::istringstream script(replay.file.script);
        ParseScript(script, replay.events, problem);
    }
    if (problem.empty()) return true;
    error = problem;
    return false;
}

std::string StageFileProblem::Describe() const {
    return unreadable ? "the stage file " + path + " of the replay cannot be read"
                      : "the stage file " + path + " has changed since the replay was recorded";
}

std::optional<StageFileProblem> ChangedStageFile(const ReplayFile& replay) {
    for (const auto& [stagePath, digest] : replay.files) {
        const auto now = FileDigest(stagePath);
        if (!now || *now != digest) return StageFileProblem{stagePath, !now};
    }
    return std::nullopt;
}

MessageAnswer AnswerFor(Answer mode, MessageFace face) {
    if (mode == Answer::Accept) return MessageAnswer::Accepted;
    if (mode == Answer::Timeout && face == FaceContinue) return MessageAnswer::TimedOut;
    return MessageAnswer::Declined;
}

void Dispatch(Cleater& engine, const ScriptEvent& e, const Progress& unlocked, EventDriver& driver) {
    switch (e.verb) {
        case Verb::Down:
            if (const auto key = GameKeyOfCode(e.number)) engine.KeyDown(*key);
            break;
        case Verb::Up:
            if (const auto key = GameKeyOfCode(e.number)) engine.KeyUp(*key);
            break;
        case Verb::Start: engine.MenuStart(); break;
        case Verb::Stage:
            if (unlocked.stageSelect && e.number >= 1 && e.number <= engine.StageMenuItemCount())
                engine.MenuStageItem(e.number);
            break;
        case Verb::Speed:
            if (unlocked.speedSet) engine.MenuSpeed(e.number);
            break;
        case Verb::Gravity:
            if (unlocked.gravitySet) engine.MenuGravity(e.number);
            break;
        case Verb::Reverse:
            if (unlocked.reverse) engine.MenuReverse();
            break;
        case Verb::Pause: engine.MenuPause(); break;
        case Verb::Death: engine.Death(); break;
        case Verb::Minimize: engine.Minimized(); break;
        case Verb::About: engine.MenuAbout(); break;
        case Verb::Music: engine.MenuMusic(); break;
        case Verb::Open:
            driver.SetDialogChoice(e.arg ? std::optional<std::string>(FullPath(*e.arg)) : std::nullopt);
            engine.MenuOpen();
            break;
        case Verb::Diag: engine.CharacterDoubleClicked(); break;
        case Verb::Answer: driver.SetAnswerMode(e.answer); break;
        case Verb::Exit: engine.GameExit(); break;
    }
}

void AnswerMessages(Cleater& engine, Session& session, EventDriver& driver) {
    while (engine.MessagePending() && !engine.Ended()) session.Answer(driver.AnswerMessage());
}

Playback::Playback(Cleater& engine, Session& session, const std::vector<ScriptEvent>& events,
                   const Progress& unlocked, EventDriver& driver, std::int64_t end,
                   bool timersAtEnd, Hooks hooks)
    : engine_(engine),
      session_(session),
      events_(events),
      unlocked_(unlocked),
      driver_(driver),
      end_(end),
      timersAtEnd_(timersAtEnd),
      hooks_(std::move(hooks)) {}

std::int64_t Playback::NextTime() const {
    const std::int64_t eventTime = next_ < events_.size() ? events_[next_].time : kNever;
    return std::min(eventTime, session_.NextDue());
}

bool Playback::RunUntil(std::int64_t limit) {
    while (!done_) {
        if (engine_.Ended()) {
            done_ = true;
            break;
        }
        const std::int64_t now = NextTime();
        if (now > end_) {
            done_ = true;
            break;
        }
        if (now > limit) break;
        session_.SetNow(now);
        if (hooks_.atTime) hooks_.atTime(now);
        for (; next_ < events_.size() && events_[next_].time == now; ++next_) {
            Dispatch(engine_, events_[next_], unlocked_, driver_);
            AnswerMessages(engine_, session_, driver_);
            if (engine_.Ended()) {
                done_ = true;
                return false;
            }
            if (hooks_.afterEvent) hooks_.afterEvent(events_[next_]);
        }
        if (now == end_ && !timersAtEnd_) {
            done_ = true;
            break;
        }
        session_.RunDue(now, [this](TimerEvent e) {
            if (e == TimerEvent::Tick) ++ticks_;
            if (hooks_.afterTimer) hooks_.afterTimer(e, ticks_);
            return true;
        });
        AnswerMessages(engine_, session_, driver_);
    }
    return !done_;
}

}  // namespace plimo::replay

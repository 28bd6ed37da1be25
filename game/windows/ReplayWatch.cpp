#include "game/windows/ReplayWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <filesystem>

namespace plimo {

namespace {

// A watched unlock renames nothing of the player's stage folder.
std::string NoStageFolder() {
    return (std::filesystem::temp_directory_path() / "plimo-replay-has-no-stage-folder").string() + "/";
}

RunnerSettings VirtualClock() {
    RunnerSettings settings;
    settings.virtualClock = true;
    return settings;
}

}  // namespace

ReplayWatch::ReplayWatch(replay::LoadedReplay replay, PlayView& view, QObject* parent)
    : QObject(parent),
      replay_(std::move(replay)),
      field_(view),
      // No trace is left: no record saved, no unlock counted.
      host_(GameOutside{.field = &field_, .window = this, .messages = this},
            HostSettings{NoStageFolder(), false, false}),
      runner_(host_, VirtualClock()),
      verdict_(replay_.file),
      playback_(runner_, replay_.events, replay_.file.progress, *this, replay_.file.end.time,
                replay_.file.end.timers,
                {.atTime = {}, .afterEvent = {},
                 .afterTimer =
                     [this](TimerEvent event, std::int64_t ticks) {
                         if (event == TimerEvent::Tick) verdict_.AfterTick(ticks, host_.State());
                     }},
                replay_.file.end.message) {}

ReplayWatch::~ReplayWatch() = default;

void ReplayWatch::Start() {
    runner_.Start(0, replay_.file.progress, replay_.file.seed);
    if (!playback_.AnswerWaiting(0)) {
        Finish();
        return;
    }
    leadingIn_ = true;
    clock_.Start();
    ShowCaption(QCoreApplication::translate("ReplayWatch", "準備中…").toStdString());
    clock_.WakeSoon();
}

// The lead-in runs as fast as it goes, a slice of a few milliseconds at a
// time: between slices the window is drawn, Esc stops the watching and the
// session's end is handled, however long the lead-in is.
bool ReplayWatch::RunLeadIn() {
    constexpr std::int64_t kSliceMs = 15;
    constexpr std::int64_t kStepMs = 1000;  // session time per step: twenty ticks at most
    const std::int64_t last = replay_.file.game.time - 1;
    QElapsedTimer slice;
    slice.start();
    while (slice.elapsed() < kSliceMs) {
        const std::int64_t next = playback_.NextTime();
        if (next > last || playback_.Done()) return true;
        playback_.RunUntil(std::min(last, next + kStepMs));
    }
    return playback_.NextTime() > last || playback_.Done();
}

void ReplayWatch::RunToEnd() {
    if (done_) return;
    clock_.Stop();
    leadingIn_ = false;
    playback_.RunUntil(replay_.file.end.time);
    Finish();
}

bool ReplayWatch::LeadingIn() const { return leadingIn_; }

void ReplayWatch::OnClock(std::int64_t now) {
    if (done_) return;
    if (leadingIn_) {
        if (!RunLeadIn()) {
            clock_.WakeSoon();
            return;
        }
        leadingIn_ = false;
        ShowCaption(gameCaption_);
        gameBegan_ = clock_.Now();
        now = gameBegan_;
    }
    if (!playback_.RunUntil(ReplayTime(now))) Finish();
}

void ReplayWatch::Finish() {
    if (done_) return;
    done_ = true;
    clock_.Stop();
    verdict_.End(host_.State());
    reached_ = *verdict_.Reached();
    emit Finished();
}

void ReplayWatch::ShowCaption(const std::string& text) {
    caption_ = QString::fromStdString(text);
    emit CaptionChanged(caption_);
}

void ReplayWatch::SetCaption(const std::string& caption) {
    gameCaption_ = caption;
    if (!leadingIn_) ShowCaption(caption);
}

// The message is shown after the caption until the caption next changes;
// the playback answers it as recorded.
void ReplayWatch::ShowMessage(const std::string& text, MessageFace face) {
    messageFace_ = face;
    if (leadingIn_) return;
    ShowCaption(gameCaption_.empty() ? text : gameCaption_ + " - " + text);
}

std::optional<std::string> ReplayWatch::ChooseStageFile(const std::string&) {
    std::optional<std::string> choice = std::move(choice_);
    choice_.reset();
    return choice;
}

}  // namespace plimo

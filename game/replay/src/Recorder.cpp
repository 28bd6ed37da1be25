#include "game/replay/Replay.h"
#include "game/replay/Script.h"
#include "stage/StageFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace plimo::replay {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string LocalTime(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace

std::optional<std::uint64_t> FileDigest(const std::string& path) {
    // Read as a stage file is read: a path a replay names may be anything
    // (a device, a pipe with no writer), and must not hang the reader.
    std::string bytes;
    StageFileError error;
    if (!ReadStageFileBytes(path, bytes, error)) return std::nullopt;
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

static std::string ProgressText(const Progress& p) {
    return "total=" + std::to_string(p.total) + " smile=" + TrueFalse(p.smile) +
           " speed=" + TrueFalse(p.speedSet) + " select=" + TrueFalse(p.stageSelect) +
           " gravity=" + TrueFalse(p.gravitySet) + " zerog=" + TrueFalse(p.zeroGStage) +
           " reverse=" + TrueFalse(p.reverse) + " music=" + TrueFalse(p.music);
}

GameEnd GameEnd::Of(std::int64_t time, bool timers, const PlayState& state) {
    GameEnd end;
    end.time = time;
    end.timers = timers;
    end.mode = state.gameMode;
    end.stage = state.body.StageIndex;
    end.lives = state.body.Lives;
    end.total = state.total;
    end.digest = Digest(state);
    return end;
}

bool GameEnd::Matches(const GameEnd& o) const {
    return mode == o.mode && stage == o.stage && lives == o.lives && total == o.total &&
           digest == o.digest;
}

std::string GameEnd::Describe() const {
    return "mode=" + std::to_string(mode) + " stage=" + std::to_string(stage) +
           " lives=" + std::to_string(lives) + " total=" + std::to_string(total) +
           " digest=" + Hex(digest);
}

void Recorder::BeginRun(std::uint32_t seed, const Progress& progress) {
    *this = Recorder();
    running_ = true;
    seed_ = seed;
    progress_ = progress;
}

void Recorder::Input(std::int64_t time, const std::string& verb, const std::string& arg) {
    if (!running_) return;
    std::string text = std::to_string(time) + " " + verb;
    if (!arg.empty()) text += " " + arg;
    inputLine_ = lines_.size();
    lines_.push_back({std::move(text)});
}

// The argument known late is the open dialog's path: written so that any
// path reads back.
void Recorder::SetInputArgument(const std::string& arg) {
    if (inputLine_ == kNone || arg.empty()) return;
    lines_[inputLine_].text += " " + PathText(arg);
}

// The script sets how the following messages are answered, so the answer
// goes in before the event that showed the offer (at the same time: a
// timer's event comes after the inputs of its time).
void Recorder::ContinueAnswered(std::int64_t time, MessageAnswer answer) {
    if (!running_) return;
    const char* mode = answer == MessageAnswer::Accepted   ? "accept"
                       : answer == MessageAnswer::TimedOut ? "timeout"
                                                           : "decline";
    const std::size_t at = inputLine_ != kNone ? inputLine_ : messageLine_;
    messageLine_ = kNone;
    if (answerMode_ == mode) return;
    answerMode_ = mode;
    Line line{std::to_string(time) + " answer " + mode};
    if (at != kNone) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        if (inputLine_ != kNone) ++inputLine_;
    } else {
        lines_.push_back(std::move(line));
    }
}

void Recorder::Ticked(std::int64_t time, std::int64_t ticks, const PlayState& state) {
    if (!gameRunning_ || ticks % kCheckEvery != 0) return;
    lines_.push_back({std::to_string(time) + " check " + std::to_string(ticks) + " " +
                          Hex(Digest(state)),
                      true});
}

void Recorder::StageFileRead(const std::string& path) {
    if (!running_ || path.empty()) return;
    for (const auto& file : files_)
        if (file.first == path) return;
    if (const auto digest = FileDigest(path)) files_.emplace_back(path, *digest);
}

void Recorder::StartGame(const GameStart& start) {
    if (!running_) return;
    start_ = start;
    gameRunning_ = true;
    recordedAt_ = LocalTime("%Y-%m-%d_%H-%M-%S");
    // The zone's offset makes the time absolute: the kept replays are
    // pruned by it, whatever zone each was recorded in.
    recordedLine_ = recordedAt_ + " " + LocalTime("%z");
}

std::string Recorder::FinishGame(const GameEnd& end) {
    std::string text = Snapshot(end);
    gameRunning_ = false;
    return text;
}

std::string Recorder::Snapshot(const GameEnd& end) const {
    if (!gameRunning_) return {};
    std::string text = "plimo-replay 1\n";
    text += "recorded " + recordedLine_ + "\n";
    text += "seed " + std::to_string(seed_) + "\n";
    text += "progress " + ProgressText(progress_) + "\n";
    for (const auto& [path, digest] : files_) text += "file " + Hex(digest) + " " + PathText(path) + "\n";
    text += "game-start " + std::to_string(start_.time) + "\n";
    text += "game-stage " + (start_.stagePath.empty() ? std::string() : PathText(start_.stagePath)) + "\n";
    text += "game-progress " + ProgressText(start_.progress) + "\n";
    text += "game-settings speed=" + std::to_string(start_.speed) +
            " gravity=" + std::to_string(start_.gravity) + " reverse=" + TrueFalse(start_.reverse) +
            "\n";
    text += "events\n";
    // The end of the game is the end of the log: the lines of an input that
    // starts the next game come after this.
    const std::size_t last = inputLine_ != kNone ? inputLine_ : lines_.size();
    // The lead-in keeps its checks: they bound the time a reader plays (a
    // check at least every ten ticks), and plimo-sim checks them too.
    for (std::size_t i = 0; i < last; ++i) text += lines_[i].text + "\n";
    text += "end " + std::to_string(end.time) + " timers=" + (end.timers ? "yes" : "no") + " ";
    if (end.message > 0) text += "message=" + std::to_string(end.message) + " ";
    text += end.Describe() + "\n";
    return text;
}

}  // namespace plimo::replay

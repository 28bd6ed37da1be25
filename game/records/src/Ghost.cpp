#include "game/records/Ghost.h"

#include "game/core/Sprite.h"

namespace plimo::records {

Ghost::Ghost(const std::string& stageFolder, const Progress& progress, const std::string& path, int index,
             const PlayOptions& options, const Record& run)
    : run_(run) {
    HostSettings settings;
    settings.stageFolder = stageFolder;
    settings.progressSaved = false;
    settings.unlocksCount = false;
    host_ = std::make_unique<GameHost>(GameOutside{}, settings);
    host_->PlayFromStage(progress, path, index, 1);
    if (host_->MessagePending() || host_->State().gameMode != ModePlaying ||
        host_->State().body.StageIndex != index)
        return;
    host_->MenuGravity(options.gravity);
    if (options.reverse) host_->MenuReverse();
    // The idle count the run began with, where the ghost can take it as the
    // player did: standing still on the start cell, not yet asleep.
    if (run_.startIdle < kAsleepAtIdle && host_->State().body.Action == ActStanding) {
        for (int i = 0; i < run_.startIdle; ++i) host_->IdleNow();
    }
    valid_ = true;
}

Ghost::~Ghost() = default;

void Ghost::Give(const RunInput& input) {
    switch (input.kind) {
        case RunInput::Kind::Down: host_->KeyDown(input.key); break;
        case RunInput::Kind::Up: host_->KeyUp(input.key); break;
        case RunInput::Kind::Idle: host_->IdleNow(); break;
    }
}

void Ghost::Tick() {
    if (!valid_ || Finished()) return;
    const auto giveDue = [this] {
        while (next_ < run_.inputs.size() && run_.inputs[next_].tick <= ticks_) Give(run_.inputs[next_++]);
    };
    giveDue();
    host_->TickNow();
    ++ticks_;
    // The inputs after the last tick (a key let go that took the last banana).
    if (Finished()) giveDue();
}

}  // namespace plimo::records

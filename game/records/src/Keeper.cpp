#include "game/records/Keeper.h"

namespace plimo::records {

RecordKeeper::RecordKeeper(const GameHost& host, RecordBook& book)
    : host_(host), book_(book), today_(&Today) {}

RecordKeeper::~RecordKeeper() = default;

// Turned on before the run's first tick (while the greeting is open, say),
// the ghost starts with it.
void RecordKeeper::SetGhostShown(bool shown) {
    ghostShown_ = shown;
    if (!shown) ghost_.reset();
    if (shown && !ghost_ && running_ && ticks_ == 0) StartGhost();
}

PlayOptions RecordKeeper::CurrentOptions() const {
    return {host_.Engine().TickInterval(), host_.State().gravityLevel, host_.State().Reverse()};
}

RecordKey RecordKeeper::CurrentKey() const {
    return {set_, host_.State().body.StageIndex, CurrentOptions()};
}

void RecordKeeper::SetRead(const std::string& path) {
    setPath_ = path;
    set_ = SetDigest(path);
    running_ = false;
    ghost_.reset();
}

void RecordKeeper::StageStarted(int index) {
    running_ = true;
    stage_ = index;
    ticks_ = 0;
    run_ = Record();
    run_.startIdle = host_.State().idleTicks;
    startOptions_ = CurrentOptions();
    ghost_.reset();
    if (ghostShown_) StartGhost();
}

void RecordKeeper::StartGhost() {
    const Record* best = book_.Find({set_, stage_, startOptions_});
    if (!best || best->inputs.empty()) return;
    auto ghost = std::make_unique<Ghost>(host_.Engine().StageFolder(), host_.CurrentProgress(), setPath_, stage_,
                                         startOptions_, *best);
    if (ghost->Valid()) ghost_ = std::move(ghost);
}

void RecordKeeper::Add(RunInput input) {
    if (!running_) return;
    if (run_.inputs.size() >= kMaxInputs) {
        running_ = false;  // too long a run to keep
        return;
    }
    run_.inputs.push_back(input);
}

void RecordKeeper::KeyTaken(GameKey key, bool down) {
    Add({static_cast<std::int32_t>(ticks_), down ? RunInput::Kind::Down : RunInput::Kind::Up, key});
}

void RecordKeeper::IdleTaken() { Add({static_cast<std::int32_t>(ticks_), RunInput::Kind::Idle, GameKey::Left}); }

// Every tick of a run is played under the options it is kept under: a
// change before its first tick is the run's options, a later one voids it.
void RecordKeeper::TickTaken() {
    if (running_) {
        const PlayOptions now = CurrentOptions();
        if (now != startOptions_ && ticks_ == 0) {
            startOptions_ = now;
            ghost_.reset();
            if (ghostShown_) StartGhost();
        } else if (now != startOptions_) {
            running_ = false;
        }
    }
    if (ghost_) ghost_->Tick();
    if (!running_) return;
    if (++ticks_ >= kMaxTicks) running_ = false;
}

void RecordKeeper::StageCleared(int index) {
    const bool timed = running_ && index == stage_;
    running_ = false;
    if (!timed) return;
    run_.ticks = ticks_;
    run_.date = today_();
    const RecordKey key{set_, index, startOptions_};
    if (book_.Offer(key, run_) && kept_) kept_(key, *book_.Find(key));
}

}  // namespace plimo::records

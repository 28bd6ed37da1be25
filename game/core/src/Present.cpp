// The engine's events on the play state: the keys, the tick and the idle
// timer run the pure step; the outcomes it reports run the course of the
// game; then the windows are shown what the state says.
#include "game/core/Cleater.h"
#include "game/core/Course.h"
#include "game/core/Sprite.h"

namespace plimo {

void Cleater::CharacterTick() {
    HandleEvent([this] {
        if (state_.gameMode == ModePlaying) watch_.TickTaken();
        plimo::CharacterTick(state_, view_);
        if (state_.pending != Outcome::None) Run(RunOutcomes());
    });
}

void Cleater::IdleTick() {
    HandleEvent([this] {
        if (state_.gameMode == ModePlaying) watch_.IdleTaken();
        plimo::IdleTick(state_);
    });
}

void Cleater::KeyDown(GameKey key) {
    HandleEvent([&] {
        if (state_.gameMode == ModePlaying) watch_.KeyTaken(key, true);
        plimo::PressKey(state_, key);
    });
}

void Cleater::KeyUp(GameKey key) {
    HandleEvent([&] {
        if (state_.gameMode == ModePlaying) watch_.KeyTaken(key, false);
        plimo::ReleaseKey(state_, view_, key);
        if (state_.pending != Outcome::None) Run(RunOutcomes());
    });
}

// Each outcome runs as the cell test would have run it, inside the step;
// the step then goes on from where it stopped, on the state the outcome
// left (a new stage start, a game over).
Flow Cleater::RunOutcomes() {
    while (state_.pending != Outcome::None) {
        const auto [outcome, resume] = TakeOutcome(state_);
        switch (outcome) {
            case Outcome::StageCleared:
                co_await ClearStage();
                break;
            case Outcome::LifeLost:
                co_await LoseLife();
                break;
            case Outcome::DemoEnded:
                PlayMusic(MusicSlot::Ending);
                co_await ShowMessage("All Cear!", FaceHappy);
                break;
            case Outcome::None:
                break;
        }
        if (ended_) co_return;  // the rest of the step never runs
        plimo::Resume(state_, view_, resume);
    }
}

void Cleater::RefreshStageView() { view_ = MakeStageView(set_, state_.body.StageIndex); }

const GameStageInfo& Cleater::CurrentStage() const {
    const int n = state_.body.StageIndex;
    return set_.stages[static_cast<std::size_t>(n >= 0 && n < kStageSlots ? n : 0)];
}

bool Cleater::BananaPresent(int index) const {
    return index >= 1 && index <= kBananaSlots && state_.BananaShown(index);
}

void Cleater::SetPicture(Picture picture) { state_.picture = picture; }

void Cleater::Present() {
    progress_.total = state_.total;
    if (shown_.picture != static_cast<int>(state_.picture)) {
        shown_.picture = static_cast<int>(state_.picture);
        field_.SetCharacterPicture(state_.picture);
    }
    const PlayerBody& b = state_.body;
    const int mineX = SpriteX(state_), mineY = SpriteY(state_);
    if (!shown_.placed || mineX != shown_.mineX || mineY != shown_.mineY) {
        shown_.mineX = mineX;
        shown_.mineY = mineY;
        field_.MoveCharacter(mineX, mineY);
    }
    const int stageX = playWidth_ / 2 - b.CentreX, stageY = playHeight_ / 2 - b.CentreY;
    if (!shown_.placed || stageX != shown_.stageX || stageY != shown_.stageY) {
        shown_.stageX = stageX;
        shown_.stageY = stageY;
        field_.MoveStage(stageX, stageY);
    }
    shown_.placed = true;
    const std::uint8_t changed = shown_.bananas ^ state_.bananas;
    for (int i = 1; i <= kBananaSlots; ++i)
        if (changed & (1u << (i - 1))) field_.SetFoodVisible(i, state_.BananaShown(i));
    shown_.bananas = state_.bananas;
}

}  // namespace plimo

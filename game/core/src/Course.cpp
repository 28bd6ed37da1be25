/*
 * These are the course rules, working on a PlayState and the stage set. They change mode, lives,
 * bananas and picture, then return a verdict (AfterMiss, AfterClear, Ending, or a taken outcome).
 * The engine's flow acts on that verdict with screen, music and messages.
 */
#include "game/core/Course.h"

#include "Arithmetic.h"

namespace plimo {

// Hands back the pending outcome and its resume point, then clears both, so each outcome is taken
// once.
PendingOutcome TakeOutcome(PlayState& s) {
    const PendingOutcome taken{s.pending, s.resume};
    s.pending = Outcome::None;
    s.resume = ResumePoint::None;
    return taken;
}

void BeginNewGame(PlayState& s, const GameStageSet& set) {
    s.body.Lives = set.lives;
    s.body.Friction = set.friction;
}

bool StartEntersPlay(const PlayState& s) {
    return s.gameMode != ModeEndingDemo && s.gameMode != ModeFreeMode;
}

void StartStage(PlayState& s, const GameStageSet& set, int n, StageView& view) {
    // A slot outside 0 to kStageSlots-1 leaves the state untouched.
    if (n < 0 || n >= kStageSlots) return;
    // The ending demo and free mode keep their own mode through a stage start.
    if (StartEntersPlay(s)) s.gameMode = ModePlaying;
    const GameStageInfo& stage = set.stages[static_cast<std::size_t>(n)];
    s.bananas &= 1u;  // bananas 2 to 5 hidden
    const int count = Clamp(stage.bananaCount, 0, kBananaSlots);
    // Bit i-1 marks banana i as shown. For example, a count of 3 sets bits 0 to 2, giving a mask
    // of 0x07, and a count above kBananaSlots is capped.
    for (int i = 1; i <= count; ++i) s.bananas |= static_cast<std::uint8_t>(1u << (i - 1));
    s.bananasLeft = stage.bananaCount;
    s.body.StageIndex = static_cast<std::int16_t>(n);
    view = MakeStageView(set, n);

    s.vSpeed = 0;
    s.hSpeed = 0;
    s.SetFlag(kFlagJumpHeld, false);
    s.SetFlag(kFlagDownHeld, false);
    s.heldDirection = HeldNone;
    s.body.Action = ActStanding;
    // Turns the start cell into pixels. Start (2, 5) gives x = 2*32+2 = 66 and y = 5*32-4 = 156.
    PlaceCharacter(s, view, stage.startX * 32 + 2, stage.startY * 32 - 4);
}

AfterMiss LoseLife(PlayState& s) {
    s.body.Lives = Saturate16(s.body.Lives - 1);
    s.picture = Picture::Dying;
    // A miss with one life left reaches 0 and is game over, as is any count at or below 0.
    if (s.body.Lives > 0) {
        s.gameMode = ModeMissed;
        return AfterMiss::StartAgain;
    }
    s.gameMode = ModeGameOver;
    return AfterMiss::GameOver;
}

// A continue costs 10 from the total, so it is offered only when the total can pay for it.
bool ContinueOffered(const PlayState& s) { return s.total >= 10; }

void AcceptContinue(PlayState& s, const GameStageSet& set) {
    s.body.Lives = set.lives;
    // A total of 25 becomes 15. The branch for totals under 10 keeps the total from going negative
    // if this is called without an offer.
    s.total = static_cast<std::int16_t>(s.total >= 10 ? s.total - 10 : 0);
}

AfterClear ClearStage(PlayState& s, const GameStageSet& set) {
    s.picture = Picture::Happy;
    // The last stage is the one whose index equals set.count, so clearing it is the all clear.
    return s.body.StageIndex == set.count ? AfterClear::AllClear : AfterClear::NextStage;
}

void GoOnPlaying(PlayState& s) {
    const bool playEnded = s.gameMode == ModeGameOver || s.gameMode == ModeFinished ||
                           s.gameMode == ModeEndingDemo || s.gameMode == ModeFreeMode;
    // Modes where play has ended are kept, and any other mode, such as missed, returns to playing.
    if (!playEnded) s.gameMode = ModePlaying;
}

Ending AllClear(PlayState& s, const GameStageSet& set) {
    s.demoTicks = 0;
    // Ending types 0 to 2 pick an ending, and any other value lets play go on with the mode
    // unchanged.
    switch (set.endingType) {
        case 0:
            s.picture = Picture::Happy;
            return Ending::Message;
        case 1:
            return Ending::Demo;
        case 2:
            s.gameMode = ModeFreeMode;
            return Ending::FreeMode;
        default:
            return Ending::PlayOn;
    }
}

void FinishAllClear(PlayState& s) { s.gameMode = ModeFinished; }

void EnterEndingDemo(PlayState& s) { s.gameMode = ModeEndingDemo; }

}  // namespace plimo

// The pure step: the keys, the tick of the character's Action, collision,
// placement and the cell test, and the idle timer, all on a PlayState.
#include "Arithmetic.h"
#include "game/core/PlayState.h"
#include "game/core/Sprite.h"
#include "settings/Progress.h"

#include <cstring>

namespace plimo {

namespace {

// --- Numbers ----------------------------------------------------------------

// SplitMix64; the top 53 bits make the fraction.
double NextRandom(std::uint64_t& state) {
    // Each call advances the state, so one seed always gives the same sequence; the result lies in
    // [0, 1).
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// Runs the counter low, ..., high, ..., low, ... with the direction kept
// beside it.
void PingPong(std::int16_t& counter, std::int8_t& direction, int low, int high) {
    // Direction 0 moves nothing and becomes 1. With low 0 and high 2, from 0 with direction 1 the
    // counter runs 1, 2 (turns), 1, 0 (turns), 1.
    counter = static_cast<std::int16_t>(counter + direction);
    if (direction == 1 && counter >= high) direction = -1;
    if (direction == 0) direction = 1;
    if (direction == -1 && counter <= low) direction = 1;
}

// Reverse flips which way the direction keys push the horizontal speed.
int ReverseSign(const PlayState& s) { return s.Reverse() ? -1 : 1; }

// Speeds are in tenths of a pixel per tick; both signs are bounded before the 16-bit store.
void ClampHSpeed(PlayState& s, int value, int limit) {
    if (value > limit) value = limit;
    if (value < -limit) value = -limit;
    s.hSpeed = Saturate16(value);
}

// --- The probes: a block beside the character's cell, touching it -------------

bool HitLeft(const PlayState& s, const StageView& v) {
    const PlayerBody& b = s.body;
    // Touching means the left edge is at or left of the cell's left border: for CellX 3, X 96 hits
    // and X 97 does not.
    return v.TileAt(b.CellX - 1, b.CellY) == kTileBlock && b.X < b.CellX * 32 + 1;
}

bool HitAbove(const PlayState& s, const StageView& v) {
    const PlayerBody& b = s.body;
    return v.TileAt(b.CellX, b.CellY - 1) == kTileBlock && b.Y < b.CellY * 32 + 1;
}

bool HitBelow(const PlayState& s, const StageView& v) {
    const PlayerBody& b = s.body;
    // BottomY must reach the next row's top: for CellY 2, a BottomY of 96 or more hits.
    return v.TileAt(b.CellX, b.CellY + 1) == kTileBlock && b.BottomY > (b.CellY + 1) * 32 - 1;
}

bool HitRight(const PlayState& s, const StageView& v) {
    const PlayerBody& b = s.body;
    // RightX must reach the next column: for CellX 3, a RightX of 128 or more hits.
    return v.TileAt(b.CellX + 1, b.CellY) == kTileBlock && b.RightX > (b.CellX + 1) * 32 - 1;
}

// How far the picture is drawn above Y, by Action.
std::int8_t SpriteLift(std::int16_t action) {
    switch (action) {
        case ActRising:
        case ActCharging:
        case ActAsleep:
        case ActSmiling:
            return 0;
        case ActFalling:
            return 5;
        default:
            return 2;
    }
}

Picture AirPicture(std::int16_t hSpeed, Picture left, Picture none, Picture right) {
    return hSpeed < 0 ? left : hSpeed > 0 ? right : none;
}

// The picture of a placement, by the Action before the ground test.
void PlacedPicture(PlayState& s) {
    // Runs before PlaceCharacter's ground test, so a placement that turns the Action to falling
    // still shows the previous Action's picture until the next placement.
    switch (s.body.Action) {
        case ActStanding:
            s.picture = Picture::Standing;
            break;
        case ActCrouching:
            s.picture = Picture::Sitting;
            break;
        case ActRising:
            s.picture = AirPicture(s.hSpeed, Picture::JumpingUpL, Picture::JumpingUp, Picture::JumpingUpR);
            break;
        case ActFalling:
            s.picture =
                AirPicture(s.hSpeed, Picture::JumpingDownL, Picture::JumpingDown, Picture::JumpingDownR);
            break;
        case ActRunningLeft:
            // While running the frames cycle 0, 1, 2, 1, 0.
            PingPong(s.runFrame, s.runDirection, 0, 2);
            s.picture = RunningLeft(s.runFrame);
            break;
        case ActRunningRight:
            PingPong(s.runFrame, s.runDirection, 0, 2);
            s.picture = RunningRight(s.runFrame);
            break;
        case ActCrawlingLeft:
            s.picture = Picture::WalkingL;
            break;
        case ActCrawlingRight:
            s.picture = Picture::WalkingR;
            break;
        default:  // sliding keeps the last running frame; charging, asleep, smiling
            break;
    }
}

// Takes at most one banana in the character's cell; true when one was taken.
bool TakeBananaInCell(PlayState& s, const StageView& v) {
    // The count is clamped so a bad count never reads past the slots; slots are numbered from 1,
    // and bit i-1 of bananas belongs to slot i.
    const int count = Clamp(v.bananaCount, 0, kBananaSlots);
    for (int i = 1; i <= count; ++i) {
        const BananaSlot& slot = v.bananas[static_cast<std::size_t>(i - 1)];
        if (slot.X != s.body.CellX || slot.Y != s.body.CellY || !s.BananaShown(i)) continue;
        s.bananasLeft = Saturate16(s.bananasLeft - 1);
        // The total stops at kMaxTotal instead of wrapping.
        s.total = static_cast<std::int16_t>(s.total < kMaxTotal ? s.total + 1 : kMaxTotal);
        s.bananas = static_cast<std::uint8_t>(s.bananas & ~(1u << (i - 1)));
        s.events |= kEventBananaTaken;
        // Only the first matching slot is taken per placement.
        return true;
    }
    return false;
}

// Only records the outcome; each caller checks pending and returns at once, leaving resume to say
// where the step stopped.
void Interrupt(PlayState& s, Outcome outcome, std::uint8_t event) {
    s.pending = outcome;
    s.events |= event;
}

// A banana in the character's cell, or a life lost on a deadly cell.
void CheckCell(PlayState& s, const StageView& v) {
    // A placement that takes a banana skips the deadly-cell test.
    if (TakeBananaInCell(s, v)) {
        if (s.bananasLeft == 0) Interrupt(s, Outcome::StageCleared, kEventStageCleared);
        return;
    }
    if (IsDeadlyCell(v.TileAt(s.body.CellX, s.body.CellY), s.body.CellX, s.body.CellY, v.maxX, v.maxY))
        Interrupt(s, Outcome::LifeLost, kEventLifeLost);
}

// Stops horizontal motion at a wall and pushes the character back out of it.
// True when it placed the character.
bool ResolveWalls(PlayState& s, const StageView& v) {
    // When the right snap zeroes the speed, the left probe is tested as well. Each snap leaves the
    // character touching the wall (for CellX 3 a right snap gives X 100 and RightX 128), so the
    // probe still holds next tick and keeps the speed at 0.
    bool snapped = false;
    if (s.hSpeed >= 0 && HitRight(s, v)) {
        s.hSpeed = 0;
        s.body.X = static_cast<std::int16_t>(s.body.CellX * 32 + 4);
        snapped = true;
    }
    if (s.hSpeed <= 0 && HitLeft(s, v)) {
        s.hSpeed = 0;
        s.body.X = static_cast<std::int16_t>(s.body.CellX * 32);
        snapped = true;
    }
    // This placement can raise an outcome, which is why each caller sets resume before calling.
    if (snapped) PlaceCharacter(s, v, s.body.X, s.body.Y);
    return snapped;
}

// --- The Action steps -------------------------------------------------------------

void StandingStep(PlayState& s) {
    // About one tick in fifty shows a wink.
    s.picture = NextRandom(s.random) < 0.02 ? Picture::Wink : Picture::Standing;
    s.hSpeed = 0;
}

// A longer charge gives a weaker jump: tick 1 gives 28, ticks 2 to 9 give 22, 10 to 24 give 16,
// later ones 1. Releasing Jump starts the rise with the last value.
void ChargingStep(PlayState& s) {
    CountUp(s.chargeTicks);
    if (s.chargeTicks <= 1)
        s.vSpeed = 28;
    else if (s.chargeTicks <= 9)
        s.vSpeed = 22;
    else if (s.chargeTicks <= 24)
        s.vSpeed = 16;
    else
        s.vSpeed = 1;
}

// Each stage of a step is its own function so Resume can restart an interrupted step at the stage
// after the placement that stopped it.
void RiseMove(PlayState& s, const StageView& v);
void RiseSpeed(PlayState& s);
void Move(PlayState& s, const StageView& v, bool falling);
void TickEnd(PlayState& s);

// Falling is set once the speed has gone negative, or at once on a ceiling with the speed reset to
// the gravity level; either way the rest of this tick still runs the rise move and speed update.
void RisingStep(PlayState& s, const StageView& v) {
    if (s.vSpeed < 0) s.body.Action = ActFalling;
    if (HitAbove(s, v)) {
        s.body.Action = ActFalling;
        s.vSpeed = s.gravityLevel;
    }
    s.resume = ResumePoint::RiseAfterWalls;
    ResolveWalls(s, v);
    if (s.pending != Outcome::None) return;
    RiseMove(s, v);
}

void RiseMove(PlayState& s, const StageView& v) {
    s.resume = ResumePoint::RiseAfterMove;
    // Y moves up by half the vertical speed, halves rounded to even: vSpeed 28 lifts 14 pixels.
    PlaceCharacter(s, v, StepByTenths(s.body.X, s.hSpeed), StepByHalves(s.body.Y, -s.vSpeed));
    if (s.pending != Outcome::None) return;
    RiseSpeed(s);
}

void RiseSpeed(PlayState& s) {
    // Gravity lowers the speed after each move; with gravity 2 a start of 28 runs 26, 24, and so
    // on until it goes negative and RisingStep turns to falling.
    s.vSpeed = Saturate16(s.vSpeed - s.gravityLevel);
    // At zero gravity the rise never slows, so it turns to falling at once with the speed negated;
    // the negative fall speed keeps moving the character up.
    if (s.gravityLevel == 0) {
        s.body.Action = ActFalling;
        s.vSpeed = Saturate16(-s.vSpeed);
    }
}

void FallingStep(PlayState& s, const StageView& v) {
    const int g = s.gravityLevel;
    // Down speeds the fall by 2 a tick up to 30.
    if (s.DownHeld()) {
        if (s.vSpeed < 30) s.vSpeed = Saturate16(s.vSpeed + 2);
    } else {
        // Without Down, gravity adds up to twice its level: with g 2 the speed goes 0, 2, 4 and
        // stays. Jump pulls a faster fall back by 2 a tick; at zero gravity it keeps pushing
        // upward, down to -30.
        if (s.vSpeed < 2 * g) s.vSpeed = Saturate16(s.vSpeed + g);
        if (s.JumpHeld() && (s.vSpeed > 2 * g || g == 0)) s.vSpeed = Saturate16(s.vSpeed - 2);
        if (g == 0 && s.vSpeed < -30) s.vSpeed = -30;
    }

    // Steering in the air changes the speed by 5 tenths a tick, within ±100.
    if (s.heldDirection == HeldLeft) ClampHSpeed(s, s.hSpeed - 5 * ReverseSign(s), 100);
    if (s.heldDirection == HeldRight) ClampHSpeed(s, s.hSpeed + 5 * ReverseSign(s), 100);

    // Only an upward fall, as at zero gravity, stops on a ceiling; dropping the Jump flag stops it
    // pushing up again.
    if (s.vSpeed < 0 && HitAbove(s, v)) {
        s.SetFlag(kFlagJumpHeld, false);
        s.vSpeed = 0;
    }

    // Landing: for CellY 2, Y becomes 66 and BottomY 98, past the probe's 96, so the ground test
    // in Move's placement sees the block below.
    if (HitBelow(s, v)) {
        s.vSpeed = 0;
        s.body.Y = static_cast<std::int16_t>(s.body.CellY * 32 + 2);
        if (s.DownHeld()) {
            if (s.heldDirection == HeldNone) {
                s.body.Action = ActCrouching;
            } else if (s.heldDirection == HeldLeft) {
                s.hSpeed = -20;
                s.body.Action = ActCrawlingLeft;
            } else if (s.heldDirection == HeldRight) {
                s.hSpeed = 20;
                s.body.Action = ActCrawlingRight;
            }
        } else {
            // The held direction is stored as the Action itself, so its values serve as Action
            // codes.
            s.body.Action = s.heldDirection;
        }
    }
    s.resume = ResumePoint::FallAfterWalls;
    ResolveWalls(s, v);
    if (s.pending != Outcome::None) return;
    Move(s, v, true);
}

// Running, sliding and crawling: the speed change of the Action, then the move.
void GroundStep(PlayState& s, const StageView& v) {
    // The stage set's friction is both the running acceleration and the sliding deceleration per
    // tick.
    const int friction = v.friction;
    switch (s.body.Action) {
        case ActRunningLeft:
            ClampHSpeed(s, s.hSpeed - friction * ReverseSign(s), 100);
            break;
        case ActRunningRight:
            ClampHSpeed(s, s.hSpeed + friction * ReverseSign(s), 100);
            break;
        case ActSlidingLeft:
            s.hSpeed = Saturate16(s.hSpeed + friction);
            // Overshooting past 0 still ends the slide; StandingStep zeroes the speed on the next
            // tick.
            if (s.hSpeed >= 0) s.body.Action = ActStanding;
            break;
        case ActSlidingRight:
            s.hSpeed = Saturate16(s.hSpeed - friction);
            if (s.hSpeed <= 0) s.body.Action = ActStanding;
            break;
        case ActCrawlingLeft:
            // Crawling changes the speed by 5 a tick within ±20 tenths, two pixels a tick at most.
            ClampHSpeed(s, s.hSpeed - 5 * ReverseSign(s), 20);
            break;
        case ActCrawlingRight:
            ClampHSpeed(s, s.hSpeed + 5 * ReverseSign(s), 20);
            break;
    }
    s.resume = ResumePoint::GroundAfterWalls;
    ResolveWalls(s, v);
    if (s.pending != Outcome::None) return;
    Move(s, v, false);
}

// The move after the walls: a fall moves by the vertical speed too, the
// ground steps along the row.
void Move(PlayState& s, const StageView& v, bool falling) {
    // Move is the last placement of a tick, so an outcome raised here resumes at TickEnd.
    s.resume = ResumePoint::TickEnd;
    PlaceCharacter(s, v, StepByTenths(s.body.X, s.hSpeed),
                   falling ? StepByHalves(s.body.Y, s.vSpeed) : s.body.Y);
}

void ActionStep(PlayState& s, const StageView& v) {
    // Charging only builds the jump speed and moves nothing; crouching stops horizontal motion.
    switch (s.body.Action) {
        case ActStanding:
            StandingStep(s);
            break;
        case ActCrouching:
            s.hSpeed = 0;
            break;
        case ActCharging:
            ChargingStep(s);
            break;
        case ActRising:
            RisingStep(s, v);
            break;
        case ActFalling:
            FallingStep(s, v);
            break;
        case ActRunningLeft:
        case ActRunningRight:
        case ActSlidingLeft:
        case ActSlidingRight:
        case ActCrawlingLeft:
        case ActCrawlingRight:
            GroundStep(s, v);
            break;
        default:  // asleep, smiling
            break;
    }
}

// The ending demo: the script alone drives the character.
void DemoScript(PlayState& s) {
    // The counter only counts up and stops at the 16-bit edge, so each scripted case fires at most
    // once.
    CountUp(s.demoTicks);
    switch (s.demoTicks) {
        case 50:
            s.body.Action = ActRunningRight;
            break;
        case 60:
            s.body.Action = ActSlidingRight;
            break;
        case 90:
            s.body.Action = ActRising;
            s.vSpeed = 16;
            break;
        case 100:
            s.picture = Picture::Happy;
            s.body.Action = ActSmiling;
            break;
        case 110:
            // Leaving the ending-demo mode stops CharacterTick from running the Action step and
            // the script afterwards.
            s.gameMode = ModeFinished;
            Interrupt(s, Outcome::DemoEnded, kEventDemoEnded);
            break;
    }
}

void TickEnd(PlayState& s) {
    s.resume = ResumePoint::None;
    // The script runs after the Action step of the same tick.
    if (s.gameMode == ModeEndingDemo) DemoScript(s);
}

// --- Keys --------------------------------------------------------------------------

void KeyDownInAir(PlayState& s, GameKey key) {
    switch (key) {
        case GameKey::Jump:
            // Jump and Down in the air exclude each other: pressing one clears the other.
            s.SetFlag(kFlagJumpHeld, true);
            s.SetFlag(kFlagDownHeld, false);
            break;
        case GameKey::Left:
            s.heldDirection = HeldLeft;
            break;
        case GameKey::Right:
            s.heldDirection = HeldRight;
            break;
        case GameKey::Down:
            s.SetFlag(kFlagJumpHeld, false);
            s.SetFlag(kFlagDownHeld, true);
            break;
        case GameKey::Smile:
            break;
    }
}

void KeyDownOnGround(PlayState& s, GameKey key) {
    const std::int16_t action = s.body.Action;
    // Left or Right from a crouch or crawl starts a crawl; from any other ground Action, a run.
    const bool crouchOrCrawl =
        action == ActCrouching || action == ActCrawlingLeft || action == ActCrawlingRight;
    switch (key) {
        case GameKey::Smile:
            if (s.Smile()) {
                s.body.Action = ActSmiling;
                s.picture = Picture::Happy;
            }
            break;
        case GameKey::Jump:
            // The charge shows a low picture chosen by the direction of motion; the speed starts
            // at 28 until ChargingStep sets it.
            s.picture = s.hSpeed < 0 ? Picture::WalkingL : s.hSpeed > 0 ? Picture::WalkingR : Picture::Sitting;
            s.chargeTicks = 0;
            s.vSpeed = 28;
            s.body.Action = ActCharging;
            break;
        case GameKey::Left:
            s.body.Action = crouchOrCrawl ? ActCrawlingLeft : ActRunningLeft;
            break;
        case GameKey::Right:
            s.body.Action = crouchOrCrawl ? ActCrawlingRight : ActRunningRight;
            break;
        case GameKey::Down:
            s.picture = Picture::Sitting;
            s.body.Action = ActCrouching;
            break;
    }
}

// False when the key-up was interrupted by an outcome (releasing Down places
// the character).
bool KeyUpOnGround(PlayState& s, const StageView& v, GameKey key) {
    switch (key) {
        case GameKey::Down:
            s.body.Action = ActStanding;
            // Standing is set before placing, so the ground test can turn it into a fall and the
            // cell test can raise an outcome; DownReleased lets Resume finish by clearing the Down
            // flag.
            s.resume = ResumePoint::DownReleased;
            PlaceCharacter(s, v, s.body.X, s.body.Y);
            if (s.pending != Outcome::None) return false;
            s.resume = ResumePoint::None;
            break;
        case GameKey::Left:
            if (s.body.Action == ActRunningLeft) {
                // Releasing with speed left starts a slide, which the slide's deceleration then
                // ends.
                s.body.Action = s.hSpeed != 0 ? ActSlidingLeft : ActStanding;
            } else if (s.body.Action == ActCrawlingLeft) {
                s.picture = Picture::Sitting;
                s.body.Action = ActCrouching;
            }
            break;
        case GameKey::Right:
            if (s.body.Action == ActRunningRight) {
                s.body.Action = s.hSpeed != 0 ? ActSlidingRight : ActStanding;
            } else if (s.body.Action == ActCrawlingRight) {
                s.picture = Picture::Sitting;
                s.body.Action = ActCrouching;
            }
            break;
        case GameKey::Smile:
            if (s.Smile()) {
                s.body.Action = ActStanding;
                s.picture = Picture::Standing;
            }
            break;
        case GameKey::Jump:
            break;
    }
    return true;
}

// Releasing either side clears the held direction, whichever side was held.
void ReleaseHeldFlags(PlayState& s, GameKey key) {
    switch (key) {
        case GameKey::Jump:
            s.SetFlag(kFlagJumpHeld, false);
            break;
        case GameKey::Left:
        case GameKey::Right:
            s.heldDirection = HeldNone;
            break;
        case GameKey::Down:
            s.SetFlag(kFlagDownHeld, false);
            break;
        case GameKey::Smile:
            break;
    }
}

}  // namespace

// --- The state as a value ---------------------------------------------------------

bool operator==(const PlayState& a, const PlayState& b) {
    // Compares the two states byte for byte.
    return std::memcmp(&a, &b, sizeof(PlayState)) == 0;
}

// Folds the state in 64-bit words into one hash; the assertion makes the word array cover the
// whole struct.
std::uint64_t Digest(const PlayState& state) {
    static_assert(sizeof(PlayState) % 8 == 0);
    std::uint64_t words[sizeof(PlayState) / 8];
    std::memcpy(words, &state, sizeof words);
    std::uint64_t h = 0x6A09E667F3BCC909ull;
    for (std::uint64_t w : words) {
        h ^= w;
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 32;
    }
    return h;
}

StageView MakeStageView(const GameStageSet& set, int index) {
    StageView view;
    // An index out of range falls back to slot 0, as CurrentStage does.
    if (index < 0 || index >= kStageSlots) index = 0;
    const GameStageInfo& stage = set.stages[static_cast<std::size_t>(index)];
    view.cells = stage.cells;
    view.maxX = stage.maxX;
    view.maxY = stage.maxY;
    view.startX = stage.startX;
    view.startY = stage.startY;
    view.bananaCount = stage.bananaCount;
    view.bananas = stage.bananas;
    // Friction comes from the stage set, not from the stage.
    view.friction = set.friction;
    return view;
}

void SeedRandom(PlayState& state, std::uint32_t seed) { state.random = seed; }

// 0 is on the ground, 1 charging, 2 in the air; the key handlers branch on it.
std::int16_t ActionClass(const PlayState& state) {
    switch (state.body.Action) {
        case ActCharging:
            return 1;
        case ActRising:
        case ActFalling:
            return 2;
        default:
            return 0;
    }
}

// Positions stop at the edge of the 16-bit range, leaving room for the
// derived points (RightX = X + 28, BottomY = Y + 32).
void PlaceCharacter(PlayState& s, const StageView& v, int x, int y) {
    PlayerBody& b = s.body;
    // The clamps leave room for the derived points so none wraps. Example: X 100, Y 66 give
    // CentreX 114, CentreY 81, CellX 3, CellY 2.
    b.X = static_cast<std::int16_t>(Clamp(x, kInt16Min, kInt16Max - 28));
    b.Y = static_cast<std::int16_t>(Clamp(y, kInt16Min, kInt16Max - 32));
    b.CentreX = static_cast<std::int16_t>(b.X + 14);
    b.CentreY = static_cast<std::int16_t>(b.Y + 15);
    b.RightX = static_cast<std::int16_t>(b.X + 28);
    b.BottomY = static_cast<std::int16_t>(b.Y + 32);
    b.CellX = static_cast<std::int16_t>(b.CentreX / 32);
    b.CellY = static_cast<std::int16_t>(b.CentreY / 32);

    PlacedPicture(s);
    s.spriteLift = SpriteLift(b.Action);
    // Rising is exempt so a jump can leave the ground; any other Action without a block below
    // becomes falling.
    if (b.Action != ActRising && !HitBelow(s, v)) b.Action = ActFalling;
    // Bananas and deadly cells count only in play mode, so the demo and free mode place without
    // outcomes.
    if (s.gameMode == ModePlaying) CheckCell(s, v);
}

void PressKey(PlayState& s, GameKey key) {
    if (s.gameMode != ModePlaying) return;
    // A charge counts as airborne for key presses, so the ground handlers do not run during it.
    if (ActionClass(s) != 0)
        KeyDownInAir(s, key);
    else
        KeyDownOnGround(s, key);
}

void ReleaseKey(PlayState& s, const StageView& v, GameKey key) {
    if (s.gameMode != ModePlaying) return;
    const std::int16_t actionClass = ActionClass(s);
    // A ground key-up cut short by an outcome skips the flag release here; Resume finishes it for
    // Down.
    if (actionClass == 0 && !KeyUpOnGround(s, v, key)) return;
    // Releasing Jump ends the charge and starts the rise with the speed ChargingStep last set.
    if (actionClass == 1 && key == GameKey::Jump) {
        s.picture = Picture::JumpingUp;
        s.body.Action = ActRising;
    }
    ReleaseHeldFlags(s, key);
}

void CharacterTick(PlayState& s, const StageView& v) {
    if (s.gameMode == ModePlaying || s.gameMode == ModeEndingDemo || s.gameMode == ModeFreeMode) {
        // TickEnd is the resume point for an outcome raised inside the Action step.
        s.resume = ResumePoint::TickEnd;
        ActionStep(s, v);
        if (s.pending != Outcome::None) return;
    }
    // Runs in every mode, so resume is cleared even when the Action step is skipped.
    TickEnd(s);
}

void IdleTick(PlayState& s) {
    // The count saturates and the sleep test uses equality, so falling asleep fires once per idle
    // stretch.
    CountUp(s.idleTicks);
    if (s.gameMode != ModePlaying) {
        s.idleTicks = 0;
        return;
    }
    if (s.body.Action == ActStanding) {
        if (s.idleTicks == kAsleepAtIdle) {
            s.body.Action = ActAsleep;
            s.picture = Picture::Sleeping0;
        }
    } else if (s.body.Action == ActAsleep) {
        // Asleep alternates two frames by the count's parity.
        s.picture = SleepingFrame(s.idleTicks % 2);
    } else {
        // Any other Action resets the count.
        s.idleTicks = 0;
    }
}

// Continues an interrupted step from the saved point once the caller has handled the outcome; a
// further outcome sets pending again, and the caller loops as RunOutcomes does.
void Resume(PlayState& s, const StageView& v, ResumePoint point) {
    s.resume = ResumePoint::None;
    switch (point) {
        case ResumePoint::None:
            return;
        case ResumePoint::RiseAfterWalls:
            RiseMove(s, v);
            break;
        case ResumePoint::RiseAfterMove:
            RiseSpeed(s);
            break;
        case ResumePoint::FallAfterWalls:
            Move(s, v, true);
            break;
        case ResumePoint::GroundAfterWalls:
            Move(s, v, false);
            break;
        case ResumePoint::TickEnd:
            break;
        // Returns without TickEnd: only the Down release is finished.
        case ResumePoint::DownReleased:
            ReleaseHeldFlags(s, GameKey::Down);
            return;
    }
    if (s.pending != Outcome::None) return;
    TickEnd(s);
}

PlayState Step(PlayState s, const StageView& v, const TickInputs& in) {
    // Events are cleared so they report this step only.
    s.events = 0;
    // Keys apply in arrival order, at most kMaxKeys; the first outcome returns the state with
    // pending and resume set, and neither later keys nor the tick are applied in this call.
    for (int i = 0; i < in.count && i < TickInputs::kMaxKeys; ++i) {
        if (in.keys[i].down)
            PressKey(s, in.keys[i].key);
        else
            ReleaseKey(s, v, in.keys[i].key);
        if (s.pending != Outcome::None) return s;
    }
    CharacterTick(s, v);
    if (s.pending != Outcome::None) return s;
    // The idle timer runs only after a tick without an outcome.
    if (in.idle) IdleTick(s);
    return s;
}

}  // namespace plimo

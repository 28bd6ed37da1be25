// The play state and the pure step of the game.
//
// PlayState is everything that moves while a stage is played: the character's
// body, its speeds, held keys, Action, the charge, idle and demo counters, the
// bananas of the stage, the mode, lives, gravity, reverse controls, the run
// frames and the random numbers that choose the winks. It is one plain value
// of 64 bytes: copy it, compare it, hash it (Digest).
//
// StageView is what the step reads of the current stage: its cells, size,
// banana slots and the set's friction. Build it once per stage:
//
//     const StageView view = MakeStageView(set, state.body.StageIndex);
//
// The step functions advance the state by one event and touch nothing else:
// no interface, no I/O, no allocation. A solver or a recorder drives them
// directly:
//
//     PlayState state = ...;                  // e.g. Cleater::State() after a stage start
//     TickInputs in;
//     in.Press(GameKey::Right);               // the key events of this tick, in order
//     in.Release(GameKey::Jump);
//     in.idle = true;                         // every tenth tick at 50 ms (500 ms idle timer)
//     state = Step(state, view, in);          // the keys, then the tick, then the idle tick
//     if (state.events & kEventLifeLost) ...       // a hazard or the border: a miss
//     if (state.events & kEventStageCleared) ...   // the last banana was taken
//     if (state.events & kEventBananaTaken) ...    // a banana (any) was taken
//
// A stage outcome (a life lost, the stage cleared, the end of the ending
// demo) interrupts the step: `pending` names it and `resume` says where the
// step stopped. The game runs the outcome (its messages, the next stage) and
// then finishes the step with Resume. A solver simply stops there: the state
// after an outcome is the state at the moment the character reached the
// cell, before any message or stage start.
#pragma once

#include "game/core/Pictures.h"
#include "stage/StageSet.h"

#include <cstdint>
#include <type_traits>

namespace plimo {

// GameMode values.
enum : std::int16_t {
    ModePlaying = 0,
    ModePaused = 1,
    ModeFinished = 100,
    ModeEndingDemo = 200,
    ModeFreeMode = 300,
    ModeMissed = 1000,
    ModeGameOver = 2000,
};

// Action values.
enum : std::int16_t {
    ActStanding = 0,
    ActCrouching = 1,
    ActCharging = 2,
    ActRising = 3,
    ActFalling = 4,
    ActRunningLeft = 5,
    ActRunningRight = 6,
    ActSlidingLeft = 7,
    ActSlidingRight = 8,
    ActCrawlingLeft = 9,
    ActCrawlingRight = 10,
    ActAsleep = 99,
    ActSmiling = 100,
};

// HeldDirection values (the numbers of the running Actions).
enum : std::int16_t {
    HeldNone = 0,
    HeldLeft = 5,
    HeldRight = 6,
};

// What the player asks of the character. Space and Up both are Jump; Enter
// is Smile.
enum class GameKey : std::uint8_t { Left, Right, Jump, Down, Smile };

struct PlayerBody {
    std::int16_t X = 0, Y = 0;
    std::int16_t CentreX = 0, CentreY = 0, RightX = 0, BottomY = 0;
    std::int16_t CellX = 0, CellY = 0;
    std::int16_t Action = 0;
    std::int16_t StageIndex = 0;
    std::int16_t Lives = 0;
    std::int16_t Friction = 10;
};

// Bits of PlayState::flags.
enum : std::uint8_t {
    kFlagDownHeld = 1,
    kFlagJumpHeld = 2,
    kFlagReverse = 4,  // reverse controls: key accelerations change sign
    kFlagSmile = 8,    // the Smile option is unlocked
};

// Bits of PlayState::events: what happened since they were last cleared
// (Step clears them first).
enum : std::uint8_t {
    kEventBananaTaken = 1,
    kEventStageCleared = 2,
    kEventLifeLost = 4,
    kEventDemoEnded = 8,  // the ending demo reached its last step
};

// An outcome that interrupted a step (PlayState::pending).
enum class Outcome : std::uint8_t { None, StageCleared, LifeLost, DemoEnded };

// Where an interrupted step goes on (PlayState::resume).
enum class ResumePoint : std::uint8_t {
    None,
    RiseAfterWalls,  // rising: the move, then the speed update
    RiseAfterMove,   // rising: the speed update
    FallAfterWalls,  // falling: the move
    GroundAfterWalls,  // running, sliding, crawling: the move
    TickEnd,         // the ending demo's script, when it runs
    DownReleased,    // key-up of Down: the held flag
};

struct PlayState {
    PlayerBody body;
    std::int16_t vSpeed = 0;
    std::int16_t hSpeed = 0;
    std::int16_t heldDirection = HeldNone;
    std::int16_t chargeTicks = 0;
    std::int16_t idleTicks = 0;
    std::int16_t demoTicks = 0;
    std::int16_t runFrame = 0;
    std::int16_t bananasLeft = 0;
    std::int16_t gameMode = ModePlaying;
    std::int16_t gravityLevel = 2;
    std::int16_t total = 0;  // the banana total ("Get Total")
    Picture picture = Picture::Standing;  // the character's picture
    std::int8_t spriteLift = 0;    // of the last placement
    std::int8_t runDirection = 0;  // the run frames' ping-pong direction
    std::uint8_t flags = 0;        // kFlag...
    std::uint8_t bananas = 0;      // bit i - 1: banana i is on the stage
    std::uint8_t events = 0;       // kEvent...
    Outcome pending = Outcome::None;
    ResumePoint resume = ResumePoint::None;
    std::uint8_t spare[2]{};   // always 0: no padding in the digest
    std::uint64_t random = 1;  // the generator's state

    bool DownHeld() const { return flags & kFlagDownHeld; }
    bool JumpHeld() const { return flags & kFlagJumpHeld; }
    bool Reverse() const { return flags & kFlagReverse; }
    bool Smile() const { return flags & kFlagSmile; }
    void SetFlag(std::uint8_t flag, bool on) {
        flags = static_cast<std::uint8_t>(on ? flags | flag : flags & ~flag);
    }
    bool BananaShown(int slot) const { return bananas & (1u << (slot - 1)); }
};

static_assert(std::is_trivially_copyable_v<PlayState>);
static_assert(std::has_unique_object_representations_v<PlayState>, "no padding: the digest hashes bytes");
static_assert(sizeof(PlayState) <= 128);

bool operator==(const PlayState& a, const PlayState& b);
// A 64-bit digest of every byte of the state.
std::uint64_t Digest(const PlayState& state);

// The current stage as the step reads it.
struct StageView {
    CellGrid<kGameGridRows> cells;
    std::int16_t maxX = 0, maxY = 0;
    std::int16_t startX = 0, startY = 0;
    std::int16_t bananaCount = 0;  // 0 to 5
    std::array<BananaSlot, kBananaSlots> bananas{};
    std::int16_t friction = 10;

    std::int16_t TileAt(int column, int row) const { return cells.at(column, row); }
};

// The view of stage slot `index` (0 to 30) of `set`.
StageView MakeStageView(const GameStageSet& set, int index);

// The key events of one tick (in order), then the tick, then, when `idle`,
// the idle timer's event.
struct TickInputs {
    struct Key {
        GameKey key;
        bool down;
    };
    static constexpr int kMaxKeys = 8;
    Key keys[kMaxKeys]{};
    int count = 0;
    bool idle = false;

    void Press(GameKey key) { Add(key, true); }
    void Release(GameKey key) { Add(key, false); }
    void Add(GameKey key, bool down) {
        if (count < kMaxKeys) keys[count++] = {key, down};
    }
};

// One tick with its inputs. Clears `events` first; stops at an outcome.
PlayState Step(PlayState state, const StageView& stage, const TickInputs& inputs);

// --- The single events (what Step is made of) ----------------------------------
// Each may leave an outcome pending; Resume finishes it.
void PressKey(PlayState& state, GameKey key);
void ReleaseKey(PlayState& state, const StageView& stage, GameKey key);
void CharacterTick(PlayState& state, const StageView& stage);
void IdleTick(PlayState& state);
// Goes on with an interrupted event from `point` (taken from `resume` before
// the outcome was run) on the state and stage as the outcome left them.
void Resume(PlayState& state, const StageView& stage, ResumePoint point);

// --- Used by the course of a game ------------------------------------------------
// Places the character at (x, y): the derived points, the picture, the ground
// test and, in mode 0, the cell test (which may leave an outcome pending).
void PlaceCharacter(PlayState& state, const StageView& stage, int x, int y);
// Seeds the random numbers.
void SeedRandom(PlayState& state, std::uint32_t seed);
// 1 while charging, 2 in the air, else 0.
std::int16_t ActionClass(const PlayState& state);

}  // namespace plimo

// The search's key of a play state: every field that can change what the
// character does from here on, packed exactly into 64 bits.
//
// Kept: X and Y (the derived points and cell follow from them), the Action,
// both speeds, the held direction, the held Jump and Down flags, the charge
// count while charging (up to 25: every longer charge jumps alike), the idle
// count (up to 31: past 30 it can no longer send the character to sleep), the
// place of the next tick in the idle timer's ten-tick cycle, and the bananas
// still on the stage.
//
// Left out, because nothing in the step reads them to decide a motion: the
// picture, the sprite lift, the run frames, the random numbers (they choose
// the wink picture only), the banana total and the events. Fixed during one
// stage's search and so left out too: the stage, lives, friction, gravity,
// the mode (always playing) and the options (no reverse, no Smile). The
// count of bananas left is the count of bits still set.
#pragma once

#include "game/core/PlayState.h"

#include <cstdint>

namespace plimo::solver {

// No key has all its Action bits set, so all ones marks an empty slot.
constexpr std::uint64_t kNoKey = ~0ull;

// False when the state lies outside what a key holds (then the search cannot
// go on and says so rather than guess). The horizontal speed has no bound of
// its own (a slide that begins while moving the other way adds to it), so it
// is held up to 1023 either way.
inline int BananaCount(unsigned bits) {
    return static_cast<int>((0x4332322132212110ull >> ((bits & 15) * 4) & 15) + (bits >> 4 & 1));
}

[[gnu::always_inline]] inline bool PackState(const PlayState& s, int phase, std::uint64_t& key) {
    const PlayerBody& b = s.body;
    if (s.gameMode != ModePlaying || s.pending != Outcome::None || s.resume != ResumePoint::None) return false;
    if (b.CentreX != b.X + 14 || b.CentreY != b.Y + 15 || b.RightX != b.X + 28 || b.BottomY != b.Y + 32 ||
        b.CellX != b.CentreX / 32 || b.CellY != b.CentreY / 32)
        return false;
    const int x = b.X + 64, y = b.Y + 64;
    if (x < 0 || x > 2047 || y < 0 || y > 2047) return false;
    int action;
    switch (b.Action) {
        case ActCharging:
            if (s.chargeTicks < 0) return false;
            action = 12 + (s.chargeTicks < 25 ? s.chargeTicks : 25);
            break;
        case ActAsleep:
            action = 11;
            break;
        default:
            if (b.Action < 0 || b.Action > 10) return false;
            action = b.Action;
    }
    if (s.vSpeed < -64 || s.vSpeed > 63 || s.hSpeed < -1024 || s.hSpeed > 1023) return false;
    int held;
    switch (s.heldDirection) {
        case HeldNone: held = 0; break;
        case HeldLeft: held = 1; break;
        case HeldRight: held = 2; break;
        default: return false;
    }
    if (s.flags & ~(kFlagDownHeld | kFlagJumpHeld)) return false;
    if (s.bananas > 31 || s.bananasLeft != BananaCount(s.bananas)) return false;
    if (s.idleTicks < 0) return false;
    const int idle = s.idleTicks < 31 ? s.idleTicks : 31;
    key = static_cast<std::uint64_t>(x) | static_cast<std::uint64_t>(y) << 11 |
          static_cast<std::uint64_t>(action) << 22 | static_cast<std::uint64_t>(s.vSpeed & 0x7F) << 28 |
          static_cast<std::uint64_t>(s.hSpeed & 0x7FF) << 35 | static_cast<std::uint64_t>(held) << 46 |
          static_cast<std::uint64_t>(s.flags) << 48 | static_cast<std::uint64_t>(idle) << 50 |
          static_cast<std::uint64_t>(phase) << 55 | static_cast<std::uint64_t>(s.bananas) << 59;
    return true;
}

// The held direction and the held Jump and Down flags: only the falling step
// reads them, and before every falling step come the keys of its tick, in
// which the character is in the air (or turns airborne by the key-up of Down)
// and any key sets or clears any of them. So two states that differ in them
// alone go on alike: the visited set leaves them out. Within one tick's keys
// they are kept apart.
constexpr std::uint64_t kHeldBits = 0xFull << 46;

// The idle count and the place in the idle timer's cycle, left out by the
// search that leaves the idle timer out.
constexpr std::uint64_t kIdleBits = 0x1FFull << 50;

inline unsigned BananasOf(std::uint64_t key) { return static_cast<unsigned>(key >> 59 & 0x1F); }

inline int PhaseOf(std::uint64_t key) { return static_cast<int>(key >> 55 & 0xF); }

// A state with the key's fields on `base` (which gives the fixed fields).
[[gnu::always_inline]] inline PlayState UnpackState(std::uint64_t key, const PlayState& base) {
    PlayState s = base;
    PlayerBody& b = s.body;
    b.X = static_cast<std::int16_t>(static_cast<int>(key & 0x7FF) - 64);
    b.Y = static_cast<std::int16_t>(static_cast<int>(key >> 11 & 0x7FF) - 64);
    b.CentreX = static_cast<std::int16_t>(b.X + 14);
    b.CentreY = static_cast<std::int16_t>(b.Y + 15);
    b.RightX = static_cast<std::int16_t>(b.X + 28);
    b.BottomY = static_cast<std::int16_t>(b.Y + 32);
    b.CellX = static_cast<std::int16_t>(b.CentreX / 32);
    b.CellY = static_cast<std::int16_t>(b.CentreY / 32);
    const int action = static_cast<int>(key >> 22 & 0x3F);
    s.chargeTicks = 0;
    if (action >= 12) {
        b.Action = ActCharging;
        s.chargeTicks = static_cast<std::int16_t>(action - 12);
    } else {
        b.Action = static_cast<std::int16_t>(action == 11 ? ActAsleep : action);
    }
    const int vs = static_cast<int>(key >> 28 & 0x7F), hs = static_cast<int>(key >> 35 & 0x7FF);
    s.vSpeed = static_cast<std::int16_t>(vs >= 64 ? vs - 128 : vs);
    s.hSpeed = static_cast<std::int16_t>(hs >= 1024 ? hs - 2048 : hs);
    const int held = static_cast<int>(key >> 46 & 3);
    s.heldDirection = held == 1 ? HeldLeft : held == 2 ? HeldRight : HeldNone;
    s.flags = static_cast<std::uint8_t>(key >> 48 & 3);
    s.idleTicks = static_cast<std::int16_t>(key >> 50 & 0x1F);
    s.bananas = static_cast<std::uint8_t>(BananasOf(key));
    s.bananasLeft = static_cast<std::int16_t>(BananaCount(s.bananas));
    s.gameMode = ModePlaying;
    s.pending = Outcome::None;
    s.resume = ResumePoint::None;
    s.events = 0;
    return s;
}

}  // namespace plimo::solver

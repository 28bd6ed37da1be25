// The search's key of a play state: every field that can change what the
// character does from here on, packed exactly into 64 bits.
//
// Kept: X and Y (the derived points and cell follow from them), the Action,
// both speeds, the held direction, the held Jump and Down flags, the charge
// count while charging (up to 25: every longer charge jumps alike), the idle
// count (up to 31: past 30 it can no longer send the character to sleep), the
// place of the next tick in the idle timer's cycle (ten ticks at the normal
// speed, 5 or 20 at the others), and the bananas still on the stage.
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

// One field of a key: `width` bits from bit `shift`.
struct KeyField {
    int shift, width;

    constexpr std::uint64_t Ones() const { return (std::uint64_t{1} << width) - 1; }
    constexpr std::uint64_t Mask() const { return Ones() << shift; }
    constexpr unsigned Get(std::uint64_t key) const { return static_cast<unsigned>(key >> shift & Ones()); }
    // Two's complement in `width` bits.
    constexpr int GetSigned(std::uint64_t key) const {
        const int v = static_cast<int>(Get(key));
        return v >= (1 << (width - 1)) ? v - (1 << width) : v;
    }
    // `value` cut to the field's width, in place.
    constexpr std::uint64_t Put(int value) const { return (static_cast<std::uint64_t>(value) & Ones()) << shift; }
};

// The key's fields, low bits first.
namespace keyfield {
constexpr KeyField kX{0, 11};         // X + kOffset
constexpr KeyField kY{11, 11};        // Y + kOffset
constexpr KeyField kAction{22, 6};    // the Action's code (ActionCodeOf)
constexpr KeyField kVSpeed{28, 6};    // signed: -32 to 31 (a fall with Down held stops at 31)
constexpr KeyField kHSpeed{34, 11};   // signed
constexpr KeyField kHeld{45, 2};      // 0 none, 1 left, 2 right
constexpr KeyField kFlags{47, 2};     // kFlagDownHeld, kFlagJumpHeld
constexpr KeyField kIdle{49, 5};      // the idle count, up to 31
constexpr KeyField kPhase{54, 5};     // the next tick's place in the idle timer's cycle (up to 20 ticks)
constexpr KeyField kBananas{59, 5};   // the bananas still on the stage, a bit each
// The character may stand this far left of or above the stage.
constexpr int kOffset = 64;
}  // namespace keyfield

// No key has all its Action bits set, so all ones marks an empty slot.
constexpr std::uint64_t kNoKey = ~0ull;

// Action codes: the Actions 0 to 10 as they are, asleep, then charging with
// the charge count (up to 25) added.
constexpr int kCodeAsleep = 11;
constexpr int kCodeCharging = 12;
constexpr int kMaxCharge = 25;
// A state held whole in the search's table of wide states (WideStates): its
// key holds the place in that table in the X, Y and speed fields, and its
// phase and bananas as any key.
constexpr int kCodeWide = 62;

// The held direction and the held Jump and Down flags: only the falling step
// reads them, and before every falling step come the keys of its tick, in
// which the character is in the air (or turns airborne by the key-up of Down)
// and any key sets or clears any of them. So two states that differ in them
// alone go on alike: the visited set leaves them out. Within one tick's keys
// they are kept apart.
constexpr std::uint64_t kHeldBits = keyfield::kHeld.Mask() | keyfield::kFlags.Mask();

// The idle count and the place in the idle timer's cycle, left out by the
// search that leaves the idle timer out.
constexpr std::uint64_t kIdleBits = keyfield::kIdle.Mask() | keyfield::kPhase.Mask();

// A key's fields, read.
struct StateKey {
    std::uint64_t bits;

    int X() const { return static_cast<int>(keyfield::kX.Get(bits)) - keyfield::kOffset; }
    int Y() const { return static_cast<int>(keyfield::kY.Get(bits)) - keyfield::kOffset; }
    // The character's centre, as the body derives it.
    int CentreX() const { return X() + 14; }
    int CentreY() const { return Y() + 15; }
    int ActionCode() const { return static_cast<int>(keyfield::kAction.Get(bits)); }
    int VSpeed() const { return keyfield::kVSpeed.GetSigned(bits); }
    int HSpeed() const { return keyfield::kHSpeed.GetSigned(bits); }
    int Held() const { return static_cast<int>(keyfield::kHeld.Get(bits)); }
    unsigned Flags() const { return keyfield::kFlags.Get(bits); }
    int Idle() const { return static_cast<int>(keyfield::kIdle.Get(bits)); }
    int Phase() const { return static_cast<int>(keyfield::kPhase.Get(bits)); }
    unsigned Bananas() const { return keyfield::kBananas.Get(bits); }
    // The fields above but the phase and the bananas are not the state's own.
    bool IsWide() const { return ActionCode() == kCodeWide; }
};

// The count of bananas still shown by their bits (five at most).
inline int BananaCount(unsigned bits) {
    return static_cast<int>((0x4332322132212110ull >> ((bits & 15) * 4) & 15) + (bits >> 4 & 1));
}

// The small fields of a key, read from a state; false when the state is no
// state of play the search follows (an outcome pending, a body whose derived
// points do not follow from X and Y, an Action or held key no key names).
struct KeyFields {
    int action = 0, held = 0, flags = 0, idle = 0;
};
[[gnu::always_inline]] inline bool ReadKeyFields(const PlayState& s, KeyFields& f) {
    const PlayerBody& b = s.body;
    if (s.gameMode != ModePlaying || s.pending != Outcome::None || s.resume != ResumePoint::None) return false;
    if (b.CentreX != static_cast<std::int16_t>(b.X + 14) || b.CentreY != static_cast<std::int16_t>(b.Y + 15) ||
        b.RightX != static_cast<std::int16_t>(b.X + 28) || b.BottomY != static_cast<std::int16_t>(b.Y + 32) ||
        b.CellX != b.CentreX / 32 || b.CellY != b.CentreY / 32)
        return false;
    int action;
    switch (b.Action) {
        case ActCharging:
            if (s.chargeTicks < 0) return false;
            action = kCodeCharging + (s.chargeTicks < kMaxCharge ? s.chargeTicks : kMaxCharge);
            break;
        case ActAsleep:
            action = kCodeAsleep;
            break;
        default:
            if (b.Action < 0 || b.Action > 10) return false;
            action = b.Action;
    }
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
    f = {action, held, s.flags, s.idleTicks < 31 ? s.idleTicks : 31};
    return true;
}

// False when the state lies outside what a key holds: no state of play (see
// ReadKeyFields), or X, Y or a speed outside its field (then the search
// holds it in its table of wide states). The horizontal speed has no bound
// of its own (a slide that begins while moving the other way adds to it),
// so it is held here up to 1023 either way.
[[gnu::always_inline]] inline bool PackState(const PlayState& s, int phase, std::uint64_t& key) {
    using namespace keyfield;
    KeyFields f;
    if (!ReadKeyFields(s, f)) return false;
    const int x = s.body.X + kOffset, y = s.body.Y + kOffset;
    if (x < 0 || x > static_cast<int>(kX.Ones()) || y < 0 || y > static_cast<int>(kY.Ones())) return false;
    if (s.vSpeed < -32 || s.vSpeed > 31 || s.hSpeed < -1024 || s.hSpeed > 1023) return false;
    key = kX.Put(x) | kY.Put(y) | kAction.Put(f.action) | kVSpeed.Put(s.vSpeed) | kHSpeed.Put(s.hSpeed) |
          kHeld.Put(f.held) | kFlags.Put(f.flags) | kIdle.Put(f.idle) | kPhase.Put(phase) | kBananas.Put(s.bananas);
    return true;
}

// The body at (x, y), its derived points and cell following from them.
inline void SetBodyAt(PlayerBody& b, int x, int y) {
    b.X = static_cast<std::int16_t>(x);
    b.Y = static_cast<std::int16_t>(y);
    b.CentreX = static_cast<std::int16_t>(b.X + 14);
    b.CentreY = static_cast<std::int16_t>(b.Y + 15);
    b.RightX = static_cast<std::int16_t>(b.X + 28);
    b.BottomY = static_cast<std::int16_t>(b.Y + 32);
    b.CellX = static_cast<std::int16_t>(b.CentreX / 32);
    b.CellY = static_cast<std::int16_t>(b.CentreY / 32);
}

// A state with the key's fields on `base` (which gives the fixed fields).
[[gnu::always_inline]] inline PlayState UnpackState(std::uint64_t bits, const PlayState& base) {
    const StateKey key{bits};
    PlayState s = base;
    PlayerBody& b = s.body;
    SetBodyAt(b, key.X(), key.Y());
    const int action = key.ActionCode();
    s.chargeTicks = 0;
    if (action >= kCodeCharging) {
        b.Action = ActCharging;
        s.chargeTicks = static_cast<std::int16_t>(action - kCodeCharging);
    } else {
        b.Action = static_cast<std::int16_t>(action == kCodeAsleep ? ActAsleep : action);
    }
    s.vSpeed = static_cast<std::int16_t>(key.VSpeed());
    s.hSpeed = static_cast<std::int16_t>(key.HSpeed());
    const int held = key.Held();
    s.heldDirection = held == 1 ? HeldLeft : held == 2 ? HeldRight : HeldNone;
    s.flags = static_cast<std::uint8_t>(key.Flags());
    s.idleTicks = static_cast<std::int16_t>(key.Idle());
    s.bananas = static_cast<std::uint8_t>(key.Bananas());
    s.bananasLeft = static_cast<std::int16_t>(BananaCount(s.bananas));
    s.gameMode = ModePlaying;
    s.pending = Outcome::None;
    s.resume = ResumePoint::None;
    s.events = 0;
    return s;
}

}  // namespace plimo::solver

// One tick of the search: the distinct states the keys before a tick and the
// tick itself lead to from one state.
#pragma once

#include "StateKey.h"
#include "WideStates.h"
#include "game/core/PlayState.h"
#include "game/core/Session.h"
#include "solver/Solver.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace plimo::solver {

// Every key event a keyboard can send between two ticks.
inline constexpr KeyEvent kEvents[8] = {
    {Key::Left, true},  {Key::Right, true},  {Key::Jump, true},  {Key::Down, true},
    {Key::Left, false}, {Key::Right, false}, {Key::Jump, false}, {Key::Down, false},
};

inline GameKey EngineKey(Key key) {
    switch (key) {
        case Key::Left: return GameKey::Left;
        case Key::Right: return GameKey::Right;
        case Key::Jump: return GameKey::Jump;
        case Key::Down: return GameKey::Down;
    }
    return GameKey::Left;
}

// The phase of the tick after one at `phase` (below 0: no idle timer) in a
// cycle of `period` ticks (IdleEveryTicks), and the key bits the visited set
// leaves out for it.
inline int NextPhase(int phase, int period) { return phase < 0 ? 0 : (phase + 1) % period; }
inline std::uint64_t DroppedBits(int phase) { return phase < 0 ? kHeldBits | kIdleBits : kHeldBits; }

// The keys of the states after one tick, each given once.
template <int N>
struct EmittedKeys {
    std::uint64_t keys[N];
    int count = 0;
    // False when `key` was given already.
    bool Add(std::uint64_t key) {
        for (int j = 0; j < count; ++j)
            if (keys[j] == key) return false;
        if (count < N) keys[count++] = key;
        return true;
    }
};

// The key of `s` at `phase`, without the bits `dropped`; held in `wide` when
// outside the key's fields (without `wide`: false then). False when `s` is
// no state of play.
inline bool KeyOf(const PlayState& s, int phase, std::uint64_t dropped, WideStates* wide, std::uint64_t& key) {
    if (PackState(s, phase, key)) [[likely]] {
        key &= ~dropped;
        return true;
    }
    return wide && wide->Pack(s, phase, dropped, key);
}

// The key of `t` after its tick at `phase` of `period` (then the idle event
// at phase 0), without the bits the visited set leaves out.
inline bool KeyAfterTick(PlayState& t, int phase, int period, WideStates* wide, std::uint64_t& key) {
    if (phase == 0) IdleTick(t);  // (a phase below 0: no idle timer)
    return KeyOf(t, NextPhase(phase, period), DroppedBits(phase), wide, key);
}

// The distinct states after the keys of one tick: a small search over single
// key events, each node remembering the event that led to it.
struct Expansion {
    static constexpr int kMaxNodes = 128;
    struct Node {
        PlayState state;
        std::uint64_t key;
        int parent;
        int event;
    };
    Node nodes[kMaxNodes];
    int count = 0;
    std::uint64_t engineTicks = 0;  // the character ticks run
    WideStates* wide = nullptr;     // where states outside a key's fields are held, if anywhere
    // The idle timer's event follows every this many ticks (the game's speed).
    int idleEvery = IdleEveryTicks(kDefaultTickMs);
    // The keys seen in this tick: a small open-addressed set, emptied by
    // moving to a new generation.
    static constexpr int kSlots = 512;
    std::uint64_t seenKeys[kSlots];
    std::uint32_t seenGeneration[kSlots] = {};
    std::uint32_t generation = 0;

    void Reset() {
        if (++generation == 0) {
            std::fill(std::begin(seenGeneration), std::end(seenGeneration), 0u);
            generation = 1;
        }
    }
    // False when the key was seen already.
    bool Mark(std::uint64_t key) {
        std::uint32_t i = static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 55);
        for (;; i = (i + 1) & (kSlots - 1)) {
            if (seenGeneration[i] != generation) {
                seenGeneration[i] = generation;
                seenKeys[i] = key;
                return true;
            }
            if (seenKeys[i] == key) return false;
        }
    }

    TickKeys PathTo(int node, int lastEvent) const {
        TickKeys keys;
        if (lastEvent >= 0) keys.push_back(kEvents[lastEvent]);
        for (int i = node; i > 0; i = nodes[i].parent) keys.push_back(kEvents[nodes[i].event]);
        std::reverse(keys.begin(), keys.end());
        return keys;
    }
};

// Calls onNext(key, node) for every state after the tick, and
// onGoal(node, lastEvent, tickRan) for every clear. False when a state lies
// outside what a key holds. This one tries every key event on every state
// the tick's keys reach; it names each state's keys (the route is rebuilt
// with it) and checks the quicker expansion below.
template <class OnNext, class OnGoal>
bool ExpandByEvents(const PlayState& start, std::uint64_t startKey, int phase, const StageView& view, Expansion& x,
                    OnNext&& onNext, OnGoal&& onGoal) {
    x.Reset();
    x.Mark(startKey);
    x.count = 1;
    x.nodes[0] = {start, startKey, -1, -1};
    for (int i = 0; i < x.count; ++i) {
        for (int e = 0; e < 8; ++e) {
            PlayState t = x.nodes[i].state;
            if (kEvents[e].down)
                PressKey(t, EngineKey(kEvents[e].key));
            else
                ReleaseKey(t, view, EngineKey(kEvents[e].key));
            if (t.pending != Outcome::None) {
                if (t.pending == Outcome::StageCleared) onGoal(i, e, false);
                continue;
            }
            if (t == x.nodes[i].state) continue;  // a key that changes nothing here
            std::uint64_t key;
            if (!KeyOf(t, phase < 0 ? 0 : phase, 0, x.wide, key)) return false;
            if (!x.Mark(key)) continue;
            if (x.count == Expansion::kMaxNodes) return false;
            x.nodes[x.count++] = {t, key, i, e};
        }
    }
    EmittedKeys<Expansion::kMaxNodes> emitted;
    for (int i = 0; i < x.count; ++i) {
        PlayState t = x.nodes[i].state;
        CharacterTick(t, view);
        ++x.engineTicks;
        if (t.pending != Outcome::None) {
            if (t.pending == Outcome::StageCleared) onGoal(i, -1, true);
            continue;
        }
        std::uint64_t key;
        if (!KeyAfterTick(t, phase, x.idleEvery, x.wide, key)) return false;
        if (emitted.Add(key)) onNext(key, i);
    }
    return true;
}

// The quicker expansion. The keys of a tick touch only the Action, the held
// direction and flags, and (a Jump pressed on the ground) the charge count
// and the vertical speed; they never move the character. Which states they
// reach depends only on the Action, on whether the horizontal speed is 0 (a
// running key let go starts a slide only when moving) and, for a Down let go
// on the ground, on whether the character stands on a block. So the states
// before the tick are found once for each such class, by the engine's own key
// handlers on the first state of the class, and kept as changes to apply. A
// Down let go where the cell holds a banana still shown or kills (it places
// the character and so tests the cell) goes the slow way instead.
//
// The states before the tick differ for the tick only in the fields it
// reads: the held direction and flags are read by the falling step alone,
// and are left out of the next key. So the changes that lead to any other
// Action are kept once, with the held direction and flags cleared.
struct KeyClosures {
    struct Change {
        std::int16_t action;
        std::int16_t held;
        std::uint8_t flags;
        bool jumpPressed;  // the charge count to 0, the vertical speed to 28
        std::uint8_t keyCount;
        KeyEvent keys[10];
    };
    struct Entry {
        bool built = false;
        bool usable = false;
        std::vector<Change> changes;
    };
    // Action code (0 to 10, 11 asleep) x speed not 0 x standing on a block.
    Entry entries[12][2][2];
};

// The class code of an Action for the key closures: 0 to 10 as they are, 11
// asleep; -1 for any other (charging), which goes the slow way.
inline int ClosureCode(std::int16_t action) {
    if (action == ActAsleep) return 11;
    return action >= 0 && action <= 10 ? action : -1;
}

// The changes of one class, found on `rep` by the engine's key handlers.
void BuildClosure(const PlayState& rep, const StageView& view, KeyClosures::Entry& entry);

// As ExpandByEvents, with the key closures: onNext(key) for every state after
// the tick, onGoal(keys) for every clear by the tick. False when a state lies
// outside what a key holds.
template <class OnNext, class OnGoal>
bool Expand(const PlayState& start, std::uint64_t startKey, int phase, const StageView& view, Expansion& x,
            KeyClosures& closures, OnNext&& onNext, OnGoal&& onGoal) {
    auto byEvents = [&] {
        return ExpandByEvents(start, startKey, phase, view, x, [&](std::uint64_t k, int) { onNext(k); },
                              [&](int node, int lastEvent, bool tickRan) {
                                  onGoal(x.PathTo(node, lastEvent), tickRan);
                              });
    };
    const int code = ClosureCode(start.body.Action);
    if (code < 0 || start.heldDirection != HeldNone || start.flags != 0) return byEvents();
    bool below = false;
    if (ActionClass(start) == 0) {
        // Where a Down let go would leave it: on a block, or falling; and
        // whether the cell would do something.
        PlayState probe = start;
        probe.events = 0;
        probe.body.Action = ActStanding;
        PlaceCharacter(probe, view, probe.body.X, probe.body.Y);
        if (probe.pending != Outcome::None || (probe.events & kEventBananaTaken)) return byEvents();
        below = probe.body.Action != ActFalling;
    }
    KeyClosures::Entry& entry = closures.entries[code][start.hSpeed != 0][below];
    if (!entry.built) BuildClosure(start, view, entry);
    if (!entry.usable) return byEvents();
    EmittedKeys<32> emitted;
    for (const KeyClosures::Change& c : entry.changes) {
        PlayState t = start;
        t.body.Action = c.action;
        t.heldDirection = c.held;
        t.flags = c.flags;
        if (c.jumpPressed) {
            t.chargeTicks = 0;
            t.vSpeed = 28;
        }
        CharacterTick(t, view);
        ++x.engineTicks;
        if (t.pending != Outcome::None) {
            if (t.pending == Outcome::StageCleared) onGoal(TickKeys(c.keys, c.keys + c.keyCount), true);
            continue;
        }
        std::uint64_t key;
        if (!KeyAfterTick(t, phase, x.idleEvery, x.wide, key)) return false;
        if (emitted.Add(key)) onNext(key);
    }
    return true;
}

}  // namespace plimo::solver

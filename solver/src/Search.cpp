// Breadth-first search over play states, one layer per tick, on every core.
#include "Search.h"

#include "StateKey.h"

#include <sched.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <new>
#include <sstream>
#include <thread>
#include <unordered_set>

namespace plimo::solver {

int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

void StartStageOn(PlayState& s, const GameStageSet& set, int stage) {
    const GameStageInfo& info = set.stages[static_cast<std::size_t>(stage)];
    const StageView view = MakeStageView(set, stage);
    s.gameMode = ModePlaying;
    s.bananas &= 1u;
    for (int i = 1; i <= std::clamp<int>(info.bananaCount, 0, kBananaSlots); ++i)
        s.bananas |= static_cast<std::uint8_t>(1u << (i - 1));
    s.bananasLeft = info.bananaCount;
    s.body.StageIndex = static_cast<std::int16_t>(stage);
    s.vSpeed = 0;
    s.hSpeed = 0;
    s.SetFlag(kFlagJumpHeld, false);
    s.SetFlag(kFlagDownHeld, false);
    s.heldDirection = HeldNone;
    s.body.Action = ActStanding;
    PlaceCharacter(s, view, info.startX * 32 + 2, info.startY * 32 - 4);
}

PlayState FreshStageStart(const GameStageSet& set, int stage, int gravity) {
    PlayState s;
    s.body.Lives = set.lives;
    s.body.Friction = set.friction;
    s.gravityLevel = static_cast<std::int16_t>(gravity);
    StartStageOn(s, set, stage);
    return s;
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr KeyEvent kEvents[8] = {
    {Key::Left, true},  {Key::Right, true},  {Key::Jump, true},  {Key::Down, true},
    {Key::Left, false}, {Key::Right, false}, {Key::Jump, false}, {Key::Down, false},
};

GameKey EngineKey(Key key) {
    switch (key) {
        case Key::Left: return GameKey::Left;
        case Key::Right: return GameKey::Right;
        case Key::Jump: return GameKey::Jump;
        case Key::Down: return GameKey::Down;
    }
    return GameKey::Left;
}

std::uint64_t Mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDull;
    k ^= k >> 33;
    k *= 0xC4CEB9FE1A85EC53ull;
    k ^= k >> 33;
    return k;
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
            if (!PackState(t, phase < 0 ? 0 : phase, key)) return false;
            if (!x.Mark(key)) continue;
            if (x.count == Expansion::kMaxNodes) return false;
            x.nodes[x.count++] = {t, key, i, e};
        }
    }
    const int nextPhase = phase < 0 ? 0 : (phase + 1) % 10;
    const std::uint64_t dropped = phase < 0 ? kHeldBits | kIdleBits : kHeldBits;
    std::uint64_t emitted[Expansion::kMaxNodes];
    int emittedCount = 0;
    for (int i = 0; i < x.count; ++i) {
        PlayState t = x.nodes[i].state;
        CharacterTick(t, view);
        ++x.engineTicks;
        if (t.pending != Outcome::None) {
            if (t.pending == Outcome::StageCleared) onGoal(i, -1, true);
            continue;
        }
        if (phase == 0) IdleTick(t);  // (a phase below 0: no idle timer)
        std::uint64_t key;
        if (!PackState(t, nextPhase, key)) return false;
        key &= ~dropped;
        bool seen = false;
        for (int j = 0; j < emittedCount && !seen; ++j) seen = emitted[j] == key;
        if (seen) continue;
        emitted[emittedCount++] = key;
        onNext(key, i);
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

int ActionCode(std::int16_t action) {
    if (action == ActAsleep) return 11;
    return action >= 0 && action <= 10 ? action : -1;
}

// The changes of one class, found on `rep` by the engine's key handlers.
void BuildClosure(const PlayState& rep, const StageView& view, KeyClosures::Entry& entry) {
    entry.built = true;
    entry.usable = false;
    constexpr int kMax = 96;
    struct Node {
        PlayState state;
        int parent, event;
    };
    std::vector<Node> nodes;
    nodes.reserve(kMax);
    PlayState start = rep;
    // Values no key sets, so a Jump pressed on the ground shows.
    start.chargeTicks = 77;
    start.vSpeed = 50;
    auto tidy = [](PlayState& t) {
        // What the keys write for the pictures alone.
        t.picture = Picture::Standing;
        t.runFrame = 0;
        t.runDirection = 0;
        t.spriteLift = 0;
        t.events = 0;
    };
    tidy(start);
    nodes.push_back({start, -1, -1});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (int e = 0; e < 8; ++e) {
            PlayState t = nodes[i].state;
            if (kEvents[e].down)
                PressKey(t, EngineKey(kEvents[e].key));
            else
                ReleaseKey(t, view, EngineKey(kEvents[e].key));
            if (t.pending != Outcome::None || (t.events & kEventBananaTaken)) return;  // the slow way
            tidy(t);
            if (t.body.X != rep.body.X || t.body.Y != rep.body.Y || t.hSpeed != rep.hSpeed ||
                t.bananas != rep.bananas)
                return;
            bool seen = false;
            for (const Node& n : nodes) seen = seen || n.state == t;
            if (seen) continue;
            if (nodes.size() == kMax) return;
            nodes.push_back({t, static_cast<int>(i), e});
        }
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PlayState& t = nodes[i].state;
        KeyClosures::Change c{};
        c.action = t.body.Action;
        const bool falling = c.action == ActFalling;
        c.held = falling ? t.heldDirection : static_cast<std::int16_t>(HeldNone);
        c.flags = falling ? t.flags : 0;
        c.jumpPressed = t.chargeTicks != start.chargeTicks || t.vSpeed != start.vSpeed;
        if (c.jumpPressed && (t.chargeTicks != 0 || t.vSpeed != 28)) return;
        bool seen = false;
        for (const KeyClosures::Change& o : entry.changes)
            seen = seen || (o.action == c.action && o.held == c.held && o.flags == c.flags &&
                            o.jumpPressed == c.jumpPressed);
        if (seen) continue;
        int depth = 0;
        for (int j = static_cast<int>(i); j > 0; j = nodes[static_cast<std::size_t>(j)].parent) ++depth;
        if (depth > TickInputs::kMaxKeys) return;
        c.keyCount = static_cast<std::uint8_t>(depth);
        for (int j = static_cast<int>(i); j > 0; j = nodes[static_cast<std::size_t>(j)].parent)
            c.keys[--depth] = kEvents[nodes[static_cast<std::size_t>(j)].event];
        entry.changes.push_back(c);
    }
    entry.usable = true;
}

struct FastGoal {
    const KeyClosures::Change* change;  // the keys of the tick that cleared
};

// As ExpandByEvents, with the key closures: onNext(key) for every state after
// the tick, onGoal(keys) for every clear by the tick. False when a state lies
// outside what a key holds.
template <class OnNext, class OnGoal>
bool Expand(const PlayState& start, std::uint64_t startKey, int phase, const StageView& view, Expansion& x,
            KeyClosures& closures, OnNext&& onNext, OnGoal&& onGoal) {
    const int code = ActionCode(start.body.Action);
    if (code < 0 || start.heldDirection != HeldNone || start.flags != 0)
        return ExpandByEvents(start, startKey, phase, view, x, [&](std::uint64_t k, int) { onNext(k); },
                              [&](int node, int lastEvent, bool tickRan) {
                                  onGoal(x.PathTo(node, lastEvent), tickRan);
                              });
    bool below = false;
    if (ActionClass(start) == 0) {
        // Where a Down let go would leave it: on a block, or falling; and
        // whether the cell would do something.
        PlayState probe = start;
        probe.events = 0;
        probe.body.Action = ActStanding;
        PlaceCharacter(probe, view, probe.body.X, probe.body.Y);
        if (probe.pending != Outcome::None || (probe.events & kEventBananaTaken))
            return ExpandByEvents(start, startKey, phase, view, x, [&](std::uint64_t k, int) { onNext(k); },
                                  [&](int node, int lastEvent, bool tickRan) {
                                      onGoal(x.PathTo(node, lastEvent), tickRan);
                                  });
        below = probe.body.Action != ActFalling;
    }
    KeyClosures::Entry& entry = closures.entries[code][start.hSpeed != 0][below];
    if (!entry.built) BuildClosure(start, view, entry);
    if (!entry.usable)
        return ExpandByEvents(start, startKey, phase, view, x, [&](std::uint64_t k, int) { onNext(k); },
                              [&](int node, int lastEvent, bool tickRan) {
                                  onGoal(x.PathTo(node, lastEvent), tickRan);
                              });
    const int nextPhase = phase < 0 ? 0 : (phase + 1) % 10;
    const std::uint64_t dropped = phase < 0 ? kHeldBits | kIdleBits : kHeldBits;
    std::uint64_t emitted[32];
    int emittedCount = 0;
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
        if (phase == 0) IdleTick(t);
        std::uint64_t key;
        if (!PackState(t, nextPhase, key)) return false;
        key &= ~dropped;
        bool seen = false;
        for (int j = 0; j < emittedCount && !seen; ++j) seen = emitted[j] == key;
        if (seen) continue;
        if (emittedCount < 32) emitted[emittedCount++] = key;
        onNext(key);
    }
    return true;
}

// Follows a route given as the keys of the states after each tick (held
// bits left out, as the search holds them) from `start`, with the game's own
// step: each tick's keys are found again from the state the step really left
// (its held keys included), and the last tick's keys are ones that clear.
// False when the step leaves the route (then `replayFailed`: the idle timer
// changed it) or a key cannot be found.
bool FollowRoute(const StageView& view, const PlayState& start, int nextTick, bool idle,
                 const std::vector<std::uint64_t>& chain, bool goalTickRan, Expansion& x, StageResult& result,
                 PlayState& final, bool& replayFailed) {
    PlayState s = start;
    std::vector<TickKeys> route;
    result.path.push_back({s.body.CentreX, s.body.CentreY});
    for (std::size_t t = 0; t <= chain.size(); ++t) {
        const int truePhase = (nextTick + static_cast<int>(t)) % 10;
        const int phase = idle ? truePhase : -1;
        std::uint64_t key;
        if (!PackState(s, phase < 0 ? 0 : phase, key)) return false;
        TickKeys keys;
        bool hit = false;
        const bool last = t == chain.size();
        ExpandByEvents(
            s, key, phase, view, x,
            [&](std::uint64_t next, int node) {
                if (!last && !hit && next == chain[t]) hit = true, keys = x.PathTo(node, -1);
            },
            [&](int node, int lastEvent, bool tickRan) {
                if (last && !hit && tickRan == goalTickRan) hit = true, keys = x.PathTo(node, lastEvent);
            });
        if (!hit || keys.size() > static_cast<std::size_t>(TickInputs::kMaxKeys)) {
            replayFailed = true;
            return false;
        }
        TickInputs in;
        for (const KeyEvent& e : keys) in.Add(EngineKey(e.key), e.down);
        in.idle = truePhase == 0;
        s = Step(s, view, in);
        route.push_back(std::move(keys));
        result.path.push_back({s.body.CentreX, s.body.CentreY});
        if (last ? s.pending != Outcome::StageCleared : s.pending != Outcome::None) {
            replayFailed = true;
            return false;
        }
    }
    if (!goalTickRan) result.path.pop_back();  // the last tick did not run
    result.route = std::move(route);
    final = s;
    return true;
}

// The visited states: open addressing over 64-bit keys, filled by every
// thread at once. A slot holds the complement of its key, so that the fresh
// zero pages of an anonymous mapping are an empty table (no key is all ones);
// the mapping asks for huge pages, as the lookups land anywhere in it. A key's
// home is the top bits of its hash, so the keys lie in the order of their
// hashes: growing the table reads the old one and writes the new one from
// start to end, instead of a miss for every key.
class VisitedSet {
public:
    enum class Insert { Added, Present, Full };

    explicit VisitedSet(std::size_t capacity) {
        if (!Allocate(capacity)) throw std::bad_alloc();
    }
    ~VisitedSet() { Release(slots_, mask_ + 1); }
    VisitedSet(const VisitedSet&) = delete;
    VisitedSet& operator=(const VisitedSet&) = delete;

    std::size_t Capacity() const { return mask_ + 1; }
    std::uint64_t Count() const { return count_.load(std::memory_order_relaxed); }

    // Where the search for `key` begins; Prefetch it a while before Add.
    std::size_t Home(std::uint64_t mixed) const { return mixed >> shift_; }
    void Prefetch(std::size_t home) const { __builtin_prefetch(&slots_[home]); }

    Insert Add(std::uint64_t key) { return Add(key, Home(Mix(key))); }
    Insert Add(std::uint64_t key, std::size_t home) {
        if (count_.load(std::memory_order_relaxed) >= limit_) return Insert::Full;
        const std::uint64_t stored = ~key;
        std::size_t i = home;
        for (;;) {
            std::uint64_t v = slots_[i].load(std::memory_order_relaxed);
            if (v == stored) return Insert::Present;
            if (v == 0) {
                if (slots_[i].compare_exchange_strong(v, stored, std::memory_order_relaxed)) {
                    count_.fetch_add(1, std::memory_order_relaxed);
                    return Insert::Added;
                }
                if (v == stored) return Insert::Present;
            }
            i = (i + 1) & mask_;
        }
    }

    // Not while others add. False when the memory cannot be had.
    bool Grow(std::size_t capacity) {
        std::atomic<std::uint64_t>* old = slots_;
        const std::size_t oldSize = mask_ + 1;
        if (!Allocate(capacity)) {
            slots_ = old;
            SetSize(oldSize);
            return false;
        }
        for (std::size_t i = 0; i < oldSize; ++i) {
            const std::uint64_t stored = old[i].load(std::memory_order_relaxed);
            if (stored == 0) continue;
            std::size_t j = Home(Mix(~stored));
            while (slots_[j].load(std::memory_order_relaxed) != 0) j = (j + 1) & mask_;
            slots_[j].store(stored, std::memory_order_relaxed);
        }
        Release(old, oldSize);
        return true;
    }

private:
    bool Allocate(std::size_t capacity) {
        void* p = mmap(nullptr, capacity * sizeof(std::uint64_t), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return false;
        madvise(p, capacity * sizeof(std::uint64_t), MADV_HUGEPAGE);
        static_assert(sizeof(std::atomic<std::uint64_t>) == sizeof(std::uint64_t));
        slots_ = static_cast<std::atomic<std::uint64_t>*>(p);
        SetSize(capacity);
        return true;
    }
    // `capacity`: a power of two.
    void SetSize(std::size_t capacity) {
        mask_ = capacity - 1;
        shift_ = 64 - __builtin_ctzll(capacity);
        limit_ = capacity / 100 * 85;
    }
    static void Release(std::atomic<std::uint64_t>* slots, std::size_t size) {
        if (slots) munmap(slots, size * sizeof(std::uint64_t));
    }

    std::atomic<std::uint64_t>* slots_ = nullptr;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::uint64_t limit_ = 0;
    std::atomic<std::uint64_t> count_{0};
};

// The keys one thread looked up last, each in a slot by its hash: they are
// in the visited set already (or on their way in), so they need no lookup
// there, which is a miss in a large table. Neighbouring states of a layer
// are often siblings and reach many of the same states.
class RecentKeys {
public:
    // True when `key` (hashed to `mixed`) was noted since the last Forget;
    // else notes it.
    bool Seen(std::uint64_t key, std::uint64_t mixed) {
        std::uint64_t& slot = slots_[mixed & ((std::size_t{1} << kBits) - 1)];
        if (slot == ~key) return true;
        slot = ~key;
        return false;
    }
    // For keys noted that did not get into the set.
    void Forget() { std::fill(slots_.begin(), slots_.end(), 0); }

private:
    static constexpr int kBits = 15;
    std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(std::size_t{1} << kBits);
};

// Large blocks straight from the system, asking for huge pages: a fresh
// page costs a fault, and a large layer of small pages costs thousands.
template <class T>
struct PageAllocator {
    using value_type = T;
    static constexpr std::size_t kLarge = std::size_t{2} << 20;

    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLarge) return std::allocator<T>().allocate(n);
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        madvise(p, bytes, MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLarge)
            std::allocator<T>().deallocate(p, n);
        else
            munmap(p, bytes);
    }
    template <class U>
    bool operator==(const PageAllocator<U>&) const {
        return true;
    }
};

struct Layer {
    std::vector<std::uint64_t, PageAllocator<std::uint64_t>> keys;
    std::vector<std::uint32_t, PageAllocator<std::uint32_t>> parents;  // index in the layer before
};

struct Goal {
    bool found = false;
    int ticks = 0;
    std::uint32_t parent = 0;  // index in the layer searched
    TickKeys keys;
    bool tickRan = false;
};

// How a search ended; for "impossible", the bananas no state took.
SearchOutcome Outcome(Result result, std::uint64_t states, std::uint64_t engineTicks, std::int64_t ms, unsigned never,
                      const StageView& view) {
    SearchOutcome out;
    out.result.result = result;
    out.result.states = states;
    out.result.engineTicks = engineTicks;
    out.result.ms = ms;
    if (result == Result::Impossible) {
        for (int i = 1; i <= kBananaSlots; ++i)
            if (never & (1u << (i - 1))) out.result.unreachable.push_back(view.bananas[static_cast<std::size_t>(i - 1)]);
    }
    return out;
}

// The start state's key without the held bits (and without the idle bits
// when the idle timer is left out); false when the state cannot be packed.
bool StartKey(const PlayState& base, bool idle, int phase, std::uint64_t& key) {
    if (!PackState(base, phase, key)) return false;
    key &= ~(idle ? kHeldBits : kHeldBits | kIdleBits);
    return true;
}

// What both searches share: the stage and the state they start from, their
// limits and clock, the idle timer's place, and their visited set.
class SearchBase {
public:
    bool replayFailed_ = false;  // the route found leaves the idle timer out, and the timer changes it

protected:
    SearchBase(const StageView& view, const PlayState& start, int nextTick, bool idle, const Options& options,
               std::int64_t msBefore)
        : view_(view),
          base_(start),
          nextTick_(nextTick),
          idle_(idle),
          options_(options),
          visited_(1u << 20),
          full_(static_cast<std::uint8_t>((1u << std::clamp<int>(view.bananaCount, 0, kBananaSlots)) - 1)),
          begin_(Clock::now() - std::chrono::milliseconds(msBefore)),
          deadline_(begin_ + std::chrono::microseconds(static_cast<std::int64_t>(options.seconds * 1e6))) {}

    std::int64_t Ms() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin_).count();
    }
    bool Stopped() const {
        return Clock::now() >= deadline_ || (options_.cancel && options_.cancel->load());
    }
    // The search's phase of a layer: -1 when it leaves the idle timer out.
    int Phase(int depth) const { return idle_ ? TruePhase(depth) : -1; }
    int TruePhase(int depth) const { return (nextTick_ + depth) % 10; }
    // The start state's key, entered in the visited set; false when the
    // start lies outside what a key holds.
    bool EnterStart(std::uint64_t& key) {
        if (!StartKey(base_, idle_, idle_ ? Phase(0) : 0, key)) return false;
        visited_.Add(key);
        return true;
    }
    // The answer when the start cannot be held.
    static SearchOutcome Unholdable(SearchOutcome out) {
        out.result.error = "the start state lies outside what the search can hold";
        return out;
    }

    const StageView& view_;
    PlayState base_;
    int nextTick_;
    bool idle_;
    const Options& options_;
    VisitedSet visited_;
    std::uint8_t full_;  // the bananas of the stage, a bit each
    Clock::time_point begin_, deadline_;
};

class Searcher : public SearchBase {
public:
    Searcher(const StageView& view, const PlayState& start, int nextTick, bool idle, const Options& options,
             std::int64_t msBefore)
        : SearchBase(view, start, nextTick, idle, options, msBefore),
          threads_(options.threads > 0 ? options.threads : UsableCores()) {}

    SearchOutcome Run();

private:
    // Expands the states of layer `depth` named by `indices` (or all when
    // null) into `next`; indices that met a full set go to `retry`.
    void ExpandLayer(int depth, const std::vector<std::uint32_t>* indices, Layer& next,
                     std::vector<std::uint32_t>& retry);
    SearchOutcome Finish(Result result);
    bool Reconstruct(SearchOutcome& out);

    std::vector<std::unique_ptr<KeyClosures>> closures_;  // one for each thread
    std::vector<Layer> layers_;
    std::uint64_t layerStates_ = 0;
    std::atomic<unsigned> taken_{0};
    std::atomic<std::uint64_t> engineTicks_{0};
    int threads_;
    std::mutex goalMutex_;
    Goal goal_;
    std::atomic<bool> broken_{false};
};

void Searcher::ExpandLayer(int depth, const std::vector<std::uint32_t>* indices, Layer& next,
                           std::vector<std::uint32_t>& retry) {
    const Layer& layer = layers_[static_cast<std::size_t>(depth)];
    const std::size_t total = indices ? indices->size() : layer.keys.size();
    const int phase = Phase(depth);
    std::atomic<std::size_t> cursor{0};
    std::mutex mergeMutex;
    auto work = [&](int thread) {
        auto x = std::make_unique<Expansion>();
        KeyClosures* closures = closures_[static_cast<std::size_t>(thread)].get();
        Layer mine;
        std::vector<std::uint32_t> myRetry;
        unsigned taken = 0;
        constexpr std::size_t kChunk = 512, kBatch = 16;
        struct Found {
            std::uint64_t key;
            std::size_t home;
            std::uint32_t parent;
        };
        std::vector<Found> found;
        found.reserve(kBatch * 32);
        RecentKeys recent;
        for (;;) {
            const std::size_t from = cursor.fetch_add(kChunk);
            if (from >= total || broken_.load(std::memory_order_relaxed)) break;
            if (Stopped()) break;
            const std::size_t to = std::min(total, from + kChunk);
            // The states after the tick of a batch of states are found first,
            // then looked up with their slots fetched ahead.
            for (std::size_t batch = from; batch < to; batch += kBatch) {
                const std::size_t batchEnd = std::min(to, batch + kBatch);
                found.clear();
                for (std::size_t n = batch; n < batchEnd; ++n) {
                    const std::uint32_t index = indices ? (*indices)[n] : static_cast<std::uint32_t>(n);
                    const std::uint64_t key = layer.keys[index];
                    const PlayState s = UnpackState(key, base_);
                    const bool ok = Expand(
                        s, key, phase, view_, *x, *closures,
                        [&](std::uint64_t nextKey) {
                            const std::uint64_t mixed = Mix(nextKey);
                            if (recent.Seen(nextKey, mixed)) return;
                            const std::size_t home = visited_.Home(mixed);
                            visited_.Prefetch(home);
                            found.push_back({nextKey, home, index});
                        },
                        [&](TickKeys keys, bool tickRan) {
                            const int ticks = depth + (tickRan ? 1 : 0);
                            std::lock_guard lock(goalMutex_);
                            if (goal_.found && goal_.ticks <= ticks) return;
                            goal_ = {true, ticks, index, std::move(keys), tickRan};
                        });
                    if (!ok) {
                        broken_ = true;
                        break;
                    }
                }
                if (broken_.load(std::memory_order_relaxed)) break;
                bool missed = false;
                for (const Found& f : found) {
                    switch (visited_.Add(f.key, f.home)) {
                        case VisitedSet::Insert::Added:
                            mine.keys.push_back(f.key);
                            mine.parents.push_back(f.parent);
                            taken |= full_ & ~BananasOf(f.key);
                            break;
                        case VisitedSet::Insert::Present:
                            break;
                        case VisitedSet::Insert::Full:
                            // Expanded again once the set has grown.
                            if (myRetry.empty() || myRetry.back() != f.parent) myRetry.push_back(f.parent);
                            missed = true;
                            break;
                    }
                }
                // Keys that did not get in must be looked up again.
                if (missed) recent.Forget();
            }
        }
        std::lock_guard lock(mergeMutex);
        if (next.keys.empty()) {
            next.keys.swap(mine.keys);
            next.parents.swap(mine.parents);
        } else {
            next.keys.insert(next.keys.end(), mine.keys.begin(), mine.keys.end());
            next.parents.insert(next.parents.end(), mine.parents.begin(), mine.parents.end());
        }
        retry.insert(retry.end(), myRetry.begin(), myRetry.end());
        taken_.fetch_or(taken);
        engineTicks_.fetch_add(x->engineTicks);
    };
    const int threads = total < 4096 ? 1 : threads_;
    while (closures_.size() < static_cast<std::size_t>(threads)) closures_.push_back(std::make_unique<KeyClosures>());
    if (threads == 1) {
        work(0);
        return;
    }
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work, t);
    for (auto& t : pool) t.join();
}

SearchOutcome Searcher::Finish(Result result) {
    return Outcome(result, visited_.Count(), engineTicks_.load(), Ms(), full_ & ~taken_.load(), view_);
}

SearchOutcome Searcher::Run() {
    std::uint64_t startKey;
    if (!EnterStart(startKey)) return Unholdable(Finish(Result::Unknown));
    taken_ = full_ & ~BananasOf(startKey);
    layers_.push_back({{startKey}, {0}});
    layerStates_ = 1;
    for (int depth = 0;; ++depth) {
        const std::size_t frontier = layers_.back().keys.size();
        // Room for this layer's new states, within the memory allowed.
        std::size_t capacity = visited_.Capacity();
        while (static_cast<double>(visited_.Count() + 3 * frontier) > 0.7 * static_cast<double>(capacity))
            capacity *= 2;
        auto memory = [&](std::size_t cap) { return cap * 8 + (layerStates_ + 3 * frontier) * 12; };
        if (memory(capacity) > options_.memoryBytes) {
            SearchOutcome out = Finish(Result::Unknown);
            out.result.error = "memory limit reached";
            return out;
        }
        if (capacity != visited_.Capacity() && !visited_.Grow(capacity)) {
            SearchOutcome out = Finish(Result::Unknown);
            out.result.error = "memory limit reached";
            return out;
        }

        Layer next;
        std::vector<std::uint32_t> retry;
        ExpandLayer(depth, nullptr, next, retry);
        while (!retry.empty() && !broken_ && !Stopped()) {
            if (memory(visited_.Capacity() * 2) > options_.memoryBytes) {
                SearchOutcome out = Finish(Result::Unknown);
                out.result.error = "memory limit reached";
                return out;
            }
            if (!visited_.Grow(visited_.Capacity() * 2)) {
                SearchOutcome out = Finish(Result::Unknown);
                out.result.error = "memory limit reached";
                return out;
            }
            std::vector<std::uint32_t> again;
            ExpandLayer(depth, &retry, next, again);
            retry.swap(again);
        }
        if (broken_) {
            SearchOutcome out = Finish(Result::Unknown);
            out.result.error = "a state lies outside what the search can hold";
            return out;
        }
        if (goal_.found) {
            SearchOutcome out = Finish(Result::Cleared);
            if (!Reconstruct(out)) {
                out.result.result = Result::Unknown;
                out.result.route.clear();
                out.result.path.clear();
                if (out.result.error.empty()) out.result.error = "the route found does not replay";
            }
            out.result.ms = Ms();
            return out;
        }
        if (Stopped()) {
            SearchOutcome out = Finish(Result::Unknown);
            out.result.cancelled = options_.cancel && options_.cancel->load();
            return out;
        }
        if (next.keys.empty()) return Finish(Result::Impossible);
        layerStates_ += next.keys.size();
        layers_.push_back(std::move(next));
        if (options_.progress) options_.progress({depth + 1, visited_.Count(), Ms()});

    }
}

// Walks the parents back from the goal, finds the keys of each tick again,
// and replays the route through the engine's step from the start.
bool Searcher::Reconstruct(SearchOutcome& out) {
    const int last = static_cast<int>(layers_.size()) - 1;
    std::vector<std::uint64_t> chain(static_cast<std::size_t>(last));
    std::uint32_t index = goal_.parent;
    for (int depth = last; depth > 0; --depth) {
        const Layer& layer = layers_[static_cast<std::size_t>(depth)];
        chain[static_cast<std::size_t>(depth - 1)] = layer.keys[index];
        index = layer.parents[index];
    }
    auto x = std::make_unique<Expansion>();
    if (!FollowRoute(view_, base_, nextTick_, idle_, chain, goal_.tickRan, *x, out.result, out.final, replayFailed_))
        return false;
    out.result.ticks = goal_.ticks;
    return true;
}


// The states still to search for any route, a queue for each set of
// bananas left. Each queue gives its lowest priority first. The queues take
// turns: the next state comes from the queue that has given the fewest
// states so far, weighed by the bananas taken (eight times the share for
// each banana more). Taking a banana early can lead into a part of the
// stage the other bananas cannot be reached from; there a queue that always
// preferred fewer bananas left would search that part to its end first.
class Frontier {
public:
    static constexpr std::size_t kPriorities = 5 * 4096;

    bool Empty() const { return waiting_ == 0; }
    void Push(unsigned bananas, std::size_t priority, std::uint32_t index) {
        std::unique_ptr<Queue>& q = queues_[bananas & 31];
        if (!q) q = std::make_unique<Queue>();
        q->buckets[priority].push_back(index);
        q->lowest = std::min(q->lowest, priority);
        ++q->size;
        ++waiting_;
    }
    // Not when empty; `full` is every banana of the stage.
    std::uint32_t Pop(unsigned full) {
        Queue* best = nullptr;
        std::uint64_t bestScore = ~0ull;
        for (unsigned m = 0; m < 32; ++m) {
            Queue* q = queues_[m].get();
            if (!q || q->size == 0) continue;
            const std::uint64_t score = q->given << (3 * (kBananaSlots - __builtin_popcount(full & ~m)));
            if (score < bestScore) best = q, bestScore = score;
        }
        while (best->buckets[best->lowest].empty()) ++best->lowest;
        std::vector<std::uint32_t>& bucket = best->buckets[best->lowest];
        const std::uint32_t index = bucket.back();
        bucket.pop_back();
        --best->size;
        ++best->given;
        --waiting_;
        return index;
    }

private:
    struct Queue {
        std::vector<std::vector<std::uint32_t>> buckets = std::vector<std::vector<std::uint32_t>>(kPriorities);
        std::size_t lowest = kPriorities;
        std::uint64_t size = 0, given = 0;
    };
    std::unique_ptr<Queue> queues_[32];
    std::uint64_t waiting_ = 0;
};

// A search for any route, not the shortest: the states nearest the clear
// first (see Order), each state once. Should it run out of states, it has
// seen every state the breadth-first search would, so "impossible" holds as
// there. One thread.
class AnyRouteSearcher : public SearchBase {
public:
    AnyRouteSearcher(const StageView& view, const PlayState& start, int nextTick, bool idle, const Options& options,
                     std::int64_t msBefore)
        : SearchBase(view, start, nextTick, idle, options, msBefore) {
        MeasureSteps(start.gravityLevel);
    }

    SearchOutcome Run();

private:
    struct Node {
        std::uint64_t key;
        std::uint32_t parent;
        std::uint32_t depth;
    };
    // Lower is nearer the clear: the fewest steps from the character's cell
    // through every banana still on the stage, in the best order. A step goes
    // to the open cell (no block, nothing that kills) left, right or below,
    // or to the one above when a cell to stand on lies at most a jump's
    // height below in the column. kFar when no order reaches them all: such
    // states come last (they are still searched). Within the cell, the
    // nearer the character is to its side towards a cell fewer steps away,
    // the lower: eight to a step.
    std::size_t Priority(std::uint64_t key) {
        const unsigned left = BananasOf(key) & full_;
        const int px = static_cast<int>(key & 0x7FF) - 64 + 14, py = static_cast<int>(key >> 11 & 0x7FF) - 64 + 15;
        const int cx = std::clamp(px >> 5, 0, 63), cy = std::clamp(py >> 5, 0, 63);
        const int steps = Tour(left, cy << 6 | cx);
        if (steps >= kFar) return kFar;
        const int fx = std::clamp(px - cx * 32, 0, 31), fy = std::clamp(py - cy * 32, 0, 31);
        int towards = 31, nearest = steps;
        auto side = [&](int c, int r, int way) {
            if (c < 0 || r < 0 || c > 63 || r > 63) return;
            const int n = Tour(left, r << 6 | c);
            if (n < nearest) nearest = n, towards = way;
        };
        side(cx - 1, cy, fx);
        side(cx + 1, cy, 31 - fx);
        side(cx, cy - 1, fy);
        side(cx, cy + 1, 31 - fy);
        return static_cast<std::size_t>(std::min(kFar - 1, steps * 8 + towards / 4));
    }
    // The fewest steps from a cell through every banana of `left`.
    int Tour(unsigned left, int cell) {
        std::uint16_t& known = tours_[left << 12 | static_cast<unsigned>(cell)];
        if (known == kUnknown) {
            int best = kFar;
            for (int i = 0; i < kBananaSlots; ++i) {
                if (!(left & (1u << i))) continue;
                best = std::min(best, steps_[static_cast<std::size_t>(i)][static_cast<std::size_t>(cell)] +
                                          rest_[left][static_cast<std::size_t>(i)]);
            }
            known = static_cast<std::uint16_t>(left == 0 ? 0 : std::min(best, static_cast<int>(kFar)));
        }
        return known;
    }
    static std::size_t CellOf(std::uint64_t key) {
        const int cx = std::clamp((static_cast<int>(key & 0x7FF) - 64 + 14) >> 5, 0, 63);
        const int cy = std::clamp((static_cast<int>(key >> 11 & 0x7FF) - 64 + 15) >> 5, 0, 63);
        return static_cast<std::size_t>(cy << 6 | cx);
    }
    // The steps from every cell to each banana's cell, and the fewest steps
    // from each banana through the others of each set.
    void MeasureSteps(int gravity) {
        auto open = [&](int c, int r) {
            if (c < 0 || r < 0 || c > view_.maxX || r > view_.maxY + 2) return false;
            const int tile = view_.TileAt(c, r);
            return tile != kTileBlock && !IsDeadlyCell(tile, c, r, view_.maxX, view_.maxY);
        };
        // How many cells a jump rises (generously), by gravity; without
        // gravity the character floats anywhere.
        const int rise = gravity == 1 ? 8 : gravity == 2 ? 5 : 4;
        std::vector<bool> up(64 * 64, gravity <= 0);
        for (int c = 0; c < 64 && gravity > 0; ++c)
            for (int r = 0; r < 64; ++r) {
                if (!open(c, r)) continue;
                for (int k = 0; k < rise && open(c, r + k); ++k)
                    if (view_.TileAt(c, r + k + 1) == kTileBlock) {
                        up[static_cast<std::size_t>(r << 6 | c)] = true;
                        break;
                    }
            }
        const int count = std::clamp<int>(view_.bananaCount, 0, kBananaSlots);
        for (int i = 0; i < kBananaSlots; ++i) {
            std::vector<std::uint16_t>& steps = steps_[static_cast<std::size_t>(i)];
            steps.assign(64 * 64, kFar);
            if (i >= count) continue;
            const BananaSlot& b = view_.bananas[static_cast<std::size_t>(i)];
            if (!open(b.X, b.Y)) continue;
            // Backwards from the banana: the cells a step leads from.
            std::vector<int> queue{b.Y << 6 | b.X};
            steps[static_cast<std::size_t>(queue[0])] = 0;
            for (std::size_t q = 0; q < queue.size(); ++q) {
                const int c = queue[q] & 63, r = queue[q] >> 6;
                const std::uint16_t next = static_cast<std::uint16_t>(steps[static_cast<std::size_t>(queue[q])] + 1);
                auto from = [&](int fc, int fr, bool rising) {
                    if (!open(fc, fr)) return;
                    const std::size_t n = static_cast<std::size_t>(fr << 6 | fc);
                    if (rising && !up[n]) return;
                    if (steps[n] != kFar) return;
                    steps[n] = next;
                    queue.push_back(static_cast<int>(n));
                };
                from(c - 1, r, false);
                from(c + 1, r, false);
                from(c, r - 1, false);
                from(c, r + 1, true);
            }
        }
        for (unsigned set = 1; set < 32; ++set)
            for (int i = 0; i < kBananaSlots; ++i) {
                int& best = rest_[set][static_cast<std::size_t>(i)];
                best = kFar;
                if (!(set & (1u << i))) continue;
                const unsigned others = set & ~(1u << i);
                if (others == 0) {
                    best = 0;
                    continue;
                }
                const BananaSlot& b = view_.bananas[static_cast<std::size_t>(i)];
                const std::size_t cell =
                    static_cast<std::size_t>(std::clamp<int>(b.Y, 0, 63) << 6 | std::clamp<int>(b.X, 0, 63));
                for (int j = 0; j < kBananaSlots; ++j) {
                    const std::size_t to = static_cast<std::size_t>(j);
                    if (others & (1u << j)) best = std::min(best, steps_[to][cell] + rest_[others][to]);
                }
            }
        tours_.assign(32u << 12, kUnknown);
    }
    static constexpr std::uint16_t kFar = 4095, kUnknown = 0xFFFF;
    // How soon a state is searched, before its priority: 0 when no state
    // before it stood in its cell with the same bananas left, 1 when none did
    // so with the same kind of motion (Action group, band of each speed), 2
    // for the rest, 3 for those running faster than a held key drives (the
    // slide begun against the motion adds to the speed without bound: a
    // stage seldom needs it, and it multiplies the states). New states are
    // searched first, so the search spreads over the stage before it digs
    // into one place: a greedy order alone can spend millions of states on
    // speeds and positions near a banana that is reached only from far away.
    static constexpr std::size_t kMotions = 4 * 8 * 11;
    int Novelty(std::uint64_t key) {
        const std::size_t cell = static_cast<std::size_t>(BananasOf(key)) << 12 | CellOf(key);
        const int action = static_cast<int>(key >> 22 & 0x3F);
        const int group = action >= 12 ? 3 : action == ActRising ? 1 : action == ActFalling ? 2 : 0;
        const int vs = static_cast<int>(key >> 28 & 0x7F), hs = static_cast<int>(key >> 35 & 0x7FF);
        const int v = vs >= 64 ? vs - 128 : vs, h = hs >= 1024 ? hs - 2048 : hs;
        const int vBand = std::clamp((v + 32) / 8, 0, 7), hBand = h < -100 ? 0 : h > 100 ? 10 : 1 + (h + 100) / 23;
        const std::size_t motion = cell * kMotions + static_cast<std::size_t>((group * 8 + vBand) * 11 + hBand);
        const bool fast = hs > 100 && hs < 2048 - 100;
        int level = fast ? 3 : 2;
        if (!seenMotion_[motion]) {
            seenMotion_[motion] = true;
            level = std::min(level, 1);
        }
        if (!seenCell_[cell]) {
            seenCell_[cell] = true;
            level = 0;
        }
        return level;
    }
    // The place in the frontier's order: how new, then the priority; last
    // those that cannot take every banana.
    std::size_t Order(std::uint64_t key) {
        const std::size_t priority = Priority(key);
        if (priority >= kFar) return 4 * 4096 + priority;
        return static_cast<std::size_t>(Novelty(key)) * 4096 + priority;
    }
    SearchOutcome Finish(Result result);

    // The states found, in blocks that never move once filled.
    class Nodes {
    public:
        std::size_t size() const { return size_; }
        const Node& operator[](std::size_t i) const { return blocks_[i >> kBits][i & (kBlock - 1)]; }
        void push_back(const Node& node) {
            if ((size_ & (kBlock - 1)) == 0) blocks_.push_back(std::make_unique_for_overwrite<Node[]>(kBlock));
            blocks_.back()[size_++ & (kBlock - 1)] = node;
        }
        std::size_t Bytes() const { return blocks_.size() * kBlock * sizeof(Node); }

    private:
        static constexpr int kBits = 16;
        static constexpr std::size_t kBlock = std::size_t{1} << kBits;
        std::vector<std::unique_ptr<Node[]>> blocks_;
        std::size_t size_ = 0;
    };
    Nodes nodes_;
    std::unique_ptr<Expansion> x_ = std::make_unique<Expansion>();
    std::vector<std::uint16_t> steps_[kBananaSlots];
    int rest_[32][kBananaSlots] = {};
    std::vector<std::uint16_t> tours_;
    std::vector<bool> seenCell_ = std::vector<bool>(32u << 12), seenMotion_ = std::vector<bool>((32u << 12) * kMotions);
    unsigned taken_ = 0;
};

SearchOutcome AnyRouteSearcher::Finish(Result result) {
    return Outcome(result, visited_.Count(), x_->engineTicks, Ms(), full_ & ~taken_, view_);
}

SearchOutcome AnyRouteSearcher::Run() {
    std::uint64_t startKey;
    if (!EnterStart(startKey)) return Unholdable(Finish(Result::Unknown));
    taken_ = full_ & ~BananasOf(startKey);
    nodes_.push_back({startKey, 0, 0});
    Frontier frontier;
    frontier.Push(BananasOf(startKey), Order(startKey), 0);
    Expansion* x = x_.get();
    auto closures = std::make_unique<KeyClosures>();
    // (The set grows before it could be full, so every key looked up is in.)
    RecentKeys recent;
    std::vector<std::pair<std::uint64_t, std::size_t>> after;  // the states after a tick, and their slots
    bool found = false;
    std::uint32_t goalNode = 0;
    bool goalTickRan = false;
    std::uint64_t expanded = 0;
    for (;;) {
        if (frontier.Empty()) return Finish(Result::Impossible);
        const std::uint32_t index = frontier.Pop(full_);
        if ((++expanded & 1023) == 0) {
            if (Stopped()) {
                SearchOutcome out = Finish(Result::Unknown);
                out.result.cancelled = options_.cancel && options_.cancel->load();
                return out;
            }
            if (options_.progress) options_.progress({static_cast<int>(nodes_[index].depth), visited_.Count(), Ms()});
        }
        if (visited_.Count() * 10 >= visited_.Capacity() * 6) {
            const std::size_t capacity = visited_.Capacity() * 2;
            if (capacity * 8 + nodes_.Bytes() * 2 > options_.memoryBytes || !visited_.Grow(capacity)) {
                SearchOutcome out = Finish(Result::Unknown);
                out.result.error = "memory limit reached";
                return out;
            }
        }
        const Node node = nodes_[index];
        const bool ok = Expand(
            UnpackState(node.key, base_), node.key, Phase(static_cast<int>(node.depth)), view_, *x, *closures,
            [&](std::uint64_t next) {
                const std::uint64_t mixed = Mix(next);
                if (recent.Seen(next, mixed)) return;
                const std::size_t home = visited_.Home(mixed);
                visited_.Prefetch(home);
                after.push_back({next, home});
            },
            [&](TickKeys, bool tickRan) {
                if (found) return;
                found = true;
                goalNode = index;
                goalTickRan = tickRan;
            });
        if (!ok) {
            SearchOutcome out = Finish(Result::Unknown);
            out.result.error = "a state lies outside what the search can hold";
            return out;
        }
        // Looked up once all are found, their slots fetched meanwhile.
        for (const auto& [next, home] : after) {
            if (visited_.Add(next, home) != VisitedSet::Insert::Added) continue;
            taken_ |= full_ & ~BananasOf(next);
            frontier.Push(BananasOf(next), Order(next), static_cast<std::uint32_t>(nodes_.size()));
            nodes_.push_back({next, index, node.depth + 1});
        }
        after.clear();
        if (nodes_.size() >= 0xFFFFFFF0u) {
            SearchOutcome out = Finish(Result::Unknown);
            out.result.error = "memory limit reached";
            return out;
        }
        if (!found) continue;

        SearchOutcome out = Finish(Result::Cleared);
        std::vector<std::uint64_t> chain;
        for (std::uint32_t i = goalNode; i != 0; i = nodes_[i].parent) chain.push_back(nodes_[i].key);
        std::reverse(chain.begin(), chain.end());
        if (!FollowRoute(view_, base_, nextTick_, idle_, chain, goalTickRan, *x, out.result, out.final,
                         replayFailed_)) {
            out.result = Finish(Result::Unknown).result;
            out.result.error = "the route found does not replay";
            return out;
        }
        out.result.ticks = static_cast<int>(chain.size()) + (goalTickRan ? 1 : 0);
        return out;
    }
}

}  // namespace

std::string CompareExpansions(const StageView& view, const PlayState& start, bool idle, std::size_t maxStates) {
    auto x = std::make_unique<Expansion>();
    auto closures = std::make_unique<KeyClosures>();
    std::uint64_t startKey;
    if (!PackState(start, 0, startKey)) return "the start state cannot be held";
    startKey &= ~(idle ? kHeldBits : kHeldBits | kIdleBits);
    std::vector<std::pair<std::uint64_t, int>> queue{{startKey, 0}};
    std::unordered_set<std::uint64_t> seen{startKey};
    for (std::size_t i = 0; i < queue.size() && seen.size() < maxStates; ++i) {
        const auto [key, tick] = queue[i];
        const int phase = idle ? tick % 10 : -1;
        const PlayState s = UnpackState(key, start);
        std::vector<std::uint64_t> slow, quick;
        std::vector<TickKeys> slowGoals, quickGoals;
        const bool slowOk = ExpandByEvents(
            s, key, phase, view, *x, [&](std::uint64_t k, int) { slow.push_back(k); },
            [&](int node, int lastEvent, bool tickRan) {
                if (tickRan) slowGoals.push_back(x->PathTo(node, lastEvent));
            });
        const bool quickOk = Expand(
            s, key, phase, view, *x, *closures, [&](std::uint64_t k) { quick.push_back(k); },
            [&](TickKeys keys, bool tickRan) {
                if (tickRan) quickGoals.push_back(std::move(keys));
            });
        std::sort(slow.begin(), slow.end());
        std::sort(quick.begin(), quick.end());
        quick.erase(std::unique(quick.begin(), quick.end()), quick.end());
        if (slowOk != quickOk || slow != quick || slowGoals.empty() != quickGoals.empty()) {
            std::ostringstream why;
            why << "state " << std::hex << key << std::dec << " at tick " << tick << ": " << slow.size()
                << " states after the tick one way, " << quick.size() << " the other";
            return why.str();
        }
        // Every clear found the quick way replays through the step.
        for (const TickKeys& keys : quickGoals) {
            TickInputs in;
            for (const KeyEvent& e : keys) in.Add(EngineKey(e.key), e.down);
            if (Step(s, view, in).pending != Outcome::StageCleared) return "a clear found the quick way does not replay";
        }
        for (std::uint64_t k : slow)
            if (seen.insert(k).second) queue.push_back({k, tick + 1});
    }
    return {};
}

namespace {

// First without the idle timer (far fewer states; see the note in
// Search.h). A route found so is replayed with the timer; should the timer
// change it (the character falls asleep on the way), the search runs again
// with the timer's count and phase in every state.
template <typename OneSearch>
SearchOutcome WithoutTimerFirst(const StageView& view, const PlayState& start, int nextTick, const Options& options,
                                std::int64_t msBefore) {
    OneSearch quick(view, start, nextTick, false, options, msBefore);
    SearchOutcome out = quick.Run();
    if (!quick.replayFailed_) return out;
    OneSearch exact(view, start, nextTick, true, options, out.result.ms);
    return exact.Run();
}

}  // namespace

// For the fewest ticks, a route of any length is looked for first: that
// search is exhaustive too (so "impossible" is known from it), and on large
// stages it finds a clear far sooner. The breadth-first search then looks
// for the fewest ticks in the time left; should it not finish (time or
// memory), the route found first stands, not proven the shortest.
SearchOutcome Search(const StageView& view, const PlayState& start, int nextTick, const Options& options) {
    SearchOutcome any = WithoutTimerFirst<AnyRouteSearcher>(view, start, nextTick, options, 0);
    if (options.anyRoute || any.result.result != Result::Cleared) return any;
    if (options.firstRoute) options.firstRoute(any.result);
    SearchOutcome fewest = WithoutTimerFirst<Searcher>(view, start, nextTick, options, any.result.ms);
    fewest.result.states += any.result.states;
    fewest.result.engineTicks += any.result.engineTicks;
    if (fewest.result.result == Result::Cleared) {
        fewest.result.fewest = true;
        return fewest;
    }
    if (fewest.result.cancelled) return fewest;
    any.result.states = fewest.result.states;
    any.result.engineTicks = fewest.result.engineTicks;
    any.result.ms = fewest.result.ms;
    return any;
}

}  // namespace plimo::solver

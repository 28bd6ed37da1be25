// The key closures of the quick expansion, and the check of that expansion
// against trying every key event.
#include "Expansion.h"

#include "Search.h"

#include <memory>
#include <sstream>
#include <unordered_set>

namespace plimo::solver {

// The changes of one class, found on `rep` by the engine's key handlers.
void BuildClosure(const PlayState& rep, const StageView& view, KeyClosures::Entry& entry) {
    // built is set first, so a failed build is not tried again. usable turns true only at the end,
    // so every early return sends this class the slow way.
    entry.built = true;
    entry.usable = false;
    // kMax caps the distinct states the keys may reach; a class with more is left unusable.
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
    // Applied to every node, so states that differ only in these picture fields count as one.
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
            // Any outcome, or a banana taken, by a key alone leaves the class unusable.
            if (t.pending != Outcome::None || (t.events & kEventBananaTaken)) return;  // the slow way
            tidy(t);
            // The changes keep position, horizontal speed and bananas as they are on rep. A key
            // that alters them leaves the class unusable.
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
    // Nodes are in breadth-first order, so the first node giving each distinct change has the
    // fewest key events. Later duplicates are skipped.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PlayState& t = nodes[i].state;
        KeyClosures::Change c{};
        c.action = t.body.Action;
        const bool falling = c.action == ActFalling;
        c.held = falling ? t.heldDirection : static_cast<std::int16_t>(HeldNone);
        c.flags = falling ? t.flags : 0;
        // Compares with the values set at the start, so any Jump press shows. A Change can only
        // record a charge count of 0 and a vertical speed of 28; anything else makes the class
        // unusable.
        c.jumpPressed = t.chargeTicks != start.chargeTicks || t.vSpeed != start.vSpeed;
        if (c.jumpPressed && (t.chargeTicks != 0 || t.vSpeed != 28)) return;
        bool seen = false;
        for (const KeyClosures::Change& o : entry.changes)
            seen = seen || (o.action == c.action && o.held == c.held && o.flags == c.flags &&
                            o.jumpPressed == c.jumpPressed);
        if (seen) continue;
        int depth = 0;
        // Counts the events on the path to node i. Node 0 is rep itself and has none.
        for (int j = static_cast<int>(i); j > 0; j = nodes[static_cast<std::size_t>(j)].parent) ++depth;
        if (depth > TickInputs::kMaxKeys) return;
        c.keyCount = static_cast<std::uint8_t>(depth);
        // Walks from the node up to the root and fills keys from the back, leaving them in press
        // order.
        for (int j = static_cast<int>(i); j > 0; j = nodes[static_cast<std::size_t>(j)].parent)
            c.keys[--depth] = kEvents[nodes[static_cast<std::size_t>(j)].event];
        entry.changes.push_back(c);
    }
    entry.usable = true;
}

// Runs both expansions on every state reached breadth-first from start, up to about maxStates
// states. It returns a message at the first state where they differ (states after the tick, or
// whether a clear by the tick exists) or where a quick clear fails to replay, and an empty string
// otherwise.
std::string CompareExpansions(const StageView& view, const PlayState& start, bool idle, std::size_t maxStates,
                              int idlePeriod) {
    auto x = std::make_unique<Expansion>();
    x->idleEvery = idlePeriod;
    auto closures = std::make_unique<KeyClosures>();
    std::uint64_t startKey;
    if (!PackState(start, 0, startKey)) return "the start state cannot be held";
    // Clears the same bits DroppedBits does for the start's tick: always the held bits, and the
    // idle bits too when there is no idle timer.
    startKey &= ~(idle ? kHeldBits : kHeldBits | kIdleBits);
    std::vector<std::pair<std::uint64_t, int>> queue{{startKey, 0}};
    std::unordered_set<std::uint64_t> seen{startKey};
    for (std::size_t i = 0; i < queue.size() && seen.size() < maxStates; ++i) {
        const auto [key, tick] = queue[i];
        const int phase = idle ? tick % idlePeriod : -1;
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
        // Sorting makes the comparison independent of the order each expansion gives its keys in.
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
        // New states are taken from the slow expansion, one tick later; seen keeps each state in
        // the queue once.
        for (std::uint64_t k : slow)
            if (seen.insert(k).second) queue.push_back({k, tick + 1});
    }
    return {};
}

}  // namespace plimo::solver

// The search for a route of any length, nearest the clear first.
#include "AnyRouteSearch.h"

#include "Expansion.h"
#include "NodeBlocks.h"
#include "SearchContext.h"
#include "VisitedSet.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace plimo::solver {
namespace {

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

// The order in which the search for any route takes its states: how new a
// state is to the search, then how near the clear (see Order).
class SearchOrder {
public:
    SearchOrder(const StageView& view, unsigned full, int gravity) : view_(view), full_(full) {
        MeasureSteps(gravity);
    }

    // The place in the frontier's order: how new, then the priority; last
    // those that cannot take every banana.
    std::size_t Order(std::uint64_t key) {
        if (StateKey{key}.IsWide()) return 4 * 4096 + kFar;  // far from the stage's cells
        const std::size_t priority = Priority(key);
        if (priority >= kFar) return 4 * 4096 + priority;
        return static_cast<std::size_t>(Novelty(key)) * 4096 + priority;
    }

private:
    // Lower is nearer the clear: the fewest steps from the character's cell
    // through every banana still on the stage, in the best order. A step goes
    // to the open cell (no block, nothing that kills) left, right or below,
    // or to the one above when a cell to stand on lies at most a jump's
    // height below in the column. kFar when no order reaches them all: such
    // states come last (they are still searched). Within the cell, the
    // nearer the character is to its side towards a cell fewer steps away,
    // the lower: eight to a step.
    std::size_t Priority(std::uint64_t key) {
        const unsigned left = StateKey{key}.Bananas() & full_;
        const int px = StateKey{key}.CentreX(), py = StateKey{key}.CentreY();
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
        const int cx = std::clamp(StateKey{key}.CentreX() >> 5, 0, 63);
        const int cy = std::clamp(StateKey{key}.CentreY() >> 5, 0, 63);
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
        const StateKey k{key};
        const std::size_t cell = static_cast<std::size_t>(k.Bananas()) << 12 | CellOf(key);
        const int action = k.ActionCode();
        const int group = action >= kCodeCharging ? 3 : action == ActRising ? 1 : action == ActFalling ? 2 : 0;
        const int v = k.VSpeed(), h = k.HSpeed();
        const int vBand = std::clamp((v + 32) / 8, 0, 7), hBand = h < -100 ? 0 : h > 100 ? 10 : 1 + (h + 100) / 23;
        const std::size_t motion = cell * kMotions + static_cast<std::size_t>((group * 8 + vBand) * 11 + hBand);
        const bool fast = h > 100 || h < -100;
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

    const StageView& view_;
    unsigned full_;
    std::vector<std::uint16_t> steps_[kBananaSlots];
    int rest_[32][kBananaSlots] = {};
    std::vector<std::uint16_t> tours_;
    std::vector<bool> seenCell_ = std::vector<bool>(32u << 12), seenMotion_ = std::vector<bool>((32u << 12) * kMotions);
};

// A search for any route, not the shortest: the states nearest the clear
// first (see SearchOrder), each state once. Should it run out of states, it
// has seen every state the breadth-first search would, so "impossible" holds
// as there. One thread.
class AnyRouteSearch {
public:
    explicit AnyRouteSearch(SearchContext& context)
        : c_(context), order_(context.View(), context.Full(), context.Start().gravityLevel) {}

    SearchOutcome Run();

private:
    using Node = SearchNode;
    SearchOutcome Finish(Result result) { return c_.Ended(result, x_->engineTicks, taken_); }

    SearchContext& c_;
    SearchOrder order_;
    NodeBlocks nodes_;  // the states found
    std::unique_ptr<Expansion> x_ = std::make_unique<Expansion>();
    unsigned taken_ = 0;
};

SearchOutcome AnyRouteSearch::Run() {
    std::uint64_t startKey;
    if (!c_.EnterStart(startKey)) return c_.Unholdable(x_->engineTicks, taken_);
    VisitedSet& visited = c_.Visited();
    const Options& options = c_.Opts();
    const unsigned full = c_.Full();
    taken_ = full & ~StateKey{startKey}.Bananas();
    nodes_.push_back({startKey, 0, 0});
    Frontier frontier;
    frontier.Push(StateKey{startKey}.Bananas(), order_.Order(startKey), 0);
    Expansion* x = x_.get();
    x->wide = &c_.Wide();
    x->idleEvery = c_.IdlePeriod();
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
        const std::uint32_t index = frontier.Pop(full);
        if ((++expanded & 1023) == 0) {
            if (c_.Stopped()) return c_.StoppedEarly(x_->engineTicks, taken_);
            if (options.progress) options.progress({static_cast<int>(nodes_[index].depth), visited.Count(), c_.Ms()});
        }
        if (visited.Count() * 10 >= visited.Capacity() * 6) {
            const std::size_t capacity = visited.Capacity() * 2;
            if (capacity * 8 + nodes_.Bytes() * 2 > options.memoryBytes || !visited.Grow(capacity))
                return c_.OutOfMemory(x_->engineTicks, taken_);
        }
        const Node node = nodes_[index];
        const bool ok = Expand(
            c_.Unpack(node.key), node.key, c_.Phase(static_cast<int>(node.depth)), c_.View(), *x, *closures,
            [&](std::uint64_t next) {
                const std::uint64_t mixed = Mix(next);
                if (recent.Seen(next, mixed)) return;
                const std::size_t home = visited.Home(mixed);
                visited.Prefetch(home);
                after.push_back({next, home});
            },
            [&](TickKeys, bool tickRan) {
                if (found) return;
                found = true;
                goalNode = index;
                goalTickRan = tickRan;
            });
        if (!ok) return c_.OutOfRange(x_->engineTicks, taken_);
        // Looked up once all are found, their slots fetched meanwhile.
        for (const auto& [next, home] : after) {
            if (visited.Add(next, home) != VisitedSet::Insert::Added) continue;
            taken_ |= full & ~StateKey{next}.Bananas();
            frontier.Push(StateKey{next}.Bananas(), order_.Order(next), static_cast<std::uint32_t>(nodes_.size()));
            nodes_.push_back({next, index, node.depth + 1});
        }
        after.clear();
        if (nodes_.size() >= 0xFFFFFFF0u) return c_.OutOfMemory(x_->engineTicks, taken_);
        if (!found) continue;

        SearchOutcome out = Finish(Result::Cleared);
        std::vector<std::uint64_t> chain;
        for (std::uint32_t i = goalNode; i != 0; i = nodes_[i].parent) chain.push_back(nodes_[i].key);
        std::reverse(chain.begin(), chain.end());
        if (!c_.FollowRoute(chain, goalTickRan, out)) {
            out.result = Finish(Result::Unknown).result;
            out.result.error = "the route found does not replay";
            out.result.limit = Limit::Range;
            return out;
        }
        out.result.ticks = static_cast<int>(chain.size()) + (goalTickRan ? 1 : 0);
        return out;
    }
}

}  // namespace

SearchOutcome SearchAnyRoute(SearchContext& context) { return AnyRouteSearch(context).Run(); }

}  // namespace plimo::solver

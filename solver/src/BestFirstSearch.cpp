// The search for the fewest ticks, best first.
#include "BestFirstSearch.h"

#include "Expansion.h"
#include "NodeBlocks.h"
#include "TicksLeft.h"
#include "VisitedSet.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace plimo::solver {
namespace {

// The states kept and the fewest ticks each was reached in: open addressing
// over 64-bit keys (each slot the complement of its key, so that the zero
// pages of a fresh mapping are empty slots) beside a 16-bit depth.
class DepthMap {
public:
    // Returned by Find for a missing key; a stored depth never reaches it, because Run stops with
    // OutOfRange at that depth.
    static constexpr std::uint16_t kAbsent = 0xFFFF;
    // Ten bytes per slot: key and depth live in two separate mappings of the same slot count.
    static constexpr std::size_t kSlotBytes = sizeof(std::uint64_t) + sizeof(std::uint16_t);

    // Starts with 65536 slots; an empty map is all zero pages, so nothing is written.
    DepthMap() {
        if (!Allocate(std::size_t{1} << 16)) throw std::bad_alloc();
    }
    ~DepthMap() { Release(); }
    DepthMap(const DepthMap&) = delete;
    DepthMap& operator=(const DepthMap&) = delete;

    std::uint64_t Count() const { return count_; }
    std::size_t Bytes() const { return (mask_ + 1) * kSlotBytes; }
    // Whether another key may go in before the map must grow.
    bool Roomy() const { return count_ * 10 < (mask_ + 1) * 6; }

    // The depth kept for `key`, or kAbsent; `slot` where it is or would go.
    std::uint16_t Find(std::uint64_t key, std::size_t& slot) const {
        const std::uint64_t stored = ~key;
        // The home slot is the top bits of Mix: shift_ is 64 minus log2 of the slot count, for
        // example 48 for 65536 slots. Probing is linear and wraps through mask_.
        for (std::size_t i = Mix(key) >> shift_;; i = (i + 1) & mask_) {
            if (keys_[i] == stored) {
                slot = i;
                return depths_[i];
            }
            if (keys_[i] == 0) {
                slot = i;
                return kAbsent;
            }
        }
    }
    // `slot` must come from Find for the same key with no Set in between. Overwriting a kept key's
    // depth leaves the count unchanged.
    void Set(std::size_t slot, std::uint64_t key, std::uint16_t depth) {
        if (keys_[slot] == 0) ++count_;
        keys_[slot] = ~key;
        depths_[slot] = depth;
    }
    // False when the memory cannot be had (the map stays as it was).
    bool Grow() {
        // On failure, the old arrays and fields are put back so the map stays usable.
        std::uint64_t* oldKeys = keys_;
        std::uint16_t* oldDepths = depths_;
        const std::size_t oldSize = mask_ + 1;
        const int oldShift = shift_;
        if (!Allocate(oldSize * 2)) {
            keys_ = oldKeys, depths_ = oldDepths, mask_ = oldSize - 1, shift_ = oldShift;
            return false;
        }
        for (std::size_t i = 0; i < oldSize; ++i) {
            if (oldKeys[i] == 0) continue;
            // Recovers each key from its complement to find its new home; the stored complement is
            // copied unchanged.
            std::size_t j = Mix(~oldKeys[i]) >> shift_;
            while (keys_[j] != 0) j = (j + 1) & mask_;
            keys_[j] = oldKeys[i];
            depths_[j] = oldDepths[i];
        }
        Unmap(oldKeys, oldDepths, oldSize);
        return true;
    }

private:
    // `size` must be a power of two for mask_ and shift_, for example 131072 gives mask 131071 and
    // shift 47. Anonymous mappings come zeroed, so every slot starts empty. Fields change only on
    // success.
    bool Allocate(std::size_t size) {
        void* k = mmap(nullptr, size * sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (k == MAP_FAILED) return false;
        void* d = mmap(nullptr, size * sizeof(std::uint16_t), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (d == MAP_FAILED) {
            munmap(k, size * sizeof(std::uint64_t));
            return false;
        }
        madvise(k, size * sizeof(std::uint64_t), MADV_HUGEPAGE);
        keys_ = static_cast<std::uint64_t*>(k);
        depths_ = static_cast<std::uint16_t*>(d);
        mask_ = size - 1;
        shift_ = 64 - __builtin_ctzll(size);
        return true;
    }
    static void Unmap(std::uint64_t* keys, std::uint16_t* depths, std::size_t size) {
        if (keys) munmap(keys, size * sizeof(std::uint64_t));
        if (depths) munmap(depths, size * sizeof(std::uint16_t));
    }
    // mask_ + 1 is the slot count the arrays were mapped with.
    void Release() { Unmap(keys_, depths_, mask_ + 1); }

    std::uint64_t* keys_ = nullptr;
    std::uint16_t* depths_ = nullptr;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::uint64_t count_ = 0;
};

// The states still to search, a bucket for each value of the ticks so far
// plus the bound; within a bucket the one kept last first (often the
// deepest).
class Frontier {
public:
    bool Empty() const { return waiting_ == 0; }
    // The least value of a state waiting (not when empty).
    int Lowest() {
        while (buckets_[static_cast<std::size_t>(lowest_)].empty()) ++lowest_;
        return lowest_;
    }
    void Push(int value, std::uint32_t index) {
        if (static_cast<std::size_t>(value) >= buckets_.size()) buckets_.resize(static_cast<std::size_t>(value) + 1);
        buckets_[static_cast<std::size_t>(value)].push_back(index);
        lowest_ = std::min(lowest_, value);
        ++waiting_;
    }
    std::uint32_t Pop() {
        std::vector<std::uint32_t>& bucket = buckets_[static_cast<std::size_t>(Lowest())];
        const std::uint32_t index = bucket.back();
        bucket.pop_back();
        // Frees an emptied bucket's storage, since deep searches leave many buckets spent.
        if (bucket.empty()) bucket.shrink_to_fit();
        --waiting_;
        return index;
    }
    // Counts only the waiting indices, not the buckets' own storage.
    std::size_t Bytes() const { return waiting_ * sizeof(std::uint32_t); }

private:
    std::vector<std::vector<std::uint32_t>> buckets_;
    int lowest_ = 0;
    std::uint64_t waiting_ = 0;
};

class BestFirstSearch {
public:
    // `fewerThan`: only routes of fewer ticks are looked for, so states whose value reaches it are
    // never kept.
    BestFirstSearch(SearchContext& context, int fewerThan)
        : c_(context), bound_(context.View()), best_(fewerThan) {}

    SearchOutcome Run();

private:
    // No route is shorter than the least value waiting (or the best known).
    int Lowest() { return frontier_.Empty() ? best_ : frontier_.Lowest(); }
    // atLeast is capped at best_, the length of the best route known (or fewerThan).
    SearchOutcome Stop(SearchOutcome out, int atLeast) {
        out.result.states = depths_.Count();
        out.atLeast = std::min(atLeast, best_);
        return out;
    }

    SearchContext& c_;
    TicksLeftBound bound_;
    int best_;  // routes of fewer ticks than this are looked for
    DepthMap depths_;
    NodeBlocks nodes_;
    Frontier frontier_;
    std::unique_ptr<Expansion> x_ = std::make_unique<Expansion>();
    unsigned taken_ = 0;
};

SearchOutcome BestFirstSearch::Run() {
    std::uint64_t startKey;
    if (!c_.EnterStart(startKey)) return Stop(c_.Unholdable(0, 0), 0);
    const Options& options = c_.Opts();
    const unsigned full = c_.Full();
    taken_ = full & ~StateKey{startKey}.Bananas();
    Expansion* x = x_.get();
    x->wide = &c_.Wide();
    x->idleEvery = c_.IdlePeriod();
    auto closures = std::make_unique<KeyClosures>();
    {
        std::size_t slot;
        depths_.Find(startKey, slot);
        depths_.Set(slot, startKey, 0);
    }
    nodes_.push_back({startKey, 0, 0});
    // If even the start cannot beat fewerThan, the frontier stays empty and the result is
    // Impossible. Here Impossible means no route of fewer than fewerThan ticks.
    const int startBound = bound_.Of(startKey);
    if (startBound < best_) frontier_.Push(startBound, 0);
    bool found = false;
    std::uint32_t goalNode = 0;
    bool goalTickRan = false;
    std::uint64_t expanded = 0;
    const std::uint64_t memoryBytes = options.memoryBytes;
    // Values are ticks so far plus a lower bound on ticks left. Once the least waiting value
    // reaches best_, no waiting state can lead to a shorter route.
    while (!frontier_.Empty() && frontier_.Lowest() < best_) {
        // Cancellation, time and progress are checked every 1024 expansions; progress reports the
        // least waiting value as its ticks.
        if ((++expanded & 1023) == 0) {
            if (c_.Stopped()) return Stop(c_.StoppedEarly(x->engineTicks, taken_), Lowest());
            if (options.progress) options.progress({frontier_.Lowest(), depths_.Count(), c_.Ms()});
        }
        // Room for every state one expansion can keep (far fewer than the
        // map's smallest size), within the memory allowed.
        if (!depths_.Roomy()) {
            // Times three because Grow holds the old map and the doubled one at once (1 + 2
            // sizes).
            if (depths_.Bytes() * 3 + nodes_.Bytes() + frontier_.Bytes() > memoryBytes || !depths_.Grow())
                return Stop(c_.OutOfMemory(x->engineTicks, taken_), Lowest());
        }
        // Node indices are 32-bit, and the cap leaves headroom for the states of one expansion.
        if (nodes_.Bytes() + depths_.Bytes() + frontier_.Bytes() > memoryBytes || nodes_.size() >= 0xFFFFFF00u)
            return Stop(c_.OutOfMemory(x->engineTicks, taken_), Lowest());
        const std::uint32_t index = frontier_.Pop();
        const SearchNode node = nodes_[index];
        std::size_t slot;
        // Stale entry: the state was kept again with fewer ticks, and that newer node is searched
        // instead. Find never returns kAbsent here, since every pushed state was Set.
        if (depths_.Find(node.key, slot) < node.depth) continue;  // reached in fewer ticks since
        const int depth = static_cast<int>(node.depth) + 1;
        // `depth` is the successors' tick count; kAbsent is reserved, so deeper states cannot be
        // stored.
        if (depth >= DepthMap::kAbsent) return Stop(c_.OutOfRange(x->engineTicks, taken_), 0);
        const bool ok = Expand(
            c_.Unpack(node.key), node.key, c_.Phase(static_cast<int>(node.depth)), c_.View(), *x, *closures,
            [&](std::uint64_t next) {
                const int f = depth + bound_.Of(next);
                if (f >= best_) return;
                std::size_t at;
                const std::uint16_t known = depths_.Find(next, at);
                // A state reached again in fewer ticks gets its depth lowered and a new node; the
                // older node becomes stale (see above).
                if (known != DepthMap::kAbsent && known <= depth) return;
                depths_.Set(at, next, static_cast<std::uint16_t>(depth));
                taken_ |= full & ~StateKey{next}.Bananas();
                frontier_.Push(f, static_cast<std::uint32_t>(nodes_.size()));
                nodes_.push_back({next, index, static_cast<std::uint32_t>(depth)});
            },
            [&](TickKeys, bool tickRan) {
                // When the keys alone clear the stage, the tick after them does not run, so the
                // route is one tick shorter. Example: node depth 12 gives 12 ticks, or 13 if the
                // tick ran.
                const int ticks = static_cast<int>(node.depth) + (tickRan ? 1 : 0);
                // A goal is not final when found; the loop continues until no waiting value can
                // beat it.
                if (ticks >= best_) return;
                best_ = ticks;
                found = true;
                goalNode = index;
                goalTickRan = tickRan;
            });
        if (!ok) return Stop(c_.OutOfRange(x->engineTicks, taken_), 0);
    }
    if (!found) {
        SearchOutcome out = c_.Ended(Result::Impossible, x->engineTicks, taken_);
        // States were pruned by fewerThan and the bound, so bananas never taken here do not show
        // they are unreachable.
        out.result.unreachable.clear();
        return Stop(out, best_);
    }
    SearchOutcome out = c_.Ended(Result::Cleared, x->engineTicks, taken_);
    std::vector<std::uint64_t> chain;
    // Walks parents from the goal to the start (node 0, not included), then reverses to get the
    // states after each tick in order.
    for (std::uint32_t i = goalNode; i != 0; i = nodes_[i].parent) chain.push_back(nodes_[i].key);
    std::reverse(chain.begin(), chain.end());
    // Replays the route with the engine to build the keys and path; if it fails to replay, the
    // result is Unknown with atLeast 0.
    if (!c_.FollowRoute(chain, goalTickRan, out)) {
        out.result = c_.Ended(Result::Unknown, x->engineTicks, taken_).result;
        out.result.error = "the route found does not replay";
        out.result.limit = Limit::Range;
        return Stop(out, 0);
    }
    out.result.ticks = best_;
    return Stop(out, best_);
}

}  // namespace

SearchOutcome SearchBestFirst(SearchContext& context, int fewerThan) {
    return BestFirstSearch(context, fewerThan).Run();
}

}  // namespace plimo::solver

// The search for the fewest ticks: breadth-first over play states, one layer
// per tick, on every core.
#include "BreadthFirstSearch.h"

#include "Expansion.h"
#include "SearchContext.h"
#include "VisitedSet.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace plimo::solver {
namespace {

// Large blocks straight from the system, asking for huge pages: a fresh
// page costs a fault, and a large layer of small pages costs thousands.
template <class T>
struct PageAllocator {
    using value_type = T;
    // Blocks of kLarge bytes (2 << 20, so 2 MiB) or more are mapped straight from the system;
    // smaller ones come from std::allocator. For example, a vector of 262144 keys of 8 bytes is
    // exactly 2 MiB and is mapped.
    static constexpr std::size_t kLarge = std::size_t{2} << 20;

    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) {}

    // A failed mapping throws std::bad_alloc as std::allocator would. The result of the madvise
    // huge-page request is ignored, so a refusal still leaves usable memory.
    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLarge) return std::allocator<T>().allocate(n);
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        madvise(p, bytes, MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }
    // This must receive the same n that allocate was given, so the byte count picks the same path
    // (unmap or std::allocator) that made the block.
    void deallocate(T* p, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLarge)
            std::allocator<T>().deallocate(p, n);
        else
            munmap(p, bytes);
    }
    // The allocator holds no state, so every instance compares equal. This is what lets the merge
    // swap buffers between vectors.
    template <class U>
    bool operator==(const PageAllocator<U>&) const {
        return true;
    }
};

// keys and parents run in parallel: state i of a layer was reached from state parents[i] of the
// layer before. Layer 0 holds only the start, with a parent of 0 that is never read.
struct Layer {
    std::vector<std::uint64_t, PageAllocator<std::uint64_t>> keys;
    std::vector<std::uint32_t, PageAllocator<std::uint32_t>> parents;  // index in the layer before
};

// The best clear seen in the layer being expanded. ticks is the depth when the keys alone cleared,
// and one more when the clear came from the tick. keys are that tick's key events.
struct Goal {
    bool found = false;
    int ticks = 0;
    std::uint32_t parent = 0;  // index in the layer searched
    TickKeys keys;
    bool tickRan = false;
};

class BreadthFirstSearch {
public:
    // A thread count of 0 or below means one thread for each usable core.
    explicit BreadthFirstSearch(SearchContext& context)
        : c_(context), threads_(context.Opts().threads > 0 ? context.Opts().threads : UsableCores()) {}

    SearchOutcome Run();

private:
    // Expands the states of layer `depth` named by `indices` (or all when
    // null) into `next`; indices that met a full set go to `retry`.
    void ExpandLayer(int depth, const std::vector<std::uint32_t>* indices, Layer& next,
                     std::vector<std::uint32_t>& retry);
    SearchOutcome Finish(Result result) { return c_.Ended(result, engineTicks_.load(), taken_.load()); }
    bool Reconstruct(SearchOutcome& out);

    SearchContext& c_;
    std::vector<std::unique_ptr<KeyClosures>> closures_;  // one for each thread
    std::vector<Layer> layers_;
    // The states in all layers kept so far, counted in the memory estimate at 12 bytes each.
    std::uint64_t layerStates_ = 0;
    // ORs together, over every state added, the bits of Full() that state's Bananas lack.
    std::atomic<unsigned> taken_{0};
    std::atomic<std::uint64_t> engineTicks_{0};
    int threads_;
    // Guards goal_, which every thread can write through its onGoal callback.
    std::mutex goalMutex_;
    Goal goal_;
    // Set when an expansion meets a state outside what a key holds. Every thread stops at its next
    // check, and Run ends with OutOfRange.
    std::atomic<bool> broken_{false};
};

// Threads claim chunks of 512 positions from a shared atomic cursor and collect new states in a
// Layer of their own, merging it into `next` when done. The order of `next` therefore depends on
// which thread finishes first. Its parents stay correct because they index the fixed layer
// `depth`.
void BreadthFirstSearch::ExpandLayer(int depth, const std::vector<std::uint32_t>* indices, Layer& next,
                           std::vector<std::uint32_t>& retry) {
    const Layer& layer = layers_[static_cast<std::size_t>(depth)];
    const std::size_t total = indices ? indices->size() : layer.keys.size();
    const int phase = c_.Phase(depth);
    const StageView& view = c_.View();
    VisitedSet& visited = c_.Visited();
    const unsigned full = c_.Full();
    std::atomic<std::size_t> cursor{0};
    std::mutex mergeMutex;
    auto work = [&](int thread) {
        // Each thread has its own Expansion and KeyClosures, so the expansion scratch and the
        // built closures are never shared between threads.
        auto x = std::make_unique<Expansion>();
        x->wide = &c_.Wide();
        x->idleEvery = c_.IdlePeriod();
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
            // fetch_add can run past total when several threads claim at once; any start at or
            // beyond total ends the thread.
            const std::size_t from = cursor.fetch_add(kChunk);
            if (from >= total || broken_.load(std::memory_order_relaxed)) break;
            if (c_.Stopped()) break;
            const std::size_t to = std::min(total, from + kChunk);
            // The states after the tick of a batch of states are found first,
            // then looked up with their slots fetched ahead.
            for (std::size_t batch = from; batch < to; batch += kBatch) {
                const std::size_t batchEnd = std::min(to, batch + kBatch);
                found.clear();
                for (std::size_t n = batch; n < batchEnd; ++n) {
                    const std::uint32_t index = indices ? (*indices)[n] : static_cast<std::uint32_t>(n);
                    const std::uint64_t key = layer.keys[index];
                    const PlayState s = c_.Unpack(key);
                    const bool ok = Expand(
                        s, key, phase, view, *x, *closures,
                        [&](std::uint64_t nextKey) {
                            // recent skips keys this thread met a moment ago without touching the
                            // set. The slot of every other key is computed and prefetched now and
                            // read only in the Add loop below, after the whole batch is expanded.
                            const std::uint64_t mixed = Mix(nextKey);
                            if (recent.Seen(nextKey, mixed)) return;
                            const std::size_t home = visited.Home(mixed);
                            visited.Prefetch(home);
                            found.push_back({nextKey, home, index});
                        },
                        [&](TickKeys keys, bool tickRan) {
                            // Only a clear with strictly fewer ticks replaces the one held. At
                            // depth 5, a clear by keys alone (5) replaces one by the tick (6), and
                            // an equal one keeps the first found.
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
                    switch (visited.Add(f.key, f.home)) {
                        case VisitedSet::Insert::Added:
                            mine.keys.push_back(f.key);
                            mine.parents.push_back(f.parent);
                            // Records the Full() bits this new state's Bananas lack.
                            taken |= full & ~StateKey{f.key}.Bananas();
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
        // The first thread to merge hands its buffers over by swap, with no copy. Later ones
        // append.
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
    // A layer of fewer than 4096 states is expanded on the calling thread. closures_ only grows
    // and is kept across layers, so closures built at one depth serve the next.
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

SearchOutcome BreadthFirstSearch::Run() {
    std::uint64_t startKey;
    if (!c_.EnterStart(startKey)) return c_.Unholdable(0, 0);
    VisitedSet& visited = c_.Visited();
    const std::uint64_t memoryBytes = c_.Opts().memoryBytes;
    // The start state adds its own bits before any expansion.
    taken_ = c_.Full() & ~StateKey{startKey}.Bananas();
    layers_.push_back({{startKey}, {0}});
    layerStates_ = 1;
    for (int depth = 0;; ++depth) {
        const std::size_t frontier = layers_.back().keys.size();
        // Room for this layer's new states, within the memory allowed.
        std::size_t capacity = visited.Capacity();
        while (static_cast<double>(visited.Count() + 3 * frontier) > 0.7 * static_cast<double>(capacity))
            capacity *= 2;
        // Estimated bytes: 8 per slot, plus 12 per layer state (an 8-byte key and a 4-byte parent)
        // for all layers so far and the expected next one.
        auto memory = [&](std::size_t cap) { return cap * 8 + (layerStates_ + 3 * frontier) * 12; };
        if (memory(capacity) > memoryBytes || (capacity != visited.Capacity() && !visited.Grow(capacity)))
            return c_.OutOfMemory(engineTicks_.load(), taken_.load());

        Layer next;
        std::vector<std::uint32_t> retry;
        ExpandLayer(depth, nullptr, next, retry);
        // A full set is doubled again and only the retried parents are expanded. This repeats
        // until no insert fails, or until memory runs out or the search is stopped.
        while (!retry.empty() && !broken_ && !c_.Stopped()) {
            if (memory(visited.Capacity() * 2) > memoryBytes || !visited.Grow(visited.Capacity() * 2))
                return c_.OutOfMemory(engineTicks_.load(), taken_.load());
            std::vector<std::uint32_t> again;
            ExpandLayer(depth, &retry, next, again);
            retry.swap(again);
        }
        // Checked before the goal, so a layer cut short by an out-of-range state never reports a
        // clear.
        if (broken_) return c_.OutOfRange(engineTicks_.load(), taken_.load());
        // A clear in layer d takes d or d+1 ticks, and any later layer needs at least d+1, so no
        // later layer can do better.
        if (goal_.found) {
            SearchOutcome out = Finish(Result::Cleared);
            // A route that fails to replay becomes Unknown with a Range limit; an error already
            // set by the replay is kept.
            if (!Reconstruct(out)) {
                out.result.result = Result::Unknown;
                out.result.route.clear();
                out.result.path.clear();
                if (out.result.error.empty()) out.result.error = "the route found does not replay";
                out.result.limit = Limit::Range;
            }
            out.result.ms = c_.Ms();
            return out;
        }
        if (c_.Stopped()) return c_.StoppedEarly(engineTicks_.load(), taken_.load());
        // An empty next layer means every reachable state was stored without a clear.
        if (next.keys.empty()) return Finish(Result::Impossible);
        layerStates_ += next.keys.size();
        layers_.push_back(std::move(next));
        if (c_.Opts().progress) c_.Opts().progress({depth + 1, visited.Count(), c_.Ms()});
    }
}

// Walks the parents back from the goal, finds the keys of each tick again,
// and replays the route through the engine's step from the start.
bool BreadthFirstSearch::Reconstruct(SearchOutcome& out) {
    // chain gets one key per layer after the start. With layers 0 to 3, chain[2] is the goal's
    // parent in layer 3, then chain[1] and chain[0] follow the parent indices down through layers
    // 2 and 1. The start key itself is left out.
    const int last = static_cast<int>(layers_.size()) - 1;
    std::vector<std::uint64_t> chain(static_cast<std::size_t>(last));
    std::uint32_t index = goal_.parent;
    for (int depth = last; depth > 0; --depth) {
        const Layer& layer = layers_[static_cast<std::size_t>(depth)];
        chain[static_cast<std::size_t>(depth - 1)] = layer.keys[index];
        index = layer.parents[index];
    }
    if (!c_.FollowRoute(chain, goal_.tickRan, out)) return false;
    out.result.ticks = goal_.ticks;
    return true;
}

}  // namespace

SearchOutcome SearchBreadthFirst(SearchContext& context) { return BreadthFirstSearch(context).Run(); }

}  // namespace plimo::solver

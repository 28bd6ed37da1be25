// The states a search has visited, and the keys one thread looked up last.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace plimo::solver {

// A key's hash: every bit of the key moves every bit of the hash.
inline std::uint64_t Mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDull;
    k ^= k >> 33;
    k *= 0xC4CEB9FE1A85EC53ull;
    k ^= k >> 33;
    return k;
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

}  // namespace plimo::solver

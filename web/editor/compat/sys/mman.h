// <sys/mman.h> for the module: WASI has no mapped memory. The solver asks
// for large zeroed blocks of anonymous memory, as a mapping gives them: new
// pages of the module's memory are zero, so a block comes from new pages
// (no clearing, as with fresh pages of a mapping) or from a block given
// back before, cleared first. No other use is supported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#define PROT_READ 1
#define PROT_WRITE 2
#define MAP_PRIVATE 2
#define MAP_ANONYMOUS 0x20
#define MAP_FAILED (reinterpret_cast<void*>(-1))
#define MADV_HUGEPAGE 14

namespace plimo_wasm_pages {

struct Block {
    void* at;
    std::size_t size;  // whole pages
};
constexpr std::size_t kPage = 65536;
constexpr int kKept = 64;
inline Block kept[kKept];  // blocks given back, for the next mappings
inline int keptCount = 0;

inline std::size_t Pages(std::size_t length) { return (length + kPage - 1) / kPage; }

}  // namespace plimo_wasm_pages

inline void* mmap(void*, std::size_t length, int, int, int, long) {
    using namespace plimo_wasm_pages;
    const std::size_t size = Pages(length) * kPage;
    int best = -1;
    for (int i = 0; i < keptCount; ++i)
        if (kept[i].size >= size && (best < 0 || kept[i].size < kept[best].size)) best = i;
    if (best >= 0) {
        void* at = kept[best].at;
        std::memset(at, 0, kept[best].size);
        if (kept[best].size > size) {  // the rest stays kept
            kept[best] = {static_cast<char*>(at) + size, kept[best].size - size};
        } else {
            kept[best] = kept[--keptCount];
        }
        return at;
    }
    const std::size_t previous = __builtin_wasm_memory_grow(0, size / kPage);
    if (previous == static_cast<std::size_t>(-1)) return MAP_FAILED;
    return reinterpret_cast<void*>(previous * kPage);
}

inline int munmap(void* at, std::size_t length) {
    using namespace plimo_wasm_pages;
    if (keptCount < kKept) kept[keptCount++] = {at, Pages(length) * kPage};
    return 0;
}

inline int madvise(void*, std::size_t, int) { return 0; }

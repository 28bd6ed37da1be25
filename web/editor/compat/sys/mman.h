// <sys/mman.h> for the module: WASI has no mapped memory. The solver asks
// for large zeroed blocks of anonymous memory; here they come from the heap,
// zeroed as a fresh mapping is. No other use is supported.
#pragma once

#include <cstddef>
#include <cstdlib>

#define PROT_READ 1
#define PROT_WRITE 2
#define MAP_PRIVATE 2
#define MAP_ANONYMOUS 0x20
#define MAP_FAILED (reinterpret_cast<void*>(-1))
#define MADV_HUGEPAGE 14

inline void* mmap(void*, std::size_t length, int, int, int, long) {
    void* p = std::calloc(1, length);
    return p ? p : MAP_FAILED;
}
inline int munmap(void* p, std::size_t) {
    std::free(p);
    return 0;
}
inline int madvise(void*, std::size_t, int) { return 0; }

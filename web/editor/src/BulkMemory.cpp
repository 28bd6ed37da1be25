// memset and memcpy as the single instructions of WebAssembly's bulk memory
// (every current browser has them) in place of the C library's loops: the
// solver clears tables of megabytes for every search, which the loops make
// take longer than the search itself on small stages.
#include <cstddef>

extern "C" __attribute__((target("bulk-memory"))) void* memset(void* to, int value, std::size_t size) {
    __builtin_memset(to, value, size);
    return to;
}

extern "C" __attribute__((target("bulk-memory"))) void* memcpy(void* __restrict to, const void* __restrict from,
                                                               std::size_t size) {
    __builtin_memcpy(to, from, size);
    return to;
}

extern "C" __attribute__((target("bulk-memory"))) void* memmove(void* to, const void* from, std::size_t size) {
    __builtin_memmove(to, from, size);
    return to;
}

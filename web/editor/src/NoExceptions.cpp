// The solver throws std::bad_alloc when the system has no memory left for
// it. The module has no exceptions: such a throw ends the module's work
// with a trap, which the page's worker reports as a search that ran out of
// memory.
#include <cstdlib>

extern "C" void* __cxa_allocate_exception(unsigned long) { std::abort(); }
extern "C" void __cxa_throw(void*, void*, void (*)(void*)) { std::abort(); }

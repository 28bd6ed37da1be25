// A tick allocates nothing: counted with a replacement of the global
// operator new for this test program.
#include "NullUi.h"
#include "game/core/Cleater.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace plimo::test {
namespace {

TEST(Allocation, TicksKeysAndIdleEventsAllocateNothing) {
    NullUi ui;
    Cleater engine(ui, "/nonexistent/");
    engine.StartUp(Progress{});
    PlayOnTheSampleStage(engine, 1);  // settle first
    const long before = g_allocations.load();
    PlayOnTheSampleStage(engine, 20);
    for (int i = 0; i < 100; ++i) engine.IdleTick();
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(engine.GameMode(), ModePlaying);
    EXPECT_EQ(engine.Body().Lives, 5);
}

}  // namespace
}  // namespace plimo::test

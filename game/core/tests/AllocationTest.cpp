// A tick allocates nothing: counted with a replacement of the global
// operator new for this test program.
#include "NullUi.h"
#include "game/core/Cleater.h"

#include <gtest/gtest.h>

#include "CountingNew.h"

using plimo::test::g_allocations;

namespace plimo::test {
namespace {

TEST(Allocation, TicksKeysAndIdleEventsAllocateNothing) {
    NullUi ui;
    Cleater engine(ui, "/nonexistent/");
    engine.StartUp(Progress{});
    AcceptMessages(engine);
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

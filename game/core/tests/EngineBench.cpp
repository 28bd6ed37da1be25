// CharacterTick on the sample stage: running, jumping and falling.
// Prints the time per tick and the allocations made by the ticks.
#include "NullUi.h"
#include "game/core/Cleater.h"

#include <benchmark/benchmark.h>

#include "CountingNew.h"

using plimo::test::g_allocations;

namespace {

using plimo::Cleater;
using plimo::test::NullUi;

// The ticks of one round of PlayOnTheSampleStage.
constexpr int kTicksPerRound = 80;

void BM_CharacterTick(benchmark::State& state) {
    NullUi ui;
    Cleater engine(ui, "/nonexistent/");
    engine.StartUp(plimo::Progress{});
    plimo::test::PlayOnTheSampleStage(engine, 1);
    const long before = g_allocations.load();
    long rounds = 0;
    for (auto _ : state) {
        plimo::test::PlayOnTheSampleStage(engine, 1);
        ++rounds;
    }
    const long allocations = g_allocations.load() - before;
    state.SetItemsProcessed(rounds * kTicksPerRound);
    state.counters["time_per_tick"] = benchmark::Counter(
        static_cast<double>(rounds * kTicksPerRound), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_CharacterTick);

}  // namespace

BENCHMARK_MAIN();

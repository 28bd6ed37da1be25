// States per second of the solver on a small stage: the first 2 million
// states of a closed room (the search stops there), on one thread and on all.
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<plimo::GameStageSet> Room() {
    static const char* const rows[] = {
        "1111111111111111",
        "1000000000000001",
        "1000000000000001",
        "1000000110000001",
        "1S00000000000001",
        "1111111111111111",
    };
    auto set = std::make_unique<plimo::GameStageSet>();
    set->count = 1;
    set->lives = 3;
    set->friction = 10;
    plimo::GameStageInfo& s = set->stages[1];
    s.maxX = 15;
    s.maxY = 5;
    s.startX = 1;
    s.startY = 4;
    s.bananaCount = 1;
    s.banana(1) = {14, 1};
    for (int y = 0; y <= s.maxY; ++y)
        for (int x = 0; x <= s.maxX; ++x) s.cells.set(x, y, static_cast<std::int16_t>(rows[y][x] == '1'));
    // The banana is walled in, so the search runs until it is stopped.
    s.cells.set(13, 1, 1);
    s.cells.set(13, 2, 1);
    s.cells.set(14, 2, 1);
    return set;
}

void BM_SolverStates(benchmark::State& state) {
    const auto set = Room();
    plimo::solver::Options options;
    options.threads = static_cast<int>(state.range(0));
    std::atomic<bool> cancel{false};
    options.cancel = &cancel;
    options.progress = [&](const plimo::solver::SearchProgress& p) {
        if (p.states > 2'000'000) cancel = true;
    };
    std::uint64_t states = 0;
    for (auto _ : state) {
        cancel = false;
        states += plimo::solver::SolveStage(*set, 1, options).states;
    }
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverStates)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// The solver's speed.
// - BM_SolverStates: states per second on a small stage, on one thread and
//   on all; per second of wall time and per second of the process's CPU
//   time. The room's banana lies behind a one-cell wall, reached only by
//   the slide trick: about 38,000 ticks of building speed, then a jump
//   through the wall. The search for any route finds that after about
//   1.2 million states; the search for the fewest ticks then runs until the
//   states passed 2 million, where the benchmark stops it.
// - Both: the engine's ticks for each distinct state (every input tried on
//   every state runs one, also when it leads to a state seen before), and
//   those ticks per CPU second.
// - BM_ShippedSets: every stage of the shipped sets proven clearable in turn
//   (the search for any route, as the test of the shipped sets runs it; the
//   hidden set without gravity), with a line per stage (result, ticks,
//   states, time) and the time of all of them together.
// - BM_FewestTicks: every stage of the shipped sets searched for its fewest
//   ticks (--fewest, 60 s and 2 GB a stage), by the best-first search (0,
//   what plimo-stage solve runs) and by the breadth-first search it replaced
//   (1), on the same machine: a line per stage (ticks, whether proven the
//   fewest or the lower bound proven, states, time).
#include "solver/Solver.h"
#include "stage/StageFile.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <memory>
#include <string>

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The shipped set `name` as the game reads it, and the gravity it is made for.
std::unique_ptr<plimo::GameStageSet> ShippedSet(const char* name, int& gravity, std::string& error) {
    gravity = std::string(name) == "plimo.myg" ? 0 : 2;
    auto set = std::make_unique<plimo::GameStageSet>();
    auto rows = std::make_unique<plimo::StageRows>();
    plimo::StageFileError failure;
    if (!plimo::ReadGameStageFile(PLIMO_SOURCE_DIR "/assets/stages/" + std::string(name), *set, *rows, failure)) {
        error = failure.text();
        return nullptr;
    }
    plimo::ClearCells(*set);
    plimo::DecodeRows(*set, *rows);
    return set;
}

constexpr const char* kShippedSets[] = {"basic.stg", "expert.stg", "plimo.myg"};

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
    // The one-cell wall around the banana.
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
    std::uint64_t states = 0, ticks = 0;
    double cpu = 0;
    for (auto _ : state) {
        cancel = false;
        const double before = CpuSeconds();
        const plimo::solver::StageResult r = plimo::solver::SolveStage(*set, 1, options);
        cpu += CpuSeconds() - before;
        states += r.states;
        ticks += r.engineTicks;
    }
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["states_per_cpu_second"] = static_cast<double>(states) / cpu;
    state.counters["engine_ticks_per_state"] = static_cast<double>(ticks) / static_cast<double>(states);
    state.counters["engine_ticks_per_cpu_second"] = static_cast<double>(ticks) / cpu;
}
BENCHMARK(BM_SolverStates)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ShippedSets(benchmark::State& state) {
    std::uint64_t states = 0, ticks = 0;
    int stages = 0, cleared = 0;
    double cpu = 0;
    for (auto _ : state) {
        for (const char* name : kShippedSets) {
            int gravity = 2;
            std::string error;
            const auto set = ShippedSet(name, gravity, error);
            if (!set) {
                state.SkipWithError(error.c_str());
                return;
            }
            for (int n = 1; n <= set->count; ++n) {
                plimo::solver::Options options;
                options.seconds = 60;
                options.anyRoute = true;
                options.gravity = gravity;
                const double before = CpuSeconds();
                const plimo::solver::StageResult r = plimo::solver::SolveStage(*set, n, options);
                const double used = CpuSeconds() - before;
                cpu += used;
                states += r.states;
                ticks += r.engineTicks;
                ++stages;
                cleared += r.result == plimo::solver::Result::Cleared;
                std::fprintf(stderr, "%s stage %d: %s, %d ticks, %llu states, %lld ms, %.2f CPU s\n", name, n,
                             r.result == plimo::solver::Result::Cleared      ? "cleared"
                             : r.result == plimo::solver::Result::Impossible ? "impossible"
                                                                             : "unknown",
                             r.ticks, static_cast<unsigned long long>(r.states), static_cast<long long>(r.ms), used);
            }
        }
    }
    state.counters["stages"] = stages;
    state.counters["cleared"] = cleared;
    state.counters["states"] = static_cast<double>(states);
    state.counters["cpu_seconds"] = cpu;
    state.counters["states_per_cpu_second"] = static_cast<double>(states) / cpu;
    state.counters["engine_ticks_per_state"] = static_cast<double>(ticks) / static_cast<double>(states);
    state.counters["engine_ticks_per_cpu_second"] = static_cast<double>(ticks) / cpu;
}
BENCHMARK(BM_ShippedSets)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_FewestTicks(benchmark::State& state) {
    const bool breadthFirst = state.range(0) == 1;
    std::uint64_t states = 0;
    int stages = 0, proven = 0;
    std::int64_t ms = 0;
    for (auto _ : state) {
        for (const char* name : kShippedSets) {
            int gravity = 2;
            std::string error;
            const auto set = ShippedSet(name, gravity, error);
            if (!set) {
                state.SkipWithError(error.c_str());
                return;
            }
            for (int n = 1; n <= set->count; ++n) {
                plimo::solver::Options options;
                options.seconds = 60;
                options.gravity = gravity;
                options.breadthFirst = breadthFirst;
                const plimo::solver::StageResult r = plimo::solver::SolveStage(*set, n, options);
                states += r.states;
                ms += r.ms;
                ++stages;
                proven += r.fewest;
                std::fprintf(stderr, "%s %s stage %d: %d ticks%s, %llu states, %lld ms\n",
                             breadthFirst ? "breadth-first" : "best-first", name, n, r.ticks,
                             r.fewest            ? " (fewest)"
                             : r.atLeast > 0     ? (" (at least " + std::to_string(r.atLeast) + ")").c_str()
                             : r.result == plimo::solver::Result::Cleared ? " (not proven)"
                                                                           : " (no route)",
                             static_cast<unsigned long long>(r.states), static_cast<long long>(r.ms));
            }
        }
    }
    state.counters["stages"] = stages;
    state.counters["proven"] = proven;
    state.counters["states"] = static_cast<double>(states);
    state.counters["search_seconds"] = static_cast<double>(ms) / 1000.0;
}
BENCHMARK(BM_FewestTicks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

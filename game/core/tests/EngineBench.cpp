// CharacterTick on the sample stage: running, jumping and falling; the pure
// step on the same inputs; copying and hashing the play state.
// Prints the time per tick or step and the allocations made.
#include "NullUi.h"
#include "game/core/Cleater.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "CountingNew.h"

using plimo::test::g_allocations;

namespace {

using plimo::Cleater;
using plimo::test::NullUi;

// The ticks of one round of PlayOnTheSampleStage.
constexpr int kTicksPerRound = 80;

// One round is played before the allocation count is read, so allocations made while the stage
// first starts are left out. The counter covers only the timed rounds.
void BM_CharacterTick(benchmark::State& state) {
    NullUi ui;
    Cleater engine(ui, "/nonexistent/");
    engine.StartUp(plimo::Progress{});
    plimo::test::AcceptMessages(engine);
    plimo::test::PlayOnTheSampleStage(engine, 1);
    const long before = g_allocations.load();
    long rounds = 0;
    for (auto _ : state) {
        plimo::test::PlayOnTheSampleStage(engine, 1);
        ++rounds;
    }
    const long allocations = g_allocations.load() - before;
    // Each round is counted as 80 ticks. kIsRate with kInvert reports seconds per tick instead of
    // ticks per second.
    state.SetItemsProcessed(rounds * kTicksPerRound);
    state.counters["time_per_tick"] = benchmark::Counter(
        static_cast<double>(rounds * kTicksPerRound), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_CharacterTick);

// One round of PlayOnTheSampleStage as the inputs of 80 steps.
std::vector<plimo::TickInputs> SampleRound() {
    using plimo::GameKey;
    // The inputs are indexed by tick. Right is pressed at 0 and released at 20, where Jump is
    // pressed and released. Left is pressed at 60 and released at 70, and every tenth tick from 0
    // has idle set.
    std::vector<plimo::TickInputs> round(kTicksPerRound);
    round[0].Press(GameKey::Right);
    round[20].Release(GameKey::Right);
    round[20].Press(GameKey::Jump);
    round[20].Release(GameKey::Jump);
    round[60].Press(GameKey::Left);
    round[70].Release(GameKey::Left);
    for (int i = 0; i < kTicksPerRound; i += 10) round[static_cast<std::size_t>(i)].idle = true;
    return round;
}

void BM_Step(benchmark::State& state) {
    NullUi ui;
    Cleater engine(ui, "/nonexistent/");
    engine.StartUp(plimo::Progress{});
    plimo::test::AcceptMessages(engine);
    plimo::test::PlayOnTheSampleStage(engine, 1);
    const std::vector<plimo::TickInputs> round = SampleRound();
    // Step takes the previous PlayState, the engine's stage view and one tick's inputs, and each
    // result is fed back in. The engine itself is not ticked in this loop.
    const plimo::StageView& view = engine.View();
    plimo::PlayState play = engine.State();
    const long before = g_allocations.load();
    long steps = 0;
    for (auto _ : state) {
        for (const plimo::TickInputs& inputs : round) {
            play = plimo::Step(play, view, inputs);
            benchmark::DoNotOptimize(play);
        }
        steps += kTicksPerRound;
    }
    const long allocations = g_allocations.load() - before;
    // The run is reported as an error if the last step left an outcome pending.
    if (play.pending != plimo::Outcome::None) state.SkipWithError("an outcome on the sample stage");
    state.SetItemsProcessed(steps);
    state.counters["time_per_step"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_Step);

void BM_CopyAndDigest(benchmark::State& state) {
    NullUi ui;
    Cleater engine(ui, "/nonexistent/");
    engine.StartUp(plimo::Progress{});
    plimo::test::AcceptMessages(engine);
    plimo::PlayState source = engine.State();
    std::uint64_t sum = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(source);
        plimo::PlayState copy = source;
        benchmark::DoNotOptimize(copy);
        sum += plimo::Digest(copy);
        // Changing random after each copy gives the digest different input on every iteration.
        source.random += 1;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyAndDigest);

}  // namespace

BENCHMARK_MAIN();

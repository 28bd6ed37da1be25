// A replay file on any text: the reader, the events it holds read as the
// replay viewer and plimo-sim read them, and what both accept played by the
// engine for a short while, its digests and end compared with the recorded
// ones as plimo-sim --replay compares them.
#include "Script.h"
#include "SimOptions.h"
#include "Simulation.h"
#include "game/core/Cleater.h"
#include "game/replay/Replay.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    replay::ReplayFile recorded;
    std::string error;
    if (!replay::ParseReplay(in, recorded, error)) return 0;
    std::istringstream script(recorded.script);
    std::vector<sim::ScriptEvent> events;
    if (!sim::ParseScript(script, events, error)) return 0;

    sim::SimOptions options;
    options.seed = recorded.seed;
    options.progress = recorded.progress;
    options.ms = std::clamp<std::int64_t>(recorded.end.time, 0, 3000);
    options.timersAtEnd = recorded.end.timers;
    options.stageFolder = "/nonexistent-plimo-stage-folder";
    // The stage files a replay names are not read here: no event may open one.
    std::vector<sim::ScriptEvent> kept;
    for (const sim::ScriptEvent& e : events) {
        if (e.verb != sim::Verb::Open) kept.push_back(e);
    }
    std::size_t nextCheck = 0;
    std::optional<replay::Check> firstDiffering;
    sim::SimObserver observer;
    observer.afterTick = [&](std::int64_t ticks, const Cleater& engine) {
        while (nextCheck < recorded.checks.size() && recorded.checks[nextCheck].tick < ticks) ++nextCheck;
        if (nextCheck == recorded.checks.size() || recorded.checks[nextCheck].tick != ticks) return;
        if (!firstDiffering && Digest(engine.State()) != recorded.checks[nextCheck].digest)
            firstDiffering = recorded.checks[nextCheck];
    };
    observer.atEnd = [&](std::int64_t, const Cleater& engine) {
        const replay::GameEnd reached = replay::GameEnd::Of(options.ms, options.timersAtEnd, engine.State());
        if (!reached.Matches(recorded.end)) error = reached.Describe() + recorded.end.Describe();
    };
    std::ostringstream out, err;
    sim::RunSimulation(options, kept, out, err, &observer);
    return 0;
}

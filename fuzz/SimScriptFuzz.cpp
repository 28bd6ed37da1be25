// The plimo-sim script parser on any text, and what it accepts played by the
// engine for a short while (the virtual clock keeps each run small).
#include "game/replay/Script.h"
#include "SimOptions.h"
#include "Simulation.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo::sim;
    namespace replay = plimo::replay;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<replay::ScriptEvent> events;
    std::string error;
    if (!replay::ParseScript(in, events, error)) return 0;
    SimOptions options;
    options.ms = 3000;
    options.progress.smile = options.progress.speedSet = options.progress.stageSelect = true;
    options.progress.gravitySet = options.progress.reverse = true;
    options.stageFolder = "/nonexistent-plimo-stage-folder";
    // Opening a stage file is not what is tested here; no event may reach one.
    std::vector<replay::ScriptEvent> kept;
    for (const replay::ScriptEvent& e : events) {
        if (e.verb != replay::Verb::Open) kept.push_back(e);
    }
    std::ostringstream out, err;
    RunSimulation(options, kept, out, err);
    return 0;
}

// The engine on a virtual clock, fed by a script.
#pragma once

#include "game/replay/Script.h"
#include "SimOptions.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace plimo {
class Cleater;
}

namespace plimo::sim {

// Called after every tick event with the count of ticks so far (1, 2, ...)
// and the engine; and once at the end of the run with the count of ticks.
struct SimObserver {
    std::function<void(std::int64_t ticks, const Cleater& engine)> afterTick;
    std::function<void(std::int64_t ticks, const Cleater& engine)> atEnd;
};

// Runs start-up, the stage file, then the clock up to options.ms; prints
// JSON Lines on `out`. Returns the exit status (0).
int RunSimulation(const SimOptions& options, const std::vector<replay::ScriptEvent>& events,
                  std::ostream& out, std::ostream& err, const SimObserver* observer = nullptr);

}  // namespace plimo::sim

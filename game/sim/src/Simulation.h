// The engine on a virtual clock, fed by a script.
#pragma once

#include "Script.h"
#include "SimOptions.h"

#include <ostream>
#include <vector>

namespace plimo::sim {

// Runs start-up, the stage file, then the clock up to options.ms; prints
// JSON Lines on `out`. Returns the exit status (0).
int RunSimulation(const SimOptions& options, const std::vector<ScriptEvent>& events,
                  std::ostream& out, std::ostream& err);

}  // namespace plimo::sim

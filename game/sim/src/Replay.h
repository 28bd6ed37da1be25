// plimo-sim --replay: plays a game that the windowed game recorded.
#pragma once

#include "SimOptions.h"
#include "game/replay/Playback.h"

#include <ostream>

namespace plimo::sim {

// Plays options.replayPath, printing the usual JSON Lines on `out`. Returns
// 0 when the run ends in the recorded state, 1 when it does not or when a
// stage file it reads has changed (one line on `err` says which), 2 for a
// replay that cannot be read.
int RunReplay(const SimOptions& options, std::ostream& out, std::ostream& err);

// The play of RunReplay, on a replay already read whose stage files are
// already checked: up to its end, or to options.ms when options.msGiven.
// The same return values.
int PlayReplay(const replay::LoadedReplay& loaded, const SimOptions& options, std::ostream& out,
               std::ostream& err);

}  // namespace plimo::sim

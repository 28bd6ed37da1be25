// The search on the engine's play state (used by the solver and its tests).
#pragma once

#include "game/core/PlayState.h"
#include "solver/Solver.h"

namespace plimo::solver {

// The state a stage start leaves, on `state` (what the previous stage left):
// the same changes as the game's stage start, then the placement on the
// start cell, which may leave an outcome pending.
void StartStageOn(PlayState& state, const GameStageSet& set, int stage);

// A state as a new game on `stage` begins it.
PlayState FreshStageStart(const GameStageSet& set, int stage);

struct SearchOutcome {
    StageResult result;
    PlayState final;  // Cleared: the state at the clear, the outcome pending
};

// Searches from `start` (no outcome pending); `nextTick` is the number of
// the tick about to run (the idle timer follows every tenth).
SearchOutcome Search(const StageView& view, const PlayState& start, int nextTick, const Options& options);

}  // namespace plimo::solver

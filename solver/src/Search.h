// The search on the engine's play state (used by the solver and its tests).
#pragma once

#include "game/core/PlayState.h"
#include "game/core/Session.h"
#include "solver/Solver.h"

namespace plimo::solver {

// A state as a new game on `stage` begins it, at gravity level `gravity`.
PlayState FreshStageStart(const GameStageSet& set, int stage, int gravity = 2);

// The tick interval of `options` (the game's normal one for 0), and the
// ticks from one idle event to the next at it.
int TickMsOf(const Options& options);
int IdlePeriodOf(const Options& options);
// Whether the options name a speed of the speed menu and a gravity level.
bool ValidPlayOptions(const Options& options);

struct SearchOutcome {
    StageResult result;
    PlayState final;  // Cleared: the state at the clear, the outcome pending
    int atLeast = 0;  // the best-first search: no route has fewer ticks
};

// Searches from `start` (no outcome pending); `nextTick` is the number of
// the tick about to run (the idle timer follows every tenth).
//
// The search first leaves the idle timer out. The timer's only effect on
// play is the sleep: a character standing at 30 idle events in a row falls
// asleep, and asleep it is a standing character whose tick no longer sets
// the horizontal speed to 0. Every key does to a sleeping character what it
// does to a standing one. So whatever a route does after a sleep, done at
// the first keys after the idle event that began the sleep, it does the same
// to the standing character there, only earlier. Without the timer, then,
// every state stays reachable, or is replaced by one reached no later.
// "Impossible" and the bananas never taken stay true, and the fewest ticks
// are never more. The route found is replayed with the timer. If it still
// clears, its length is the fewest. If not (it stood long enough to fall
// asleep), the search runs again with the idle count and phase kept.
SearchOutcome Search(const StageView& view, const PlayState& start, int nextTick, const Options& options);

// Checks the quick expansion of states (the keys of a tick applied as
// changes found once per class of state) against trying every key event on
// every state, over the first `maxStates` states reached from `start`, with
// the idle timer (idle true) or without. Empty when they agree; else what
// differed.
std::string CompareExpansions(const StageView& view, const PlayState& start, bool idle, std::size_t maxStates,
                              int idlePeriod = IdleEveryTicks(kDefaultTickMs));

}  // namespace plimo::solver

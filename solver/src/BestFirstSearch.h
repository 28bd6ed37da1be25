// The search for the fewest ticks, best first (A*): each state is taken in
// the order of its ticks so far plus a lower bound on the ticks still needed
// (TicksLeftBound), and a state that cannot beat the best route known is
// never kept. Each state is kept once, with the fewest ticks it was reached
// in (reached again in fewer, it is searched again); the states kept are
// those whose bound leaves them a chance, far fewer than every state of
// every depth. One thread.
#pragma once

#include "SearchContext.h"

namespace plimo::solver {

// Looks for a route of fewer than `fewerThan` ticks (a route of that many is
// known). Cleared: the fewest ticks of all, with its route (SearchOutcome::
// atLeast the same). Impossible: none is shorter, so a route of `fewerThan`
// ticks is the fewest (atLeast = fewerThan). Unknown (time, memory, range):
// no route has fewer than SearchOutcome::atLeast ticks.
SearchOutcome SearchBestFirst(SearchContext& context, int fewerThan);

}  // namespace plimo::solver

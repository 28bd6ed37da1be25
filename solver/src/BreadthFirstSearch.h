// The search for the fewest ticks: breadth-first, one layer per tick, on
// every core (Options::threads). The first layer with a clear gives the
// fewest ticks; a search that runs out of states proves "impossible".
#pragma once

#include "SearchContext.h"

namespace plimo::solver {

SearchOutcome SearchBreadthFirst(SearchContext& context);

}  // namespace plimo::solver

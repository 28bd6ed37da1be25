// The search for a route of any length: the states nearest the clear first,
// each state once, on one thread. Should it run out of states, it has seen
// every state the breadth-first search would, so "impossible" holds as there.
#pragma once

#include "SearchContext.h"

namespace plimo::solver {

SearchOutcome SearchAnyRoute(SearchContext& context);

}  // namespace plimo::solver

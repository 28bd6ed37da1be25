// A stage's start as the search takes it, and the order of the searches.
#include "Search.h"

#include "AnyRouteSearch.h"
#include "BestFirstSearch.h"
#include "BreadthFirstSearch.h"
#include "SearchContext.h"
#include "game/core/Course.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace plimo::solver {

int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

PlayState FreshStageStart(const GameStageSet& set, int stage, int gravity) {
    PlayState s;
    s.gravityLevel = static_cast<std::int16_t>(gravity);
    BeginNewGame(s, set);
    StageView view;
    StartStage(s, set, stage, view);
    return s;
}

int TickMsOf(const Options& options) { return options.tickMs > 0 ? options.tickMs : kDefaultTickMs; }

int IdlePeriodOf(const Options& options) { return IdleEveryTicks(TickMsOf(options)); }

bool ValidPlayOptions(const Options& options) {
    const int ms = TickMsOf(options);
    return (ms == 25 || ms == 50 || ms == 100) && options.gravity >= 0 && options.gravity <= 3;
}

namespace {

// First without the idle timer (far fewer states; see the note in
// Search.h). A route found so is replayed with the timer; should the timer
// change it (the character falls asleep on the way), the search runs again
// with the timer's count and phase in every state.
template <class Run>
SearchOutcome WithoutTimerFirst(Run&& search, const StageView& view, const PlayState& start, int nextTick,
                                const Options& options, std::int64_t msBefore) {
    SearchContext quick(view, start, nextTick, false, options, msBefore);
    SearchOutcome out = search(quick);
    if (!quick.ReplayFailed()) return out;
    SearchContext exact(view, start, nextTick, true, options, out.result.ms);
    return search(exact);
}

}  // namespace

// For the fewest ticks, a route of any length is looked for first: that
// search is exhaustive too (so "impossible" is known from it), and on large
// stages it finds a clear far sooner. The search for the fewest ticks then
// looks for a shorter one in the time left; should it not finish (time or
// memory), the route found first stands, not proven the shortest, with the
// lower bound proven on the way.
SearchOutcome Search(const StageView& view, const PlayState& start, int nextTick, const Options& options) {
    SearchOutcome any = WithoutTimerFirst(SearchAnyRoute, view, start, nextTick, options, 0);
    if (options.anyRoute || any.result.result != Result::Cleared) return any;
    if (options.firstRoute) options.firstRoute(any.result);
    const int known = any.result.ticks;
    SearchOutcome fewest =
        options.breadthFirst
            ? WithoutTimerFirst(SearchBreadthFirst, view, start, nextTick, options, any.result.ms)
            : WithoutTimerFirst([known](SearchContext& c) { return SearchBestFirst(c, known); }, view, start,
                                nextTick, options, any.result.ms);
    fewest.result.states += any.result.states;
    fewest.result.engineTicks += any.result.engineTicks;
    if (fewest.result.result == Result::Cleared) {
        fewest.result.fewest = true;
        return fewest;
    }
    if (fewest.result.cancelled) return fewest;
    any.result.states = fewest.result.states;
    any.result.engineTicks = fewest.result.engineTicks;
    any.result.ms = fewest.result.ms;
    // The best-first search found none shorter (or proved a bound on the way).
    if (!options.breadthFirst) {
        any.result.fewest = fewest.result.result == Result::Impossible || fewest.atLeast >= known;
        any.result.atLeast = any.result.fewest ? 0 : fewest.atLeast;
    }
    return any;
}

}  // namespace plimo::solver

// What both searches share: the stage and the state they start from, their
// limits and clock, the idle timer's place, their visited set, and the replay
// of the route they find.
#pragma once

#include "Expansion.h"
#include "Search.h"
#include "VisitedSet.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace plimo::solver {

using Clock = std::chrono::steady_clock;

class SearchContext {
public:
    // `idle`: the idle timer's count and phase are kept in every state;
    // `msBefore`: the time spent on the stage before this search.
    SearchContext(const StageView& view, const PlayState& start, int nextTick, bool idle, const Options& options,
                  std::int64_t msBefore);

    const StageView& View() const { return view_; }
    const PlayState& Start() const { return start_; }
    const Options& Opts() const { return options_; }
    VisitedSet& Visited() { return visited_; }
    const VisitedSet& Visited() const { return visited_; }
    // The bananas of the stage, a bit each.
    unsigned Full() const { return full_; }
    WideStates& Wide() { return wide_; }
    // The state of a key (one of the wide states too) on the start's fixed fields.
    PlayState Unpack(std::uint64_t key) const {
        if (StateKey{key}.IsWide()) [[unlikely]]
            return wide_.Unpack(key, start_);
        return UnpackState(key, start_);
    }

    std::int64_t Ms() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin_).count();
    }
    // The time is up, or the caller cancelled.
    bool Stopped() const { return Clock::now() >= deadline_ || Cancelled(); }
    bool Cancelled() const { return options_.cancel && options_.cancel->load(); }
    // The search's phase of a layer: -1 when it leaves the idle timer out.
    int Phase(int depth) const { return idle_ ? (nextTick_ + depth) % period_ : -1; }
    // The ticks from one idle event to the next.
    int IdlePeriod() const { return period_; }

    // The start state's key, entered in the visited set; false when the
    // start lies outside what a key holds.
    bool EnterStart(std::uint64_t& key);

    // How the search ended, with the bananas no state took (`taken`: those
    // some state took) for "impossible".
    SearchOutcome Ended(Result result, std::uint64_t engineTicks, unsigned taken) const;
    // The same, for the reasons a search gives up.
    SearchOutcome Unholdable(std::uint64_t engineTicks, unsigned taken) const;  // the start
    SearchOutcome OutOfRange(std::uint64_t engineTicks, unsigned taken) const;  // a state after it
    SearchOutcome OutOfMemory(std::uint64_t engineTicks, unsigned taken) const;
    SearchOutcome StoppedEarly(std::uint64_t engineTicks, unsigned taken) const;  // time or cancel

    // Follows a route given as the keys of the states after each tick (held
    // bits left out, as the search holds them) with the game's own step:
    // each tick's keys are found again from the state the step really left
    // (its held keys included), and the last tick's keys are ones that
    // clear. Fills the route, the path and the final state of `out`. False
    // when the step leaves the route (then ReplayFailed: the idle timer
    // changed it) or a key cannot be found.
    bool FollowRoute(const std::vector<std::uint64_t>& chain, bool goalTickRan, SearchOutcome& out);
    // The route found leaves the idle timer out, and the timer changes it.
    bool ReplayFailed() const { return replayFailed_; }

private:
    SearchOutcome GaveUp(std::uint64_t engineTicks, unsigned taken, Limit limit, const char* error) const;

    const StageView& view_;
    PlayState start_;
    int nextTick_;
    int period_;
    bool idle_;
    const Options& options_;
    VisitedSet visited_;
    WideStates wide_;
    std::uint8_t full_;
    Clock::time_point begin_, deadline_;
    bool replayFailed_ = false;
};

}  // namespace plimo::solver

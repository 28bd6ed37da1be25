/*
 * Implements the shared search context: its clock starts `msBefore` early, so the deadline counts
 * time already spent on the stage. EnterStart keys the start state and marks it visited. Ended and
 * the give-up helpers turn a search's end into an outcome, listing bananas no state took when the
 * result is Impossible. FollowRoute replays a found chain of state keys through the game's step,
 * rebuilding each tick's keys, the path and the final state.
 */
#include "SearchContext.h"

#include <algorithm>
#include <memory>

namespace plimo::solver {

// Example: with msBefore 2000 and seconds 10, Ms() starts near 2000 and 8 s remain. full_ gets one
// bit per banana, with the count clamped to kBananaSlots; 3 bananas give 0b111.
SearchContext::SearchContext(const StageView& view, const PlayState& start, int nextTick, bool idle,
                             const Options& options, std::int64_t msBefore)
    : view_(view),
      start_(start),
      nextTick_(nextTick),
      period_(IdlePeriodOf(options)),
      idle_(idle),
      options_(options),
      visited_(1u << 20),
      full_(static_cast<std::uint8_t>((1u << std::clamp<int>(view.bananaCount, 0, kBananaSlots)) - 1)),
      begin_(Clock::now() - std::chrono::milliseconds(msBefore)),
      deadline_(begin_ + std::chrono::microseconds(static_cast<std::int64_t>(options.seconds * 1e6))) {}

bool SearchContext::EnterStart(std::uint64_t& key) {
    // Without the held bits (and without the idle bits when the idle timer
    // is left out).
    if (!KeyOf(start_, idle_ ? Phase(0) : 0, idle_ ? kHeldBits : kHeldBits | kIdleBits, &wide_, key)) return false;
    visited_.Add(key);
    return true;
}

SearchOutcome SearchContext::Ended(Result result, std::uint64_t engineTicks, unsigned taken) const {
    SearchOutcome out;
    out.result.result = result;
    out.result.states = visited_.Count();
    out.result.engineTicks = engineTicks;
    out.result.ms = Ms();
    if (result == Result::Impossible) {
        // Bit i-1 stands for banana i. For example, full 0b111 and taken 0b101 give never 0b010,
        // so only banana 2 is listed.
        const unsigned never = full_ & ~taken;
        for (int i = 1; i <= kBananaSlots; ++i)
            if (never & (1u << (i - 1))) out.result.unreachable.push_back(view_.bananas[static_cast<std::size_t>(i - 1)]);
    }
    return out;
}

SearchOutcome SearchContext::GaveUp(std::uint64_t engineTicks, unsigned taken, Limit limit, const char* error) const {
    SearchOutcome out = Ended(Result::Unknown, engineTicks, taken);
    out.result.limit = limit;
    out.result.error = error;
    return out;
}

SearchOutcome SearchContext::Unholdable(std::uint64_t engineTicks, unsigned taken) const {
    return GaveUp(engineTicks, taken, Limit::Range, "the start state lies outside what the search can hold");
}

SearchOutcome SearchContext::OutOfRange(std::uint64_t engineTicks, unsigned taken) const {
    return GaveUp(engineTicks, taken, Limit::Range, "a state lies outside what the search can hold");
}

SearchOutcome SearchContext::OutOfMemory(std::uint64_t engineTicks, unsigned taken) const {
    return GaveUp(engineTicks, taken, Limit::Memory, "memory limit reached");
}

SearchOutcome SearchContext::StoppedEarly(std::uint64_t engineTicks, unsigned taken) const {
    SearchOutcome out = Ended(Result::Unknown, engineTicks, taken);
    out.result.limit = Limit::Time;
    out.result.cancelled = Cancelled();
    return out;
}

bool SearchContext::FollowRoute(const std::vector<std::uint64_t>& chain, bool goalTickRan, SearchOutcome& out) {
    auto x = std::make_unique<Expansion>();
    x->wide = &wide_;
    x->idleEvery = period_;
    PlayState s = start_;
    std::vector<TickKeys> route;
    StageResult& result = out.result;
    result.path.push_back({s.body.CentreX, s.body.CentreY});
    // The loop runs chain.size()+1 times: one tick to reach each chained state, then a final tick
    // whose keys must clear.
    for (std::size_t t = 0; t <= chain.size(); ++t) {
        // The real phase is always computed, because the replay sends the true idle event even
        // when the search left the timer out. A sleep the search ignored therefore makes the
        // replay leave the route.
        const int truePhase = (nextTick_ + static_cast<int>(t)) % period_;
        const int phase = idle_ ? truePhase : -1;
        std::uint64_t key;
        if (!KeyOf(s, phase < 0 ? 0 : phase, 0, &wide_, key)) return false;
        TickKeys keys;
        bool hit = false;
        const bool last = t == chain.size();
        ExpandByEvents(
            s, key, phase, view_, *x,
            [&](std::uint64_t next, int node) {
                // Only the first expansion node that matches is taken; later matches are ignored.
                if (!last && !hit && next == chain[t]) hit = true, keys = x->PathTo(node, -1);
            },
            [&](int node, int lastEvent, bool tickRan) {
                if (last && !hit && tickRan == goalTickRan) hit = true, keys = x->PathTo(node, lastEvent);
            });
        // A tick needing more key events than TickInputs holds cannot be replayed.
        if (!hit || keys.size() > static_cast<std::size_t>(TickInputs::kMaxKeys)) {
            replayFailed_ = true;
            return false;
        }
        TickInputs in;
        for (const KeyEvent& e : keys) in.Add(EngineKey(e.key), e.down);
        in.idle = truePhase == 0;
        s = Step(s, view_, in);
        route.push_back(std::move(keys));
        result.path.push_back({s.body.CentreX, s.body.CentreY});
        // Middle ticks must leave no outcome pending. Only the last may end in StageCleared, and
        // it must.
        if (last ? s.pending != Outcome::StageCleared : s.pending != Outcome::None) {
            replayFailed_ = true;
            return false;
        }
    }
    if (!goalTickRan) result.path.pop_back();  // the last tick did not run
    result.route = std::move(route);
    out.final = s;
    return true;
}

}  // namespace plimo::solver

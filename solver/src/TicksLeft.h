// A lower bound on the ticks still needed to clear a stage from a state: the
// search for the fewest ticks never looks at a state whose ticks so far and
// this bound together cannot beat the best route known.
//
// What bounds the character's motion in one tick (the step of game/core):
// - Vertically it moves by the vertical speed halved, rounded, and that
//   speed stays within -32 to 31 (a fall with Down held stops at 31, a
//   fall upwards without gravity at -30, a jump starts at 28): at most 16
//   pixels. A landing sets Y to the cell's top (at most 14 pixels) and
//   moves no further that tick.
// - Horizontally it moves by the horizontal speed tenths, rounded. A held
//   key drives that speed to 100 at most, but a slide begun against the
//   motion adds the friction to it (tapping the other way every tick), so
//   after k ticks it is at most max(100, |speed now|) + k x max(|friction|,
//   5). A wall pushes the character out by at most 14 pixels, and it moves
//   no further that tick.
// - A banana is taken when the character's centre lies in its cell (the
//   centre divided by 32, rounded towards zero).
// So the centre needs at least as many ticks as these allow to travel, along
// each axis, the least distance that passes through the cells of every
// banana left in some order. The order is chosen apart for each first banana
// (the least distance on through the rest from there, found once for every
// set of bananas), and the bound is the least over the first banana of the
// greater of the two axes' ticks.
#pragma once

#include "StateKey.h"
#include "game/core/PlayState.h"

#include <array>
#include <cstdint>
#include <vector>

namespace plimo::solver {

class TicksLeftBound {
public:
    explicit TicksLeftBound(const StageView& view);

    // At most the ticks from `s` (no outcome pending) to the clear, the tick
    // that takes the last banana counted.
    int Of(int centreX, int centreY, int hSpeed, int vSpeed, unsigned bananasLeft) const;
    int Of(const PlayState& s) const {
        return Of(s.body.CentreX, s.body.CentreY, s.hSpeed, s.vSpeed, s.bananas & full_);
    }
    // The same for a key; 0 for a wide one (its fields are not its own).
    int Of(std::uint64_t key) const {
        const StateKey k{key};
        if (k.IsWide()) return 0;
        return Of(k.CentreX(), k.CentreY(), k.HSpeed(), k.VSpeed(), k.Bananas() & full_);
    }

    // The fewest ticks in which the centre can travel `pixels` along X,
    // starting at horizontal speed `hSpeed`; along Y.
    int TicksAcross(int pixels, int hSpeed) const;
    int TicksDown(int pixels, int vSpeed) const;

private:
    struct Span {
        int low, high;  // the centres in the banana's cell along one axis
    };
    static Span CellSpan(int cell);
    static int Gap(const Span& a, const Span& b);
    static int Distance(int centre, const Span& s);

    unsigned full_ = 0;
    int count_ = 0;
    int speedGain_ = 5;  // the most a tick adds to the horizontal speed beyond 100
    std::array<Span, kBananaSlots> spanX_{}, spanY_{};
    // The least distance along each axis from banana i through the others of
    // a set (i among them).
    std::array<std::array<int, kBananaSlots>, 32> restX_{}, restY_{};
    // The pixels the centre can travel along X in t ticks from a speed of at
    // most 100, for t up to the table's end.
    std::vector<int> reachX_;
};

}  // namespace plimo::solver

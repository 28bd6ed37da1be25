#include "TicksLeft.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace plimo::solver {

namespace {

constexpr int kFar = std::numeric_limits<int>::max() / 4;
constexpr int kPushedOut = 14;  // the most a wall or a landing moves the character
constexpr int kHeldSpeed = 100;  // the horizontal speed a held key drives to
constexpr int kFallSpeed = 31;   // the greatest vertical speed the step gives

// The most the centre moves along X in the k-th tick from now, from a speed
// of at most `base` now.
std::int64_t StepAcross(std::int64_t base, int gain, int k) {
    const std::int64_t speed = base + static_cast<std::int64_t>(gain) * k;
    return std::max<std::int64_t>(kPushedOut, (speed + 9) / 10);
}

}  // namespace

TicksLeftBound::Span TicksLeftBound::CellSpan(int cell) {
    // The centre divided by 32 rounded towards zero: cell 0 spans both sides of 0.
    if (cell > 0) return {cell * 32, cell * 32 + 31};
    if (cell == 0) return {-31, 31};
    return {cell * 32 - 31, cell * 32};
}

int TicksLeftBound::Gap(const Span& a, const Span& b) {
    if (a.high < b.low) return b.low - a.high;
    if (b.high < a.low) return a.low - b.high;
    return 0;
}

int TicksLeftBound::Distance(int centre, const Span& s) {
    if (centre < s.low) return s.low - centre;
    if (centre > s.high) return centre - s.high;
    return 0;
}

TicksLeftBound::TicksLeftBound(const StageView& view) {
    count_ = std::clamp<int>(view.bananaCount, 0, kBananaSlots);
    full_ = (1u << count_) - 1;
    speedGain_ = std::max(5, std::abs(static_cast<int>(view.friction)));
    for (int i = 0; i < count_; ++i) {
        spanX_[static_cast<std::size_t>(i)] = CellSpan(view.bananas[static_cast<std::size_t>(i)].X);
        spanY_[static_cast<std::size_t>(i)] = CellSpan(view.bananas[static_cast<std::size_t>(i)].Y);
    }
    // The least distance from banana i through the others of each set, by
    // sets of growing size.
    for (unsigned set = 1; set < 32; ++set)
        for (int i = 0; i < kBananaSlots; ++i) {
            int& x = restX_[set][static_cast<std::size_t>(i)];
            int& y = restY_[set][static_cast<std::size_t>(i)];
            x = y = kFar;
            if (!(set & (1u << i)) || (set & ~full_)) continue;
            const unsigned others = set & ~(1u << i);
            if (others == 0) {
                x = y = 0;
                continue;
            }
            for (int j = 0; j < count_; ++j) {
                if (!(others & (1u << j))) continue;
                const std::size_t a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
                x = std::min(x, Gap(spanX_[a], spanX_[b]) + restX_[others][b]);
                y = std::min(y, Gap(spanY_[a], spanY_[b]) + restY_[others][b]);
            }
        }
    // The reach from a speed of at most 100, far enough for any tour of the
    // largest stage.
    std::int64_t reach = 0;
    reachX_.push_back(0);
    for (int k = 1; reach < (1 << 16); ++k) {
        reach += StepAcross(kHeldSpeed, speedGain_, k);
        reachX_.push_back(static_cast<int>(std::min<std::int64_t>(reach, kFar)));
    }
}

int TicksLeftBound::TicksAcross(int pixels, int hSpeed) const {
    if (pixels <= 0) return 0;
    const int base = std::max(kHeldSpeed, std::abs(hSpeed));
    if (base == kHeldSpeed && pixels <= reachX_.back())
        return static_cast<int>(std::lower_bound(reachX_.begin(), reachX_.end(), pixels) - reachX_.begin());
    std::int64_t reach = 0;
    int k = 0;
    while (reach < pixels) reach += StepAcross(base, speedGain_, ++k);
    return k;
}

int TicksLeftBound::TicksDown(int pixels, int vSpeed) const {
    if (pixels <= 0) return 0;
    const int most = std::max(kFallSpeed, std::abs(vSpeed));
    const int perTick = std::max(kPushedOut, (most + 1) / 2);
    return (pixels + perTick - 1) / perTick;
}

int TicksLeftBound::Of(int centreX, int centreY, int hSpeed, int vSpeed, unsigned bananasLeft) const {
    const unsigned left = bananasLeft & full_;
    if (left == 0) return 0;
    int best = kFar;
    for (int i = 0; i < count_; ++i) {
        if (!(left & (1u << i))) continue;
        const std::size_t b = static_cast<std::size_t>(i);
        const int across = Distance(centreX, spanX_[b]) + restX_[left][b];
        const int down = Distance(centreY, spanY_[b]) + restY_[left][b];
        best = std::min(best, std::max(TicksAcross(across, hSpeed), TicksDown(down, vSpeed)));
    }
    return best;
}

}  // namespace plimo::solver

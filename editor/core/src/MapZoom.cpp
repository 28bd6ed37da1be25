/*
 * Steps a zoom percentage along fixed levels and converts lengths between picture and shown pixels
 * at that zoom, rounding down.
 */
#include "editor/core/MapZoom.h"

#include <array>

namespace plimo::mod1 {

namespace {
constexpr std::array<int, 7> kSteps{25, 50, 75, 100, 200, 300, 400};

int FloorDiv(long long value, long long divisor) {
    // Rounds toward minus infinity: -50 / 100 gives -1, not 0.
    return static_cast<int>(value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor));
}
}  // namespace

// 100 gives 200; 400 or more stays at 400.
int ZoomIn(int percent) {
    for (int step : kSteps) {
        if (step > percent) return step;
    }
    return kSteps.back();
}

int ZoomOut(int percent) {
    for (auto step = kSteps.rbegin(); step != kSteps.rend(); ++step) {
        if (*step < percent) return *step;
    }
    return kSteps.front();
}

int ZoomedLength(int pixels, int percent) { return FloorDiv(static_cast<long long>(pixels) * percent, 100); }

int PicturePixel(int shown, int percent) {
    // A percent of zero or less uses kNormalZoom instead.
    return FloorDiv(static_cast<long long>(shown) * 100, percent > 0 ? percent : kNormalZoom);
}

}  // namespace plimo::mod1

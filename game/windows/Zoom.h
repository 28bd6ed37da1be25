// The whole multiples the play area is drawn at.
#pragma once

#include "game/core/GameUi.h"

#include <algorithm>

namespace plimo {

// The largest multiple at which the window (the play area and `chromeWidth`
// by `chromeHeight` of menu bar around it) fits in half the available
// width and height of the screen; at least 1.
constexpr int AutoZoom(int availableWidth, int availableHeight, int chromeWidth, int chromeHeight) {
    const int byWidth = (availableWidth / 2 - chromeWidth) / kPlayAreaWidth;
    const int byHeight = (availableHeight / 2 - chromeHeight) / kPlayAreaHeight;
    return std::max(1, std::min(byWidth, byHeight));
}

// The largest multiple at which the play area fits the screen; at least 1.
constexpr int FullScreenZoom(int screenWidth, int screenHeight) {
    return std::max(1, std::min(screenWidth / kPlayAreaWidth, screenHeight / kPlayAreaHeight));
}

}  // namespace plimo

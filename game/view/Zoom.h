// The whole multiples the play area is drawn at: the one rule the game's
// window and the editor's test-play both follow.
#pragma once

#include "game/core/GameUi.h"

#include <algorithm>

class QScreen;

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

// What surrounds the play area of a window: the window manager's frame and
// the menu bar.
struct WindowChrome {
    int frameWidth = 0, frameHeight = 0;
    int menuHeight = 0;
};

// Whether the window at multiple `zoom` (the play area with `chrome`
// around it) fits an available area of `availableWidth` by `availableHeight`.
constexpr bool ZoomFits(int zoom, int availableWidth, int availableHeight, const WindowChrome& chrome) {
    return kPlayAreaWidth * zoom + chrome.frameWidth <= availableWidth &&
           kPlayAreaHeight * zoom + chrome.frameHeight + chrome.menuHeight <= availableHeight;
}

// The multiple a window is drawn at for the player's size `setting` (0
// automatic: AutoZoom, else 1 to 4), lowered to the largest that fits the
// available area; at least 1.
constexpr int WindowZoom(int setting, int availableWidth, int availableHeight, const WindowChrome& chrome) {
    int zoom = setting == 0 ? AutoZoom(availableWidth, availableHeight, 0, chrome.menuHeight) : std::clamp(setting, 1, 4);
    while (zoom > 1 && !ZoomFits(zoom, availableWidth, availableHeight, chrome)) --zoom;
    return zoom;
}

// WindowZoom on `screen`'s available area for the size the player chose in
// the game (its preferences): what the editor's test-play is drawn at.
// `chrome` is the test-play window's own.
int PlayersWindowZoom(const QScreen* screen, const WindowChrome& chrome);

}  // namespace plimo

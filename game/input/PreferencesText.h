// The player's preferences of the play window as the text of their file
// (the file itself is the window's: game/view/Preferences.h). Plain C++,
// no toolkit.
//
//     [Preferences]
//     Zoom=0                 (0 automatic, else 1 to 4)
//     FullScreen=False
//     PauseWhenLeft=False
//     WindowX=100            (the play window's outer top-left corner when
//     WindowY=80              it was last closed; both or none)
//
//     [Bindings]
//     Left.Keys=Left         (see Bindings.h)
//
// A value that cannot be read is its default.
#pragma once

#include "game/input/Bindings.h"

#include <optional>
#include <string>

namespace plimo {

struct Preferences {
    int zoom = 0;  // 0 automatic, else 1 to 4
    bool fullScreen = false;
    bool pauseWhenLeft = false;
    input::Bindings bindings = input::Bindings::Defaults();
    struct Place {
        int x = 0, y = 0;
        bool operator==(const Place&) const = default;
    };
    std::optional<Place> place = std::nullopt;

    bool operator==(const Preferences&) const = default;
};

Preferences ParsePreferences(const std::string& text);
std::string PreferencesText(const Preferences& preferences);

}  // namespace plimo

// The player's preferences of the play window: the window size, full
// screen, pausing when the window is left and the player's keys and pad
// buttons (section [Bindings], see game/input/Bindings.h). They live in a file of their
// own beside the progress, "preferences.ini" in the user's configuration
// folder ($XDG_CONFIG_HOME/plimo/, default ~/.config/plimo/), which the
// save-data remover leaves alone. A value that cannot be read is its
// default; the file is replaced whole on every save.
#pragma once

#include "game/input/Bindings.h"

#include <QString>

namespace plimo {

struct Preferences {
    int zoom = 0;  // 0 automatic, else 1 to 4
    bool fullScreen = false;
    bool pauseWhenLeft = false;
    input::Bindings bindings = input::Bindings::Defaults();

    bool operator==(const Preferences&) const = default;
};

QString PreferencesFilePath();
Preferences LoadPreferences();
// False when the file could not be written (the old one is then whole).
bool SavePreferences(const Preferences& preferences);

}  // namespace plimo

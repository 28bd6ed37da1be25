// The player's preferences of the play window: the window size, full
// screen and pausing when the window is left. They live in a file of their
// own beside the progress, "preferences.ini" in the user's configuration
// folder ($XDG_CONFIG_HOME/plimo/, default ~/.config/plimo/), which the
// save-data remover leaves alone. A value that cannot be read is its
// default; the file is replaced whole on every save.
#pragma once

#include <QString>

namespace plimo {

struct Preferences {
    int zoom = 0;  // 0 automatic, else 1 to 4
    bool fullScreen = false;
    bool pauseWhenLeft = false;

    bool operator==(const Preferences&) const = default;
};

QString PreferencesFilePath();
Preferences LoadPreferences();
// False when the file could not be written (the old one is then whole).
bool SavePreferences(const Preferences& preferences);

}  // namespace plimo

// The player's preferences of the play window: the window size, full
// screen, pausing when the window is left and the player's keys and pad
// buttons (section [Bindings], see game/input/Bindings.h). They live in a file of their
// own beside the progress, "preferences.ini" in the user's configuration
// folder ($XDG_CONFIG_HOME/plimo/, default ~/.config/plimo/), which the
// save-data remover leaves alone. A value that cannot be read is its
// default; the file is replaced whole on every save, except a file the
// reader refuses (no regular file, larger than 1 MB), which is left alone.
#pragma once

#include "game/input/PreferencesText.h"
#include "ui/Language.h"

#include <QString>

namespace plimo {

Preferences LoadPreferences();
// False when the file could not be written (the old one is then whole) or
// is one the reader refuses.
bool SavePreferences(const Preferences& preferences);

}  // namespace plimo

// The per-user settings store: QSettings in INI form, application "plimo",
// section "Settings", the thirteen progress keys.
#pragma once

#include "game/core/Progress.h"

#include <QString>

namespace plimo {

Progress LoadProgress();              // read in key order; bad values read as defaults
void SaveProgress(const Progress& p);  // written in key order
QString SettingsFilePath();

}  // namespace plimo

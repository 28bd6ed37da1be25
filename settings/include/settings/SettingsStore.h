// The per-user settings store: an INI file through QSettings (Qt Core only),
// application "plimo", section "Settings", the thirteen progress keys. The
// game loads and saves the record here; the remover reads one key and
// deletes the whole record.
#pragma once

#include "settings/Progress.h"

#include <QString>

#include <optional>
#include <string>

namespace plimo {

Progress LoadProgress();              // read in key order; bad values read as defaults
void SaveProgress(const Progress& p);  // written in key order
QString SettingsFilePath();

// The text stored under `key` in the section; nothing when it is missing.
std::optional<std::string> ReadStoredText(const std::string& key);
// Deletes every setting of the application: the file is emptied and removed.
void DeleteAllSettings();

}  // namespace plimo

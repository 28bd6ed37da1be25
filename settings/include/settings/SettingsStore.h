// The per-user settings store: an INI file in QSettings' form (Qt Core only),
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
// Written in key order, the file's other lines kept, whole or not at all
// (common/FileWriter.h). False when nothing was written: a settings file the
// reader refuses (UnreadableSettings) is never overwritten, and a failed
// write (a full disk) leaves the old file as it was.
bool SaveProgress(const Progress& p);
QString SettingsFilePath();
// Why the settings file there cannot be read ("PATH is larger than 1 MB",
// "PATH is a named pipe, not a file"); "" when it can or is missing.
std::string UnreadableSettings();

// The text stored under `key` in the section; nothing when it is missing.
std::optional<std::string> ReadStoredText(const std::string& key);
// Deletes every setting of the application: the file is removed. "" when it
// is gone (or was never there), else why it stays; `removedBytes` gets what
// the file held when it was removed, for RestoreSettings.
std::string DeleteAllSettings(std::optional<std::string>* removedBytes = nullptr);
// Puts a deleted settings file back (never over a new one).
bool RestoreSettings(const std::string& bytes);

}  // namespace plimo

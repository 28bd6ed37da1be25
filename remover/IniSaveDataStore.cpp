#include "IniSaveDataStore.h"

#include "settings/SettingsStore.h"

namespace modKiller {

QString IniSaveDataStore::FilePath() { return plimo::SettingsFilePath(); }

// Read as plain text by the settings library, never decoded by QSettings.
std::optional<std::string> IniSaveDataStore::ReadSetting(const std::string& key) {
    return plimo::ReadStoredText(key);
}

std::string IniSaveDataStore::DeleteAll() { return plimo::DeleteAllSettings(&deleted_); }

void IniSaveDataStore::UndoDelete() {
    if (deleted_) plimo::RestoreSettings(*deleted_);
    deleted_.reset();
}

}  // namespace modKiller

#include "IniSaveDataStore.h"

#include "settings/SettingsStore.h"

namespace modKiller {

QString IniSaveDataStore::FilePath() { return plimo::SettingsFilePath(); }

std::optional<std::string> IniSaveDataStore::ReadSetting(const std::string& key) {
    return plimo::ReadStoredText(key);
}

void IniSaveDataStore::DeleteAll() { plimo::DeleteAllSettings(); }

}  // namespace modKiller

// The game's per-user settings store, as the remover sees it.
#pragma once

#include "modKiller.h"

#include <QString>

namespace modKiller {

class IniSaveDataStore : public SaveDataStore {
public:
    std::optional<std::string> ReadSetting(const std::string& key) override;
    // Empties the file and removes it.
    void DeleteAll() override;

    static QString FilePath();
};

}  // namespace modKiller

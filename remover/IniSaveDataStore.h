// The game's per-user settings store, as the remover sees it.
#pragma once

#include "modKiller.h"

#include <QString>

#include <optional>
#include <string>

namespace modKiller {

class IniSaveDataStore : public SaveDataStore {
public:
    std::optional<std::string> ReadSetting(const std::string& key) override;
    // Removes the file, keeping its bytes for UndoDelete.
    std::string DeleteAll() override;
    void UndoDelete() override;

    static QString FilePath();

private:
    std::optional<std::string> deleted_;  // the file's bytes, once deleted
};

}  // namespace modKiller

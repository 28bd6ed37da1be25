// The save-data remover: four questions, then the game's settings are
// deleted and the unlock files of the fifth secret get their hidden names
// back.
// No toolkit; the program's main supplies the questions and the store. The
// names of the store and of the files, how a stored truth value reads and
// the rename that replaces nothing are the game's own (settings/).
#pragma once

#include "common/Texts.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace modKiller {

constexpr const char* kTitle = PLIMO_TEXT("modKiller", "ぷりもキラー");

constexpr std::array<const char*, 4> kQuestions = {
    PLIMO_TEXT("modKiller", "ぷりものセーブデータを削除しますか？"),
    PLIMO_TEXT("modKiller", "本当に削除してもよいのですね？"),
    PLIMO_TEXT("modKiller", "削除したデータは二度ともとに戻りませんがよいのですか？"),
    PLIMO_TEXT("modKiller", "最後に訊きます。本当に削除するのですね？"),
};

class SaveDataStore {
public:
    virtual ~SaveDataStore() = default;
    // The text stored under `key` in the game's section; nothing when missing.
    virtual std::optional<std::string> ReadSetting(const std::string& key) = 0;
    // Deletes every setting of the game: "" when they are gone, else why
    // nothing was deleted.
    virtual std::string DeleteAll() = 0;
    // Puts back what the last DeleteAll deleted.
    virtual void UndoDelete() = 0;
};

// Asks a yes/no question; true for Yes.
using Ask = std::function<bool(const std::string& question)>;

enum class Outcome { Declined, Deleted, Failed };

// What the remover says when it has deleted the save data.
constexpr const char* kDeleted = PLIMO_TEXT("modKiller", "ぷりものセーブデータを削除しました。");

// What the remover says when it could not do it all.
constexpr const char* kFailed = PLIMO_TEXT("modKiller", "セーブデータを削除できませんでした。何も変更していません。");

// The whole run: the four questions, then the deletion, then, once it is
// done, the renames (when "ZeroG Stage" was true; a missing or unreadable
// value is false) in `folder`. A deletion or rename that fails leaves
// everything as it was (a deletion is taken back) and gives Failed with
// `failure` saying why (kFailed and the reason), for a message box.
Outcome Main(const Ask& ask, SaveDataStore& store, const std::string& folder, std::string* failure = nullptr);

}  // namespace modKiller

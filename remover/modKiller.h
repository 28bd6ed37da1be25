// The save-data remover: four questions, then the unlock files of the fifth
// secret get their hidden names back and the game's settings are deleted.
// No toolkit; the program's main supplies the questions and the store. The
// names of the store and of the files, how a stored truth value reads and
// the rename that replaces nothing are the game's own (settings/).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace modKiller {

constexpr const char* kTitle = "ぷりもキラー";

constexpr std::array<const char*, 4> kQuestions = {
    "ぷりものセーブデータを削除しますか？",
    "本当に削除してもよいのですね？",
    "削除したデータは二度ともとに戻りませんがよいのですか？",
    "最後に訊きます。本当に削除するのですね？",
};

class SaveDataStore {
public:
    virtual ~SaveDataStore() = default;
    // The text stored under `key` in the game's section; nothing when missing.
    virtual std::optional<std::string> ReadSetting(const std::string& key) = 0;
    // Deletes every setting of the game.
    virtual void DeleteAll() = 0;
};

// Asks a yes/no question; true for Yes.
using Ask = std::function<bool(const std::string& question)>;

enum class Outcome { Declined, Deleted };

// The whole run: the four questions, then the renames (when "ZeroG Stage"
// is true; a missing or unreadable value is false) in `folder`, then the
// deletion.
Outcome Main(const Ask& ask, SaveDataStore& store, const std::string& folder);

}  // namespace modKiller

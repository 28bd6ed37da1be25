// The save-data remover: four questions, then the unlock files of the fifth
// secret get their hidden names back and the game's settings are deleted.
// No toolkit; the program's main supplies the questions and the store.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace modKiller {

constexpr const char* kTitle = "ぷりもキラー";

constexpr std::array<const char*, 4> kQuestions = {
    "ぷりものセーブデータを削除しますか？",
    "本当に削除してもよいのですね？",
    "削除したデータは二度ともとに戻りませんがよいのですか？",
    "最後に訊きます。本当に削除するのですね？",
};

// The game's settings store: application "plimo", section "Settings".
constexpr const char* kApplication = "plimo";
constexpr const char* kSection = "Settings";
constexpr const char* kZeroGStageKey = "ZeroG Stage";

// The files of the fifth secret: (name after the unlock, hidden name).
struct UnlockFile {
    const char* shown;
    const char* hidden;
};
constexpr std::array<UnlockFile, 2> kUnlockFiles = {{
    {"ZeroG.stg", "plimo.myg"},
    {"NonOil.bmp", "plimo.sec"},
}};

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
// is true) in `folder`, then the deletion.
Outcome Main(const Ask& ask, SaveDataStore& store, const std::string& folder);

// A stored truth value: "True"/"False" in any case, or a number (non-zero is
// true). Anything else gives nothing.
std::optional<bool> TextToBool(std::string_view text);

// Gives the unlock files in `folder` their hidden names back. A file that is
// missing, or whose hidden name is taken, stays as it is. Returns how many
// were renamed.
int RenameBack(const std::string& folder);

}  // namespace modKiller

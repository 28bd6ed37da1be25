#include "modKiller.h"

#include "settings/Progress.h"
#include "settings/UnlockFiles.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace modKiller {

namespace {

bool AskAll(const Ask& ask) {
    for (const char* question : kQuestions) {
        if (!ask(question)) return false;
    }
    return true;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string InFolder(const std::string& folder, const char* name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// The unlock files back to their hidden names. A file that is missing, or
// whose hidden name is taken, is left alone; any other rename that fails
// takes back those done and says why.
std::string RenameBack(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> done;
    for (const plimo::UnlockFile& file : plimo::kUnlockFiles) {
        const std::string shown = InFolder(folder, file.shown), hidden = InFolder(folder, file.hidden);
        if (!Exists(shown) || Exists(hidden)) continue;
        if (plimo::RenameNoReplace(shown, hidden)) {
            done.emplace_back(shown, hidden);
            continue;
        }
        const std::string why = shown + " cannot be renamed to " + file.hidden + ": " + std::strerror(errno);
        for (const auto& [from, to] : done) plimo::RenameNoReplace(to, from);
        return why;
    }
    return {};
}

}  // namespace

Outcome Main(const Ask& ask, SaveDataStore& store, const std::string& folder, std::string* failure) {
    if (!AskAll(ask)) return Outcome::Declined;
    const auto stored = store.ReadSetting(plimo::kZeroGStageKey);
    const bool zeroGStage = stored && plimo::ReadTruthText(*stored).value_or(false);
    // The settings go first: while they hold the unlock, the files stay as
    // the game left them.
    std::string why = store.DeleteAll();
    if (why.empty() && zeroGStage) {
        why = RenameBack(folder);
        if (!why.empty()) store.UndoDelete();
    }
    if (why.empty()) return Outcome::Deleted;
    if (failure != nullptr) *failure = std::string(kFailed) + "\n\n" + why;
    return Outcome::Failed;
}

}  // namespace modKiller

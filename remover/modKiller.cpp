#include "modKiller.h"

#include "settings/Progress.h"
#include "settings/UnlockFiles.h"

namespace modKiller {

namespace {

bool AskAll(const Ask& ask) {
    for (const char* question : kQuestions) {
        if (!ask(question)) return false;
    }
    return true;
}

}  // namespace

Outcome Main(const Ask& ask, SaveDataStore& store, const std::string& folder) {
    if (!AskAll(ask)) return Outcome::Declined;
    const auto stored = store.ReadSetting(plimo::kZeroGStageKey);
    const bool zeroGStage = stored && plimo::ReadTruthText(*stored).value_or(false);
    if (zeroGStage) plimo::RenameUnlockFilesBack(folder);
    store.DeleteAll();
    return Outcome::Deleted;
}

}  // namespace modKiller

#include "game/replay/Playback.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace plimo::replay {

bool LoadReplay(const std::string& path, LoadedReplay& replay, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the replay " + path;
        return false;
    }
    std::string problem;
    if (!ReadReplay(file, replay, problem)) {
        error = path + ": " + problem;
        return false;
    }
    return true;
}

bool ReadReplay(std::istream& in, LoadedReplay& replay, std::string& error) {
    std::string problem;
    if (ParseReplay(in, replay.file, problem)) {
        std::istringstream script(replay.file.script);
        ParseScript(script, replay.events, problem);
    }
    if (problem.empty()) return true;
    error = problem;
    return false;
}

std::string StageFileChange::Describe() const {
    return unreadable ? "the stage file " + path + " of the replay cannot be read"
                      : "the stage file " + path + " has changed since the replay was recorded";
}

std::optional<StageFileChange> ChangedStageFile(const ReplayFile& replay) {
    for (const auto& [stagePath, digest] : replay.files) {
        const auto now = FileDigest(stagePath);
        if (!now || *now != digest) return StageFileChange{stagePath, !now};
    }
    return std::nullopt;
}

}  // namespace plimo::replay

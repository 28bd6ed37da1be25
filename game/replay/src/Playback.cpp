/*
 * Loads a replay file and checks whether the stage files it names still hold what they held when
 * it was recorded. LoadReplay reads the bytes, then ReadReplay parses them with ParseReplay and
 * the carried event text with ParseScript into one LoadedReplay. ChangedStageFile compares each
 * named file's digest now with the one recorded.
 */
#include "game/replay/Playback.h"

#include "common/Texts.h"
#include "common/RegularFile.h"

#include <filesystem>
#include <sstream>

namespace plimo::replay {

bool LoadReplay(const std::string& path, LoadedReplay& replay, std::string& error) {
    // Read as every file is: a regular file, never waited on, at most
    // kLargestReplayFile bytes.
    std::string bytes;
    FileReadFailure failure;
    if (!ReadRegularFile(path, kLargestReplayFile, bytes, failure)) {
        using Kind = FileReadFailure::Kind;
        // Missing and CannotOpen failures get one message form and every other failure gets
        // another; both name the path and the reason Describe gives for the size limit.
        error = failure.kind == Kind::Missing || failure.kind == Kind::CannotOpen
                    ? TextArg(PLIMO_TR("Replay", "リプレイ %1 を読めません: %2"), {path, failure.Describe(kLargestReplayFile)})
                    : TextArg(PLIMO_TR("Replay", "リプレイ %1: %2"), {path, failure.Describe(kLargestReplayFile)});
        return false;
    }
    std::istringstream file(std::move(bytes));
    std::string problem;
    if (!ReadReplay(file, replay, problem)) {
        error = path + ": " + problem;
        return false;
    }
    return true;
}

bool ReadReplay(std::istream& in, LoadedReplay& replay, std::string& error) {
    std::string problem;
    // The script is parsed only once the replay has parsed. ParseReplay keeps one script line for
    // each file line, so a script error's line number is the replay file's line.
    if (ParseReplay(in, replay.file, problem)) {
        std::istringstream script(replay.file.script);
        ParseScript(script, replay.events, problem);
    }
    if (problem.empty()) return true;
    error = problem;
    return false;
}

std::string StageFileChange::Describe() const {
    return unreadable ? TextArg(PLIMO_TR("Replay", "リプレイのステージファイル %1 を読めません"), {path})
                      : TextArg(PLIMO_TR("Replay", "ステージファイル %1 はリプレイが記録されたあとで変わっています"), {path});
}

std::optional<StageFileChange> ChangedStageFile(const ReplayFile& replay) {
    for (const auto& [stagePath, digest] : replay.files) {
        const auto now = FileDigest(stagePath);
        // Stops at the first file, in the order of the file lines, that cannot be read now
        // (unreadable set) or whose digest differs.
        if (!now || *now != digest) return StageFileChange{stagePath, !now};
    }
    return std::nullopt;
}

}  // namespace plimo::replay

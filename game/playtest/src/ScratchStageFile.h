// The stage file a test-play reads: the set as a save would write it.
#pragma once

#include "stage/StageSet.h"

#include <optional>
#include <string>

namespace plimo::playtest {

// Writes `set` with `lives` into `folder` through the stage file writer and
// returns the file's path; nothing (and `error` filled) when the writer
// refuses. A relative tile-bitmap path is made the file it names beside
// `documentPath` (the working folder when empty), as the game would find it
// from the saved file.
std::optional<std::string> WriteScratchStageFile(const std::string& folder, const EditorStageSet& set,
                                                 std::int16_t lives, const std::string& documentPath,
                                                 std::string& error);

}  // namespace plimo::playtest

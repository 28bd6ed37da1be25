// The two files that the fifth unlock brings out in the stage folder.
#pragma once

#include <string>

namespace plimo {

// Renames "plimo.myg" to "ZeroG.stg", then "plimo.sec" to "NonOil.bmp", in
// `stageFolder`. A file that is missing, or whose new name is already taken,
// stays as it is; the other is still renamed. Returns how many were renamed.
int RenameUnlockFiles(const std::string& stageFolder);

}  // namespace plimo

// The two files that the fifth unlock brings out in the stage folder, and
// the one rename that moves them there and back without ever replacing a file.
#pragma once

#include <array>
#include <string>

namespace plimo {

// Each file's hidden name and the name the unlock gives it.
struct UnlockFile {
    const char* hidden;
    const char* shown;
};
constexpr std::array<UnlockFile, 2> kUnlockFiles = {{
    {"plimo.myg", "ZeroG.stg"},
    {"plimo.sec", "NonOil.bmp"},
}};

// Renames the regular file `from` to `to`, unless `from` is missing or no
// regular file, or anything (even a dangling link) has the name `to`. The
// check and the rename are one step: a file that appears under `to` meanwhile
// is never replaced. True when renamed.
bool RenameNoReplace(const std::string& from, const std::string& to);

// The game's side: "plimo.myg" to "ZeroG.stg", then "plimo.sec" to
// "NonOil.bmp", in `stageFolder`. A file that cannot be renamed stays as it
// is; the other is still renamed. Returns how many were renamed.
int RenameUnlockFiles(const std::string& stageFolder);

// The remover's side: the same two files back to their hidden names.
int RenameUnlockFilesBack(const std::string& stageFolder);

}  // namespace plimo

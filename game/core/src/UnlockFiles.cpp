/*
 * Renames two files in a stage folder to new names and returns how many renames succeeded, from 0
 * to 2.
 */
#include "game/core/UnlockFiles.h"

#include <filesystem>
#include <system_error>

namespace plimo {
namespace {

namespace fs = std::filesystem;

bool RenameIfFree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    // symlink_status counts a link at the target as present even when it dangles; the error-code
    // overloads turn every failure into false.
    if (fs::exists(fs::symlink_status(to, ec))) return false;  // never overwrite
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace

int RenameUnlockFiles(const std::string& stageFolder) {
    const fs::path folder(stageFolder);
    int renamed = 0;
    if (RenameIfFree(folder / "plimo.myg", folder / "ZeroG.stg")) ++renamed;
    if (RenameIfFree(folder / "plimo.sec", folder / "NonOil.bmp")) ++renamed;
    return renamed;
}

}  // namespace plimo

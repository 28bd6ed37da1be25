/*
 * Finds the tile bitmap named in a stage file. A relative path is taken from the stage file's
 * folder. A path written with a drive letter or with backslashes that does not exist as written
 * falls back to the file of the same name beside the stage file.
 */
#include "common/Misc.h"
#include "stage/StageFile.h"

#include <filesystem>

namespace plimo {
namespace {

bool WrittenOnAnotherSystem(const std::string& path) {
    const bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                             ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return driveLetter || path.find('\\') != std::string::npos;
}

// Cuts after the last slash, backslash or colon. For example "C:\Games\plimo\tiles.bmp" gives
// "tiles.bmp", while "C:" gives an empty name, which then resolves to nothing.
std::string FileNamePart(const std::string& path) {
    const auto cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::string ResolveTileBitmapPath(const std::string& stageFilePath, const std::string& bitmapPath) {
    namespace fs = std::filesystem;
    if (bitmapPath.empty()) return {};
    const fs::path folder = fs::path(stageFilePath).parent_path();
    const fs::path written(bitmapPath);
    const std::string found =
        Misc::ExistingPath((written.is_absolute() ? written : folder / written).string());
    if (!found.empty() || !WrittenOnAnotherSystem(bitmapPath)) return found;
    // A path of another system: the file of that name beside the stage file.
    const std::string name = FileNamePart(bitmapPath);
    return name.empty() ? std::string() : Misc::ExistingPath((folder / name).string());
}

}  // namespace plimo

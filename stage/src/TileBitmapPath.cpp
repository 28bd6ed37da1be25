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
    const fs::path asWritten = written.is_absolute() || WrittenOnAnotherSystem(bitmapPath)
                                   ? written
                                   : folder / written;
    std::string found = Misc::ExistingPath(asWritten.string());
    if (!found.empty()) return found;
    if (WrittenOnAnotherSystem(bitmapPath)) {
        const std::string name = FileNamePart(bitmapPath);
        if (!name.empty()) return Misc::ExistingPath((folder / name).string());
    }
    return {};
}

}  // namespace plimo

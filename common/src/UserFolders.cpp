/*
 * Finds the user's home, data and config folders as absolute paths ending in '/', or gives empty
 * when none can be found. HOME, XDG_DATA_HOME and XDG_CONFIG_HOME count only when absolute; the
 * password entry and the usual folders under home are the fallbacks.
 */
#include "common/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <pwd.h>
#include <unistd.h>

namespace plimo {

namespace {

std::string Absolute(const char* path) {
    if (path == nullptr || path[0] != '/') return {};
    std::string folder = path;
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string UnderHome(const char* variable, const char* fallback) {
    if (std::string folder = Absolute(std::getenv(variable)); !folder.empty()) return folder;
    // With XDG_DATA_HOME unset and HOME=/home/p, UserDataHome gives /home/p/.local/share/.
    const std::string home = UserHome();
    return home.empty() ? std::string() : home + fallback;
}

}  // namespace

std::string UserHome() {
    if (std::string home = Absolute(std::getenv("HOME")); !home.empty()) return home;
    const passwd* entry = ::getpwuid(::getuid());
    return Absolute(entry != nullptr ? entry->pw_dir : nullptr);
}

std::string UserDataHome() { return UnderHome("XDG_DATA_HOME", ".local/share/"); }

std::string UserConfigHome() { return UnderHome("XDG_CONFIG_HOME", ".config/"); }

std::string AbsolutePathBytes(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // On failure the path comes back as given; otherwise "." and ".." are folded by text alone,
    // without looking at the disk, and the bytes are kept as they are.
    if (ec) return path;
    return absolute.lexically_normal().string();
}

}  // namespace plimo

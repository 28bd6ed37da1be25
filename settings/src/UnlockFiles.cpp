/*
 * Moves the two unlock files between their hidden and shown names in a stage folder without
 * overwriting anything. RenameNoReplace is the one step both directions use. It tries renameat2
 * with RENAME_NOREPLACE, falls back to a hard link followed by unlink where that flag is
 * unsupported, and otherwise checks the target name before a plain rename. The two loops walk
 * kUnlockFiles in table order and count the successes.
 */
#include "settings/UnlockFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {
namespace {

// lstat does not follow links, so a dangling symlink counts as taken.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// stat follows links, so a link to a regular file counts as regular, while a folder or a pipe does
// not.
bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string InFolder(const std::string& folder, const char* name) {
    if (folder.empty()) return name;
    // "a" and "a/" both give "a/plimo.myg". An empty folder gives the bare name, relative to the
    // working directory.
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

}  // namespace

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (!IsRegularFile(from)) return false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only EINVAL or ENOSYS (flag or call unsupported) goes on to the fallbacks; any other error,
    // EEXIST included, is final.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse a replacement itself: a hard link can.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    // link's EEXIST means the target name is taken; other link failures fall through to the
    // checked rename.
    if (errno == EEXIST) return false;
    return !Exists(to) && std::rename(from.c_str(), to.c_str()) == 0;
}

int RenameUnlockFiles(const std::string& stageFolder) {
    int renamed = 0;
    for (const UnlockFile& file : kUnlockFiles) {
        if (RenameNoReplace(InFolder(stageFolder, file.hidden), InFolder(stageFolder, file.shown))) ++renamed;
    }
    return renamed;
}

int RenameUnlockFilesBack(const std::string& stageFolder) {
    int renamed = 0;
    for (const UnlockFile& file : kUnlockFiles) {
        if (RenameNoReplace(InFolder(stageFolder, file.shown), InFolder(stageFolder, file.hidden))) ++renamed;
    }
    return renamed;
}

}  // namespace plimo

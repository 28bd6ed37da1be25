// Writing a stage file in place of the old one: a temporary file beside it,
// renamed over it once whole. Kept apart from the composing of its bytes,
// which needs no file system.
#include "stage/StageFile.h"

#include "common/Texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {
namespace {

// The file a save replaces: `path` itself, or, when it is a symbolic link,
// the file the link (and any link it leads to) names, so the link stays.
std::filesystem::path SaveTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) break;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// The mode a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary files of a save of `name`: "." + name + "." and six
// characters of mkstemp.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// A save holds a lock on its temporary file from its creation to its
// rename. One that nobody holds was left by a save that was killed: it goes.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!IsTemporaryOf(entry.path().filename().string(), name)) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(entry.path().c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
            named.st_dev == opened.st_dev) {
            ::unlink(entry.path().c_str());
        }
        ::close(fd);  // the lock goes with it
    }
}

// A new temporary file for `pattern` ("….XXXXXX"), locked. A stale-file
// sweep of another save may remove it between its creation and the lock:
// then it is made again.
int NewLockedTemporaryFile(std::string& pattern) {
    const std::string form = pattern;
    for (int attempt = 0; attempt < 100; ++attempt) {
        pattern = form;
        const int fd = mkstemp(pattern.data());
        if (fd < 0) return -1;
        struct stat info {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Writes `bytes` to a temporary file beside the file that `path` names and
// renames it over; the old file's mode (and, where allowed, owner) is kept.
// A target that exists and is no regular file (a device, a pipe, a folder)
// is refused: it is never replaced by a file.
bool ReplaceFile(const std::string& path, const std::string& bytes, StageFileError& error) {
    namespace fs = std::filesystem;
    const fs::path target = SaveTarget(path);
    struct stat old {};
    const bool found = ::stat(target.c_str(), &old) == 0;
    if (found && !S_ISREG(old.st_mode)) {
        const char* what = S_ISDIR(old.st_mode)    ? PLIMO_TEXT("Stage", "フォルダです")
                           : S_ISFIFO(old.st_mode) ? PLIMO_TEXT("Stage", "名前付きパイプです")
                           : S_ISCHR(old.st_mode) || S_ISBLK(old.st_mode)
                               ? PLIMO_TEXT("Stage", "デバイスです")
                               : PLIMO_TEXT("Stage", "通常のファイルではありません");
        error = StageFileError{path, 0,
                               TextArg(PLIMO_TR("Stage", "%1（ステージファイルで置き換えません）"),
                                       {TranslatedText("Stage", what)})};
        return false;
    }
    const bool existed = found;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    RemoveStaleTemporaryFiles(folder, target.filename().string());
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = NewLockedTemporaryFile(pattern);
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        error = StageFileError{path, 0, PLIMO_TR("Stage", "ファイルを作れません: ") + reason};
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    int savedErrno = errno;
    if (ok && ::fsync(fd) != 0) {  // the data is on disk before the old file goes
        ok = false;
        savedErrno = errno;
    }
    if (existed) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
        }
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        ::fchmod(fd, NewFileMode());
    }
    // Renamed while still locked, so no sweep takes it meanwhile.
    if (ok && std::rename(pattern.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) std::remove(pattern.c_str());
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        error = StageFileError{path, 0, PLIMO_TR("Stage", "ファイルを書き込めません: ") + std::strerror(savedErrno)};
    }
    return ok;
}

}  // namespace

bool WriteStageFile(const std::string& path, const EditorStageSet& set, std::int16_t lives,
                    StageFileError& error) {
    std::string bytes;
    if (!ComposeStageFile(path, set, lives, bytes, error)) return false;
    return ReplaceFile(path, bytes, error);
}

}  // namespace plimo

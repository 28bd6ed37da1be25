#include "common/FileWriter.h"

#include "common/RegularFile.h"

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

namespace fs = std::filesystem;

FileWriteFailure Failure(FileWriteFailure::Kind kind, int error = 0, mode_t mode = 0) {
    FileWriteFailure failure;
    failure.kind = kind;
    failure.error = error;
    failure.mode = mode;
    return failure;
}

// The mode a new file gets: `mode` less the process's umask.
mode_t MaskedMode(mode_t mode) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode & ~mask & 07777;
}

// The temporary files of a write of `name`: "." + name + "." and six
// characters of mkstemp.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// A write holds a lock on its temporary file from its creation to its
// rename. One that nobody holds was left by a write that was killed: it goes.
void RemoveStaleTemporaryFiles(const fs::path& folder, const std::string& name) {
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

// A new temporary file for `pattern` ("….XXXXXX"), locked. mkstemp opens
// with O_EXCL: a name taken by anything (a planted link too) is passed over.
// A stale-file sweep of another write may remove the file between its
// creation and the lock: then it is made again.
int NewLockedTemporaryFile(std::string& pattern) {
    const std::string form = pattern;
    for (int attempt = 0; attempt < 100; ++attempt) {
        pattern = form;
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat info {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The folder is synced after a rename so the new name is on disk too; a
// folder that cannot be synced (some file systems) changes nothing.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string FileWriteFailure::Describe() const {
    switch (kind) {
        case Kind::None: return {};
        case Kind::NotRegular: {
            FileReadFailure what;
            what.kind = FileReadFailure::Kind::NotRegular;
            what.mode = mode;
            return what.Describe(0) + " (not replaced)";
        }
        case Kind::Exists: return "exists already";
        case Kind::CannotCreate: return std::string("cannot be created: ") + std::strerror(error);
        case Kind::WriteError: return std::string("cannot be written: ") + std::strerror(error);
        case Kind::CannotRead: return read;
    }
    return {};
}

std::string WriteTargetOf(const std::string& path) {
    fs::path target(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) break;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

namespace {

bool WriteWhole(const std::string& path, std::string_view bytes, FileWriteFailure& failure,
                const FileWriteOptions& options) {
    using Kind = FileWriteFailure::Kind;
    const fs::path target = options.replace ? fs::path(WriteTargetOf(path)) : fs::path(path);
    struct stat old {};
    const bool existed = options.replace ? ::stat(target.c_str(), &old) == 0 : false;
    if (existed && !S_ISREG(old.st_mode)) {
        failure = Failure(Kind::NotRegular, 0, old.st_mode);
        return false;
    }
    if (!options.replace && ::lstat(target.c_str(), &old) == 0) {
        failure = Failure(Kind::Exists, EEXIST);
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    RemoveStaleTemporaryFiles(folder, name);
    std::string temporary = (folder / ("." + name + ".XXXXXX")).string();
    const int fd = NewLockedTemporaryFile(temporary);
    if (fd < 0) {
        failure = Failure(Kind::CannotCreate, errno);
        return false;
    }
    int error = 0;
    const auto step = [&error](bool done) {
        if (!done && error == 0) error = errno != 0 ? errno : EIO;
    };
    step(WriteAll(fd, bytes));
    if (error == 0) step(::fsync(fd) == 0);  // the data is on disk before the old file goes
    if (error == 0) {
        if (existed) {
            if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
                [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
            }
            step(::fchmod(fd, old.st_mode & 07777) == 0);
        } else {
            step(::fchmod(fd, MaskedMode(options.newMode)) == 0);
        }
    }
    // Renamed (or linked) while still locked, so no sweep takes it meanwhile.
    bool taken = false;
    if (error == 0) {
        if (options.replace) {
            step(std::rename(temporary.c_str(), target.c_str()) == 0);
        } else if (::link(temporary.c_str(), target.c_str()) != 0) {
            taken = errno == EEXIST;
            step(false);
        }
    }
    if (error != 0 || !options.replace) ::unlink(temporary.c_str());
    ::close(fd);  // after the sync a failing close has lost nothing
    if (error != 0) {
        failure = taken ? Failure(Kind::Exists, EEXIST) : Failure(Kind::WriteError, error);
        return false;
    }
    SyncFolder(folder);
    failure = {};
    return true;
}

}  // namespace

bool WriteFileWhole(const std::string& path, std::string_view bytes, FileWriteFailure& failure,
                    const FileWriteOptions& options) {
    if (WriteWhole(path, bytes, failure, options)) return true;
    errno = failure.error != 0 ? failure.error : EINVAL;  // for callers that say strerror(errno)
    return false;
}

bool EditFileLocked(const std::string& path, std::size_t limit,
                    const std::function<std::optional<std::string>(const std::optional<std::string>& old)>& edit,
                    FileWriteFailure& failure, const FileWriteOptions& options) {
    using Kind = FileWriteFailure::Kind;
    const fs::path target(WriteTargetOf(path));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The lock is held on the folder, so no lock file is left beside the
    // target; a folder that cannot be opened leaves the write to fail on
    // its own.
    const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock >= 0) {
        while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) ::close(fd);
        }
    } unlock{lock};

    std::string bytes;
    FileReadFailure readFailure;
    std::optional<std::string> old;
    if (ReadRegularFile(target.string(), limit, bytes, readFailure)) {
        old = std::move(bytes);
    } else if (readFailure.kind != FileReadFailure::Kind::Missing) {
        failure = Failure(readFailure.kind == FileReadFailure::Kind::NotRegular ? Kind::NotRegular : Kind::CannotRead,
                          readFailure.error, readFailure.mode);
        failure.read = readFailure.Describe(limit);
        return false;
    }
    const std::optional<std::string> edited = edit(old);
    if (!edited) {
        failure = {};
        return true;
    }
    return WriteFileWhole(path, *edited, failure, options);
}

}  // namespace plimo

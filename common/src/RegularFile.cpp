/*
 * Reads a whole file only when it is a regular file no larger than a limit, and reports why not as
 * a FileReadFailure kind, which Describe turns into a phrase. SpecialFileAt checks a path without
 * reading it.
 */
#include "common/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

// Exact multiples only: 2097152 gives "2 MB" and 1536 gives "1536 bytes".
std::string Size(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

FileReadFailure Failure(FileReadFailure::Kind kind, int error = 0, mode_t mode = 0) {
    FileReadFailure failure;
    failure.kind = kind;
    failure.error = error;
    failure.mode = mode;
    return failure;
}

}  // namespace

// limit is used only for TooLarge.
std::string FileReadFailure::Describe(std::size_t limit) const {
    switch (kind) {
        case Kind::None: return {};
        case Kind::Missing: return "does not exist";
        case Kind::CannotOpen: return std::string("cannot be opened: ") + std::strerror(error);
        case Kind::NotRegular:
            if (S_ISDIR(mode)) return "is a folder, not a file";
            if (S_ISFIFO(mode)) return "is a named pipe, not a file";
            if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
            if (S_ISSOCK(mode)) return "is a socket, not a file";
            return "is not a regular file";
        case Kind::TooLarge: return "is larger than " + Size(limit);
        case Kind::ReadError: return std::string("cannot be read: ") + std::strerror(error);
    }
    return {};
}

// A missing or regular path gives an empty failure, and stat follows links.
FileReadFailure SpecialFileAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    return Failure(FileReadFailure::Kind::NotRegular, 0, info.st_mode);
}

// The file is checked before anything is read; the read stops past the
// limit whatever the file's size claimed (a file may grow while it is read,
// and /proc files claim none).
bool ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes,
                     FileReadFailure& failure) {
    using Kind = FileReadFailure::Kind;
    // O_NONBLOCK keeps opening a named pipe from waiting for a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // errno is saved before stat can change it.
        const int savedErrno = errno;
        struct stat info {};
        // A path that exists but cannot be opened and is not regular is reported as not regular
        // rather than as an open error.
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            failure = Failure(Kind::NotRegular, 0, info.st_mode);
        } else {
            failure = Failure(savedErrno == ENOENT ? Kind::Missing : Kind::CannotOpen, savedErrno);
        }
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failure = Failure(Kind::ReadError, errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = Failure(Kind::NotRegular, 0, info.st_mode);
        return false;
    }
    // The claimed size rejects large files before any read.
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        failure = Failure(Kind::TooLarge);
        return false;
    }
    // Sized by the file, not by the limit; grown when the file holds more.
    std::string data(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        // The extra byte lets a read reach end of file without growing. Growth stops at limit + 1,
        // so a full buffer larger than limit proves the file too large. Example: with limit 10, a
        // 20-byte file claiming size 0 gets 1 byte, then 11, then TooLarge.
        if (got == data.size()) {
            if (data.size() > limit) {
                failure = Failure(Kind::TooLarge);
                return false;
            }
            data.resize(std::min(data.size() * 2 + 4096, limit + 1));
        }
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = Failure(Kind::ReadError, errno);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > limit) {
        failure = Failure(Kind::TooLarge);
        return false;
    }
    data.resize(got);
    bytes = std::move(data);
    failure = {};
    return true;
}

}  // namespace plimo

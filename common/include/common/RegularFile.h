// The one way the programs read a file they did not write this moment: a
// stage file, a replay, the settings, the preferences, the record of the
// shipped sets. Only a regular file is read (a link is followed); it is
// opened without blocking, so a named pipe with no writer never hangs the
// reader; and no more than a limit is read, whatever size the file claims.
// No toolkit.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace plimo {

struct FileReadFailure {
    enum class Kind {
        None,
        Missing,     // no such file
        CannotOpen,  // permissions and the like (see `error`)
        NotRegular,  // a folder, a pipe, a device, a socket (see `mode`)
        TooLarge,    // more than the limit
        ReadError,   // the read itself failed (see `error`)
    };
    Kind kind = Kind::None;
    int error = 0;    // errno, for CannotOpen and ReadError
    mode_t mode = 0;  // the file type, for NotRegular

    explicit operator bool() const { return kind != Kind::None; }
    // "is a named pipe", "is larger than 1 MB", "cannot be opened: Permission denied", …
    std::string Describe(std::size_t limit) const;
};

// The bytes of the regular file at `path`, of at most `limit` bytes. On
// failure `bytes` is left as it was and `failure` says why.
bool ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes,
                     FileReadFailure& failure);

// What a path names, when it exists and is no regular file (after links):
// the NotRegular failure a reader would give; else a failure of kind None.
// Writers refuse such a target instead of replacing it.
FileReadFailure SpecialFileAt(const std::string& path);

}  // namespace plimo

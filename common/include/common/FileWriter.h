// The one way the programs write a file whole: records, replays, the stage
// folder's record, stage files, exported pages, the settings and the
// preferences. The bytes go to a new temporary file beside the target (made
// with O_EXCL, so nothing planted at its name is ever written through), each
// write and the sync are checked, and only then is it renamed over the
// target: a failed write leaves the old file whole and says why. A target
// that exists and is no regular file (a device, a pipe, a folder) is refused;
// a link is followed and stays; the old file's mode (and, where allowed,
// owner) is kept. Temporary files of earlier writes of the same target that
// were killed halfway are removed. No toolkit.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace plimo {

struct FileWriteFailure {
    enum class Kind {
        None,
        NotRegular,    // the target is a folder, a pipe, a device (see `mode`)
        Exists,        // a new file was asked for and the name is taken
        CannotCreate,  // no temporary file could be made (see `error`)
        WriteError,    // a write, the sync or the rename failed (see `error`)
        CannotRead,    // an edit could not read the present file (see `read`)
    };
    Kind kind = Kind::None;
    int error = 0;    // errno
    mode_t mode = 0;  // the file type, for NotRegular
    std::string read; // the reader's words, for CannotRead

    explicit operator bool() const { return kind != Kind::None; }
    // "is a named pipe, not a file", "cannot be written: No space left on device", …
    std::string Describe() const;
};

struct FileWriteOptions {
    // False: the target must not exist yet; it is never replaced.
    bool replace = true;
    // The mode of a new file, less the umask.
    mode_t newMode = 0666;
};

// Writes `bytes` as the file `path`. False with `failure` when nothing was
// written; the old file (if any) is then as it was. errno is set too.
bool WriteFileWhole(const std::string& path, std::string_view bytes, FileWriteFailure& failure,
                    const FileWriteOptions& options = {});

// The file a write of `path` replaces: `path`, or the file its links lead to.
std::string WriteTargetOf(const std::string& path);

// Reads the file at `path` (missing: nothing) and writes `edit` of it back,
// holding a lock on its folder from the read to the rename, so
// that two programs editing the same file one after the other each see what
// the other wrote. `edit` returns nothing to leave the file as it is. A file
// the reader refuses (no regular file, larger than `limit`) is not written:
// CannotRead with the reader's words.
bool EditFileLocked(const std::string& path, std::size_t limit,
                    const std::function<std::optional<std::string>(const std::optional<std::string>& old)>& edit,
                    FileWriteFailure& failure, const FileWriteOptions& options = {});

}  // namespace plimo

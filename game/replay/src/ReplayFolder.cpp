#include "game/replay/Replay.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo::replay {

namespace fs = std::filesystem;

std::string ReplayFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (data != nullptr && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home != nullptr ? home : ".") / ".local" / "share";
    }
    return (base / "plimo" / "replays").string() + "/";
}

namespace {

// Writes to a temporary file beside `path`, syncs it and links it under
// `path`, which must not exist yet: a failed write leaves nothing behind.
bool WriteNewFile(const fs::path& path, const std::string& bytes) {
    std::string temporary = (path.parent_path() / ".replay.XXXXXX").string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno != EINTR) ok = false;
        if (n > 0) written += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    fchmod(fd, 0644);
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::link(temporary.c_str(), path.c_str()) == 0;
    ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

std::string SaveReplay(const std::string& folder, const std::string& recordedAt,
                       const std::string& text, int keep) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return {};
    fs::path path;
    bool written = false;
    for (int n = 1; n < 1000 && !written; ++n) {
        const std::string name = recordedAt + (n == 1 ? "" : "_" + std::to_string(n)) + ".replay";
        path = fs::path(folder) / name;
        if (fs::exists(path, ec)) continue;
        written = WriteNewFile(path, text);
        if (!written && !fs::exists(path, ec)) return {};
    }
    if (!written) return {};
    // The names sort by date and time: all but the newest `keep` go.
    std::vector<fs::path> replays;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".replay")
            replays.push_back(entry.path());
    }
    std::sort(replays.begin(), replays.end());
    for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < replays.size(); ++i)
        fs::remove(replays[i], ec);
    return path.string();
}

}  // namespace plimo::replay

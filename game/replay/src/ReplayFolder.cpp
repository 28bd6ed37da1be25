#include "game/replay/Replay.h"

#include "common/FileWriter.h"
#include "common/UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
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
    const std::string data = UserDataHome();
    return data.empty() ? std::string() : data + "plimo/replays/";
}

namespace {

// Writes a new file `path` whole through the one writer, never replacing
// one: a failed write leaves nothing behind. On failure errno says why
// (EEXIST: the name is taken).
bool WriteNewFile(const fs::path& path, const std::string& bytes) {
    FileWriteOptions options;
    options.replace = false;
    options.newMode = 0644;
    FileWriteFailure failure;
    if (WriteFileWhole(path.string(), bytes, failure, options)) return true;
    errno = failure.error != 0 ? failure.error : EIO;
    return false;
}

// A name the recorder gives: "2026-12-13_13-05-12.replay", or with "_2" and
// on before ".replay".
bool IsRecorderName(const std::string& name) {
    static constexpr char kForm[] = "dddd-dd-dd_dd-dd-dd";
    constexpr std::size_t kStamp = sizeof kForm - 1;
    const std::string suffix = ".replay";
    if (name.size() < kStamp + suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < kStamp; ++i) {
        if (kForm[i] == 'd' ? !digit(name[i]) : name[i] != kForm[i]) return false;
    }
    const std::string counter = name.substr(kStamp, name.size() - suffix.size() - kStamp);
    if (counter.empty()) return true;
    return counter.size() >= 2 && counter[0] == '_' && counter[1] != '0' &&
           std::all_of(counter.begin() + 1, counter.end(), digit);
}

// When a kept replay's game began, in seconds since the epoch: its
// "recorded" line's time and zone offset, or, for a replay written before
// the offset was, the file's modification time.
std::optional<std::int64_t> RecordedTime(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    char head[256] = {};
    ssize_t got = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = ::read(fd, head, sizeof head - 1);
    ::close(fd);
    if (got < 0) return std::nullopt;
    std::tm when{};
    char sign = 0;
    int hours = 0, minutes = 0;
    const char* recorded = std::strstr(head, "\nrecorded ");
    if (recorded != nullptr &&
        std::sscanf(recorded, "\nrecorded %4d-%2d-%2d_%2d-%2d-%2d %c%2d%2d", &when.tm_year, &when.tm_mon,
                    &when.tm_mday, &when.tm_hour, &when.tm_min, &when.tm_sec, &sign, &hours,
                    &minutes) == 9 &&
        (sign == '+' || sign == '-')) {
        when.tm_year -= 1900;
        when.tm_mon -= 1;
        const std::int64_t offset = (hours * 60 + minutes) * 60;
        return static_cast<std::int64_t>(::timegm(&when)) - (sign == '+' ? offset : -offset);
    }
    return static_cast<std::int64_t>(info.st_mtime);
}

// Only the recorder's own files go: regular files (no link) with the names
// it gives, the oldest by when their games began, never the one just
// written.
void Prune(const std::string& folder, const fs::path& kept, int keep) {
    std::error_code ec;
    std::vector<std::pair<std::int64_t, fs::path>> replays;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError) || entry.is_symlink(fileError)) continue;
        if (!IsRecorderName(entry.path().filename().string())) continue;
        if (entry.path() == kept) continue;
        if (const auto time = RecordedTime(entry.path())) replays.emplace_back(*time, entry.path());
    }
    keep = std::max(keep, 1);
    if (replays.size() < static_cast<std::size_t>(keep)) return;
    std::sort(replays.begin(), replays.end());
    const std::size_t excess = replays.size() - static_cast<std::size_t>(keep - 1);
    for (std::size_t i = 0; i < excess; ++i) fs::remove(replays[i].second, ec);
}

}  // namespace

std::string SaveReplay(const std::string& folder, const std::string& recordedAt,
                       const std::string& text, int keep, std::string* why) {
    const auto fail = [&](const std::string& reason) {
        if (why != nullptr) *why = reason;
        return std::string();
    };
    if (folder.empty()) return fail("there is no home folder to keep it in");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail("cannot make the folder " + folder + ": " + ec.message());
    fs::path path;
    bool written = false;
    for (int n = 1; n < 1000 && !written; ++n) {
        const std::string name = recordedAt + (n == 1 ? "" : "_" + std::to_string(n)) + ".replay";
        path = fs::path(folder) / name;
        if (fs::exists(path, ec)) continue;
        written = WriteNewFile(path, text);
        if (!written && !fs::exists(path, ec)) return fail("cannot write in " + folder + ": " + std::strerror(errno));
    }
    if (!written) return fail("every name for " + recordedAt + " in " + folder + " is taken");
    Prune(folder, path, keep);
    return path.string();
}

}  // namespace plimo::replay

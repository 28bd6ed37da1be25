#include "modKiller.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modKiller {

namespace {

std::string Trimmed(std::string_view text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto begin = std::find_if(text.begin(), text.end(), notSpace);
    auto end = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return begin < end ? std::string(begin, end) : std::string();
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Renames without ever replacing a file that has the new name.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse a replacement itself: a hard link can.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    return !Exists(to) && std::rename(from.c_str(), to.c_str()) == 0;
}

bool AskAll(const Ask& ask) {
    for (const char* question : kQuestions) {
        if (!ask(question)) return false;
    }
    return true;
}

}  // namespace

std::optional<bool> TextToBool(std::string_view text) {
    std::string value = Trimmed(text);
    std::string lower = value;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    if (value.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double number = std::strtod(value.c_str(), &end);
    if (errno == ERANGE || end != value.c_str() + value.size()) return std::nullopt;
    return number != 0.0;
}

int RenameBack(const std::string& folder) {
    std::string base = folder;
    if (base.empty() || base.back() != '/') base += '/';
    int renamed = 0;
    for (const UnlockFile& file : kUnlockFiles) {
        if (RenameNoReplace(base + file.shown, base + file.hidden)) ++renamed;
    }
    return renamed;
}

Outcome Main(const Ask& ask, SaveDataStore& store, const std::string& folder) {
    if (!AskAll(ask)) return Outcome::Declined;
    const auto stored = store.ReadSetting(kZeroGStageKey);
    const bool zeroGStage = stored ? TextToBool(*stored).value_or(false) : false;
    if (zeroGStage) RenameBack(folder);
    store.DeleteAll();
    return Outcome::Deleted;
}

}  // namespace modKiller

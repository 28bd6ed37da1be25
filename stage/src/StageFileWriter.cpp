#include "stage/ShiftJis.h"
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

constexpr const char* kLineEnd = "\r\n";

// A number written as a value: a space (a minus sign for a negative number),
// the digits, one trailing space.
std::string NumberAsValue(std::int64_t value) {
    if (value < 0) return "-" + std::to_string(-value) + " ";
    return " " + std::to_string(value) + " ";
}

// A text field written so that the readers give it back unchanged: texts with
// a comma or an edge space go between double quotes. Returns false with a
// reason when no form reads back the same.
bool TextField(const std::string& text, std::string& field, std::string& reason) {
    if (text.find_first_of("\r\n") != std::string::npos) {
        reason = PLIMO_TR("Stage", "改行を含んでいます");
        return false;
    }
    if (!text.empty() && text.front() == '"') {
        reason = PLIMO_TR("Stage", "二重引用符（\"）で始まっています");
        return false;
    }
    const bool needsQuotes = text.find(',') != std::string::npos ||
                             (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!needsQuotes) {
        field = text;
        return true;
    }
    if (text.find('"') != std::string::npos) {
        reason = PLIMO_TR("Stage", "カンマか前後の空白と、二重引用符（\"）を両方含んでいます");
        return false;
    }
    field = "\"" + text + "\"";
    return true;
}

// The file's bytes line by line: numbers and separators are ASCII, the same
// in Shift_JIS; each text is converted as it is added.
class StageFileComposer {
public:
    StageFileComposer(const std::string& path, StageFileError& error) : path_(path), error_(error) {}

    StageFileComposer(const StageFileComposer&) = delete;
    void Value(std::int64_t v) { Plain(NumberAsValue(v)); }
    void Plain(const std::string& asciiLine) { bytes_.append(asciiLine).append(kLineEnd); }
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

    bool Text(const std::string& text, const std::string& what) {
        std::string field, reason, sjis, bad;
        const std::string cannot = PLIMO_TR("Stage", "%1を保存できません: %2");
        if (!TextField(text, field, reason)) return Fail(TextArg(cannot, {what, reason}));
        if (!Utf8ToSjis(field, sjis, &bad)) {
            return Fail(TextArg(cannot, {what, SjisProblemText(bad)}));
        }
        bytes_.append(sjis).append(kLineEnd);
        return true;
    }

    bool Fail(const std::string& message) {
        error_ = StageFileError{path_, 0, message};
        return false;
    }

    const std::string& Bytes() const { return bytes_; }

private:
    const std::string& path_;
    StageFileError& error_;
    std::string bytes_;
};

bool CheckLimits(const EditorStageSet& set, const std::string& path, StageFileError& error) {
    auto fail = [&](const std::string& message) {
        error = StageFileError{path, 0, message};
        return false;
    };
    if (set.count < 1 || set.count > kMaxStages) {
        return fail(TextArg(PLIMO_TR("Stage", "%1 %2 が 1～30 の範囲外です"),
                            {PLIMO_TR("Stage", "ステージ数"), std::to_string(set.count)}));
    }
    for (int n = 1; n <= set.count; ++n) {
        const EditorStageInfo& s = set.stages[n];
        if (s.maxX < 0 || s.maxX >= kGridColumns || s.maxY < 0 || s.maxY >= kEditorGridRows) {
            return fail(TextArg(PLIMO_TR("Stage", "ステージ%1 が 40×40 マスより大きいです"), {std::to_string(n)}));
        }
        if (s.bananaCount < 0 || s.bananaCount > kBananaSlots) {
            return fail(TextArg(PLIMO_TR("Stage", "ステージ%1 のバナナの数が 0～5 の範囲外です"), {std::to_string(n)}));
        }
    }
    return true;
}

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

std::string EncodeRow(const EditorStageInfo& stage, int row) {
    std::string line(static_cast<std::size_t>(stage.maxX) + 1, ' ');
    line[0] = '0';
    for (int c = 0; c <= stage.maxX; ++c) {
        const std::int16_t tile = stage.cells.at(c, row);
        if (tile != 0) line[static_cast<std::size_t>(c)] = static_cast<char>('0' + tile);
    }
    const auto last = line.find_last_not_of(' ');
    line.erase(last + 1);
    return line;
}

bool WriteStageFile(const std::string& path, const EditorStageSet& set, std::int16_t lives,
                    StageFileError& error) {
    std::string bytes;
    if (!ComposeStageFile(path, set, lives, bytes, error)) return false;
    return ReplaceFile(path, bytes, error);
}

bool ComposeStageFile(const std::string& path, const EditorStageSet& set, std::int16_t lives,
                      std::string& bytes, StageFileError& error) {
    if (!CheckLimits(set, path, error)) return false;
    StageFileComposer file(path, error);
    file.Reserve(static_cast<std::size_t>(set.count) * 2000 + 64);
    file.Value(set.friction);
    if (!file.Text(set.bitmapPath, PLIMO_TR("Stage", "ビットマップのパス"))) return false;
    file.Plain(std::to_string(set.count) + "," + std::to_string(lives));
    file.Value(set.backColour);
    for (int n = 1; n <= set.count; ++n) {
        const EditorStageInfo& s = set.stages[n];
        const std::string which = TextArg(PLIMO_TR("Stage", "ステージ%1"), {std::to_string(n)});
        if (!file.Text(s.title, TextArg(PLIMO_TR("Stage", "%1 のタイトル"), {which}))) return false;
        file.Plain(std::to_string(s.maxX) + "," + std::to_string(s.maxY) + "," +
                   std::to_string(s.startX) + "," + std::to_string(s.startY));
        file.Value(s.bananaCount);
        for (int b = 1; b <= s.bananaCount; ++b) {
            file.Plain(std::to_string(s.banana(b).X) + "," + std::to_string(s.banana(b).Y));
        }
        for (int r = 0; r <= s.maxY; ++r) file.Plain(EncodeRow(s, r));
    }
    // "End" stands for ending 0, as a new document writes it.
    if (set.endingType == 0) file.Plain("End");
    else file.Value(set.endingType);
    bytes = file.Bytes();
    return true;
}

}  // namespace plimo

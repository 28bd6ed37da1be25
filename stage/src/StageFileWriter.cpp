#include "stage/ShiftJis.h"
#include "stage/StageFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
        reason = "改行を含んでいます";
        return false;
    }
    if (!text.empty() && text.front() == '"') {
        reason = "二重引用符（\"）で始まっています";
        return false;
    }
    const bool needsQuotes = text.find(',') != std::string::npos ||
                             (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!needsQuotes) {
        field = text;
        return true;
    }
    if (text.find('"') != std::string::npos) {
        reason = "カンマか前後の空白と、二重引用符（\"）を両方含んでいます";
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
        if (!TextField(text, field, reason)) return Fail(what + "を保存できません: " + reason);
        if (!Utf8ToSjis(field, sjis, &bad)) {
            return Fail(what + "を保存できません: " + SjisProblemText(bad));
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
        return fail("ステージ数 " + std::to_string(set.count) + " が 1～30 の範囲外です");
    }
    for (int n = 1; n <= set.count; ++n) {
        const EditorStageInfo& s = set.stages[n];
        if (s.maxX < 0 || s.maxX >= kGridColumns || s.maxY < 0 || s.maxY >= kEditorGridRows) {
            return fail("ステージ" + std::to_string(n) + " が 40×40 マスより大きいです");
        }
        if (s.bananaCount < 0 || s.bananaCount > kBananaSlots) {
            return fail("ステージ" + std::to_string(n) + " のバナナの数が 0～5 の範囲外です");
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

// Writes `bytes` to a temporary file beside the file that `path` names and
// renames it over; the old file's mode (and, where allowed, owner) is kept.
bool ReplaceFile(const std::string& path, const std::string& bytes, StageFileError& error) {
    namespace fs = std::filesystem;
    const fs::path target = SaveTarget(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = StageFileError{path, 0, std::string("ファイルを作れません: ") + std::strerror(errno)};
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
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(pattern.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        std::remove(pattern.c_str());
        error = StageFileError{path, 0, std::string("ファイルを書き込めません: ") + std::strerror(savedErrno)};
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
    if (!file.Text(set.bitmapPath, "ビットマップのパス")) return false;
    file.Plain(std::to_string(set.count) + "," + std::to_string(lives));
    file.Value(set.backColour);
    for (int n = 1; n <= set.count; ++n) {
        const EditorStageInfo& s = set.stages[n];
        if (!file.Text(s.title, "ステージ" + std::to_string(n) + " のタイトル")) return false;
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

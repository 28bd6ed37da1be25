/*
 * Composes the bytes of a stage file from an editor stage set without touching the file system.
 * ComposeStageFile first checks the set's limits with CheckLimits. It then feeds each line, in
 * file order, to a StageFileComposer, which appends it with a CR LF end and quotes and converts
 * each text line to Shift_JIS. The first refused text stops the compose and fills the caller's
 * error. EncodeRow turns one row of cells into the digit text that a row line holds.
 */
#include "stage/ShiftJis.h"
#include "stage/StageFile.h"

#include "common/Texts.h"

#include <cstring>

namespace plimo {
namespace {

// Every line, numbers and texts alike, ends with CR LF; the readers also take LF-only lines, as
// the reader tests show.
constexpr const char* kLineEnd = "\r\n";

// A number written as a value: a space (a minus sign for a negative number),
// the digits, one trailing space.
std::string NumberAsValue(std::int64_t value) {
    // For example -3 gives "-3 " and 20 gives " 20 ": the minus sign takes the place of the
    // leading space.
    if (value < 0) return "-" + std::to_string(-value) + " ";
    return " " + std::to_string(value) + " ";
}

// A text field written so that the readers give it back unchanged: texts with
// a comma or an edge space go between double quotes. Returns false with a
// reason when no form reads back the same.
bool TextField(const std::string& text, std::string& field, std::string& reason) {
    // A line break would split the text over two lines and shift every line after it.
    if (text.find_first_of("\r\n") != std::string::npos) {
        reason = PLIMO_TR("Stage", "改行を含んでいます");
        return false;
    }
    // A leading quote would be read as the start of a quoted field, so the text could not come
    // back as typed.
    if (!text.empty() && text.front() == '"') {
        reason = PLIMO_TR("Stage", "二重引用符（\"）で始まっています");
        return false;
    }
    // For example "a,b", " lead" and "trail " need quotes, while mid"quote has none of these and
    // is written bare, quote and all.
    const bool needsQuotes = text.find(',') != std::string::npos ||
                             (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!needsQuotes) {
        field = text;
        return true;
    }
    // The quoted form is not used for a text that holds a quote, so a text such as a,"b, which
    // both needs quotes and holds one, is refused.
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
    // Holds the path and the error by reference, so both must outlive the composer; copying is
    // deleted so that no second composer shares them.
    StageFileComposer(const std::string& path, StageFileError& error) : path_(path), error_(error) {}

    StageFileComposer(const StageFileComposer&) = delete;
    void Value(std::int64_t v) { Plain(NumberAsValue(v)); }
    void Plain(const std::string& asciiLine) { bytes_.append(asciiLine).append(kLineEnd); }
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

    // Quoting comes before the Shift_JIS conversion, so the added quote marks are plain ASCII
    // bytes. Either failure names `what` and the reason, and nothing is appended for a refused
    // text.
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

// Checks the whole set before a single byte is composed, so an out-of-range set never yields
// partial bytes. Stages are taken from slot 1 up to count.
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
        // maxX and maxY are the last column and row indexes, so they must stay below kGridColumns
        // and kEditorGridRows.
        if (s.maxX < 0 || s.maxX >= kGridColumns || s.maxY < 0 || s.maxY >= kEditorGridRows) {
            return fail(TextArg(PLIMO_TR("Stage", "ステージ%1 が 40×40 マスより大きいです"), {std::to_string(n)}));
        }
        if (s.bananaCount < 0 || s.bananaCount > kBananaSlots) {
            return fail(TextArg(PLIMO_TR("Stage", "ステージ%1 のバナナの数が 0～5 の範囲外です"), {std::to_string(n)}));
        }
    }
    return true;
}

}  // namespace

// Each cell is written as its digit and each empty cell as a space, except column 0, which is
// always written and shows '0' when empty; trailing spaces are then cut. For example, tiles
// 1,0,0,2,0,0,0,0 with maxX 7 give "1  2", and an all-empty row gives "0". Because column 0 is
// never a space, find_last_not_of always finds a character.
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

bool ComposeStageFile(const std::string& path, const EditorStageSet& set, std::int16_t lives,
                      std::string& bytes, StageFileError& error) {
    if (!CheckLimits(set, path, error)) return false;
    StageFileComposer file(path, error);
    // A capacity guess of about 2000 bytes per stage plus the header; a guess that is too small
    // only costs a reallocation.
    file.Reserve(static_cast<std::size_t>(set.count) * 2000 + 64);
    // Header lines in file order: friction, tile bitmap path, "count,lives", then background
    // colour.
    file.Value(set.friction);
    if (!file.Text(set.bitmapPath, PLIMO_TR("Stage", "ビットマップのパス"))) return false;
    file.Plain(std::to_string(set.count) + "," + std::to_string(lives));
    file.Value(set.backColour);
    // Each stage gives: its title, "maxX,maxY,startX,startY", the banana count, one "X,Y" line per
    // banana, then maxY+1 row lines.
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
    // `bytes` is assigned only on success, so a failed compose leaves the caller's buffer as it
    // was.
    bytes = file.Bytes();
    return true;
}

}  // namespace plimo

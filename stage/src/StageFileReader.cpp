/*
 * Reads a stage file's bytes, parses them in the field order of the game's or the editor's reader,
 * and copies the result into a game or editor stage set. StageFileParser walks the fields through
 * a FieldReader in a fixed order: header, then each stage's title, sizes, bananas and rows, then
 * the last line. Its range checks go through Problem, which fails a strict read and only lists the
 * value in a checking read. ParseStageBytes parses into a local StageFileContents and assigns it
 * to the caller only when the parse succeeds. The Apply functions then fill slots 1 to 30 from it.
 */
#include "FieldReader.h"
#include "stage/StageFile.h"

#include "common/RegularFile.h"
#include "common/Texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

std::string StageFileError::text() const {
    if (line > 0) return path + ":" + std::to_string(line) + ": " + message;
    return path + ": " + message;
}

namespace {

// Reads the fields of one stage file in the order of the game's or the
// editor's reader, checking what the stage set can hold.
class StageFileParser {
public:
    StageFileParser(const std::string& path, const std::string& bytes, StageReader reader,
                    ReadMode mode, StageFileContents& out, StageFileError& error)
        : path_(path), fields_(bytes), reader_(reader), mode_(mode), out_(out), error_(error) {}

    // A checking read that met a count outside its limits (stages, rows,
    // bananas) and then ran out of file: that count is the problem already
    // listed, and what was read so far is kept.
    bool StoppedAtAListedCount() const { return stoppedAtListedCount_; }

    // The header fields come in this fixed order: friction, bitmap path, stage count, lives,
    // background colour. The stage count is only checked after all five have been read.
    bool Parse() {
        std::int64_t v = 0;
        FieldReader::Field f;
        if (!Number16(PLIMO_TR("Stage", "摩擦力"), v, &out_.frictionLine)) return false;
        out_.friction = static_cast<std::int16_t>(v);
        if (!Text(PLIMO_TR("Stage", "ビットマップのパス"), f)) return false;
        out_.bitmapPath = f.text;
        out_.bitmapLine = f.line;
        if (!Number16(PLIMO_TR("Stage", "ステージ数"), v, &out_.countLine)) return false;
        out_.count = static_cast<std::int16_t>(v);
        if (!Number16(PLIMO_TR("Stage", "ライフ数"), v, &out_.livesLine)) return false;
        out_.lives = static_cast<std::int16_t>(v);
        if (!Number32(PLIMO_TR("Stage", "背景色"), v, &out_.backLine)) return false;
        out_.backColour = static_cast<std::int32_t>(v);

        // In a checking read an out-of-range count still drives the loop below. A count of 0 or
        // less reads no stages, and one above 30 reads every record, of which the Apply functions
        // keep 30. The flag lets a later end of file stop the read quietly.
        if (out_.count < 1 || out_.count > kMaxStages) {
            if (!Problem(out_.countLine, TextArg(PLIMO_TR("Stage", "%1 %2 が 1～30 の範囲外です"),
                                                 {PLIMO_TR("Stage", "ステージ数"), std::to_string(out_.count)})))
                return false;
            countsOutOfLimits_ = true;
        }
        for (int n = 1; n <= out_.count; ++n) {
            if (!ParseStage(n)) return false;
        }
        // The game's reader needs the last line to be there; the editor's reader does not.
        if (reader_ == StageReader::Game) return Ending();
        EditorEnding();
        return true;
    }

private:
    bool ParseStage(int n) {
        StageRecord stage;
        FieldReader::Field f;
        std::int64_t v = 0;
        const std::string which = TextArg(PLIMO_TR("Stage", "ステージ%1"), {std::to_string(n)});
        if (!Text(TextArg(PLIMO_TR("Stage", "%1 のタイトル"), {which}), f)) return false;
        stage.title = f.text;
        stage.titleLine = f.line;
        // The pointers let one loop read the four fields in file order: maxX, maxY, startX,
        // startY. sizeLine records the line of maxX only.
        std::int16_t* sizes[] = {&stage.maxX, &stage.maxY, &stage.startX, &stage.startY};
        const std::string names[] = {"maxX", "maxY", PLIMO_TR("Stage", "スタート位置 X"), PLIMO_TR("Stage", "スタート位置 Y")};
        for (int i = 0; i < 4; ++i) {
            int line = 0;
            if (!Number16(TextArg(PLIMO_TR("Stage", "%1 の %2"), {which, names[i]}), v, &line)) return false;
            *sizes[i] = static_cast<std::int16_t>(v);
            if (i == 0) stage.sizeLine = line;
        }
        for (int i = 0; i < 2; ++i) {
            // Only maxX and maxY are checked, against 0 to 39; start positions are not checked. In
            // a checking read a negative maxY reads no rows at all.
            if (*sizes[i] < 0 || *sizes[i] >= kMaxStageCells) {
                const std::string what = TextArg(PLIMO_TR("Stage", "%1 の %2"), {which, names[i]});
                if (!Problem(stage.sizeLine, TextArg(PLIMO_TR("Stage", "%1 %2 が 0～39 の範囲外です"),
                                                     {what, std::to_string(*sizes[i])})))
                    return false;
                countsOutOfLimits_ = true;
            }
        }
        const std::string bananaCount = TextArg(PLIMO_TR("Stage", "%1 のバナナの数"), {which});
        if (!Number16(bananaCount, v, &stage.bananaCountLine)) return false;
        stage.bananaCount = static_cast<std::int16_t>(v);
        // In a checking read a negative count reads no bananas. A count above 5 still reads every
        // pair, and ApplyHeaderAndStages keeps the first five.
        if (stage.bananaCount < 0 || stage.bananaCount > kBananaSlots) {
            if (!Problem(stage.bananaCountLine, TextArg(PLIMO_TR("Stage", "%1 %2 が 0～5 の範囲外です"),
                                                        {bananaCount, std::to_string(stage.bananaCount)})))
                return false;
            countsOutOfLimits_ = true;
        }
        for (int i = 1; i <= stage.bananaCount; ++i) {
            BananaSlot slot;
            int line = 0;
            const std::string banana = TextArg(PLIMO_TR("Stage", "%1 のバナナ%2"), {which, std::to_string(i)});
            // A banana's line is the line of its X field.
            if (!Number16(TextArg(PLIMO_TR("Stage", "%1 の %2"), {banana, "X"}), v, &line)) return false;
            slot.X = static_cast<std::int16_t>(v);
            if (!Number16(TextArg(PLIMO_TR("Stage", "%1 の %2"), {banana, "Y"}), v, nullptr)) return false;
            slot.Y = static_cast<std::int16_t>(v);
            stage.bananas.push_back(slot);
            stage.bananaLines.push_back(line);
        }
        // A stage has maxY + 1 row fields; for example, maxY 2 reads rows 0, 1 and 2.
        for (int r = 0; r <= stage.maxY; ++r) {
            if (!Text(TextArg(PLIMO_TR("Stage", "%1 の %2 行目"), {which, std::to_string(r)}), f)) return false;
            stage.rows.push_back(f.text);
            stage.rowLines.push_back(f.line);
        }
        out_.stages.push_back(std::move(stage));
        return true;
    }

    bool Ending() {
        FieldReader::Field f;
        if (!Take(PLIMO_TR("Stage", "最後の行（End またはエンディングの種類）"), f)) return false;
        out_.endingLine = f.line;
        out_.endingText = f.text;
        bool tooLarge = false;
        // Text that is not a number, such as "End", reads as type 0 with no problem. A number
        // beyond 16 bits is a problem; a checking read then keeps it wrapped, so 40000 becomes
        // -25536, or 0 when it is beyond 64 bits.
        const auto value = ParseNumber(f.text, &tooLarge);
        if (!value && !tooLarge) {
            out_.endingType = 0;  // "End", as the editor writes it, reads as 0
            return true;
        }
        if (tooLarge || !Fits16(*value)) {
            if (!Problem(f.line, TextArg(PLIMO_TR("Stage", "%1 %2 が %3を超えています"),
                                         {PLIMO_TR("Stage", "エンディングの種類"), Trimmed(f.text),
                                          PLIMO_TR("Stage", "16 ビットの範囲（-32768～32767）")})))
                return false;
        }
        out_.endingType = value ? static_cast<std::int16_t>(*value) : 0;
        return true;
    }

    // The editor keeps the ending type so that a save writes it back, but its
    // last line never keeps a file from opening: a line that is missing, not
    // a number, or out of range is taken as 0 ("End").
    void EditorEnding() {
        FieldReader::Field f;
        // When the line is missing or unreadable, endingType keeps its default of 0 and endingLine
        // stays 0.
        if (fields_.Next(f) != FieldReader::Status::Ok) return;
        out_.endingLine = f.line;
        out_.endingText = f.text;
        const auto value = ParseNumber(f.text);
        if (value && Fits16(*value)) out_.endingType = static_cast<std::int16_t>(*value);
    }

    bool Take(const std::string& what, FieldReader::Field& f) {
        switch (fields_.Next(f)) {
            case FieldReader::Status::Ok:
                return true;
            case FieldReader::Status::EndOfFile:
                // After a count outside its limits has been listed, running out of file returns
                // false without filling the error. Parse stops there, and ParseStageBytes keeps
                // the stages finished so far; the stage being read when the file ran out is
                // dropped.
                if (mode_ == ReadMode::Checking && countsOutOfLimits_) {
                    stoppedAtListedCount_ = true;
                    return false;
                }
                // The reported line is one past the file's last line, where the missing field
                // would have stood.
                return Fail(fields_.LineCount() + 1,
                            TextArg(PLIMO_TR("Stage", "ファイルが途中で終わっています（%1がありません）"), {what}));
            case FieldReader::Status::BadEncoding:
                // The cursor stays on the line that failed, so CurrentLine names it.
                return Fail(fields_.CurrentLine(), PLIMO_TR("Stage", "Shift_JIS の文字として読めない行です"));
        }
        return false;
    }

    bool Text(const std::string& what, FieldReader::Field& f) { return Take(what, f); }

    // A number field of a 16- or 32-bit value. A value past that range,
    // however many digits it has, is a problem; a field that is not a number
    // reads as 0.
    bool NumberField(const std::string& what, int bits, std::int64_t& value, int* line) {
        FieldReader::Field f;
        if (!Take(what, f)) return false;
        if (line) *line = f.line;
        bool tooLarge = false;
        const auto parsed = ParseNumber(f.text, &tooLarge);
        // These are the limits of the value's int16_t or int32_t target in the set.
        const std::int64_t lowest = bits == 16 ? std::numeric_limits<std::int16_t>::min()
                                               : std::numeric_limits<std::int32_t>::min();
        const std::int64_t highest = bits == 16 ? std::numeric_limits<std::int16_t>::max()
                                                : std::numeric_limits<std::int32_t>::max();
        // For example, a 16-bit field of "40000" is past 32767. A strict read fails here; a
        // checking read lists the value and goes on with -25536.
        if (tooLarge || (parsed && (*parsed < lowest || *parsed > highest))) {
            const std::string range = bits == 16 ? PLIMO_TR("Stage", "16 ビットの範囲（-32768～32767）")
                                                 : PLIMO_TR("Stage", "32 ビットの範囲");
            if (!Problem(f.line, TextArg(PLIMO_TR("Stage", "%1 %2 が %3を超えています"), {what, Trimmed(f.text), range})))
                return false;
            // A checking read goes on with the value the field would wrap to.
            value = !parsed ? 0
                    : bits == 16 ? static_cast<std::int16_t>(*parsed)
                                 : static_cast<std::int32_t>(*parsed);
            return true;
        }
        // Text that is not a number, an empty field included, reads as 0 in both modes; only a
        // checking read lists it.
        if (!parsed) {
            value = 0;  // a field that is not a number reads as 0
            if (mode_ == ReadMode::Checking) {
                out_.problems.push_back(
                    {f.line, TextArg(PLIMO_TR("Stage", "%1「%2」は数値ではないので 0 として読みます"), {what, f.text})});
            }
            return true;
        }
        value = *parsed;
        return true;
    }

    // Spaces are trimmed only for the messages; the field's text itself is left as it was read.
    static std::string Trimmed(const std::string& text) {
        const auto first = text.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    }

    static bool Fits16(std::int64_t v) {
        return v >= std::numeric_limits<std::int16_t>::min() &&
               v <= std::numeric_limits<std::int16_t>::max();
    }

    bool Number16(const std::string& what, std::int64_t& value, int* line) {
        return NumberField(what, 16, value, line);
    }

    bool Number32(const std::string& what, std::int64_t& value, int* line) {
        return NumberField(what, 32, value, line);
    }

    // A value the stage set cannot hold: an error when strict, a listed
    // problem when checking.
    bool Problem(int line, const std::string& message) {
        // A strict read stops at the first problem; a checking read keeps every problem in order
        // and carries on.
        if (mode_ == ReadMode::Strict) return Fail(line, message);
        out_.problems.push_back({line, message});
        return true;
    }

    bool Fail(int line, const std::string& message) {
        // The caller's error is written only when a read fails.
        error_ = StageFileError{path_, line, message};
        return false;
    }

    // The parser holds references to the caller's path, contents and error, so it must not outlive
    // them; ParseStageBytes builds it and drops it within one call.
    const std::string& path_;
    FieldReader fields_;
    StageReader reader_;
    ReadMode mode_;
    StageFileContents& out_;
    StageFileError& error_;
    // Set once any count has been listed as out of its limits; Take reads it when the file runs
    // out.
    bool countsOutOfLimits_ = false;
    bool stoppedAtListedCount_ = false;
};

// A full stage file (30 stages of 40 by 40 cells) is well under 100 KB; a
// file far larger is something else, read no further.
constexpr std::size_t kLargestStageFile = 16u << 20;

// What a path that is no regular file names, for the message.
std::string NotAFile(mode_t mode) {
    // The file type is tested in this order, and anything that matches none of these gets the
    // general message.
    if (S_ISDIR(mode)) return PLIMO_TR("Stage", "フォルダです（ステージファイルではありません）");
    if (S_ISFIFO(mode)) return PLIMO_TR("Stage", "名前付きパイプです（ステージファイルではありません）");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return PLIMO_TR("Stage", "デバイスです（ステージファイルではありません）");
    if (S_ISSOCK(mode)) return PLIMO_TR("Stage", "ソケットです（ステージファイルではありません）");
    return PLIMO_TR("Stage", "通常のファイルではありません");
}

}  // namespace

// Reads a regular file of at most kLargestStageFile bytes, by the one rule
// of every reader (common/RegularFile.h).
bool ReadStageFileBytes(const std::string& path, std::string& bytes, StageFileError& error) {
    // Each failure kind gets its own message. Open failures and any kind not named here fall to
    // the default, which uses the errno text.
    FileReadFailure failure;
    if (ReadRegularFile(path, kLargestStageFile, bytes, failure)) return true;
    using Kind = FileReadFailure::Kind;
    switch (failure.kind) {
        case Kind::NotRegular: error = StageFileError{path, 0, NotAFile(failure.mode)}; break;
        case Kind::TooLarge:
            error = StageFileError{path, 0, PLIMO_TR("Stage", "ステージファイルにしては大きすぎます（16 MB を超えています）")};
            break;
        case Kind::ReadError:
            error = StageFileError{path, 0, PLIMO_TR("Stage", "ファイルを読めません: ") + std::string(std::strerror(failure.error))};
            break;
        default:
            error = StageFileError{path, 0, PLIMO_TR("Stage", "ファイルを開けません: ") + std::string(std::strerror(failure.error))};
            break;
    }
    return false;
}

bool ParseStageFile(const std::string& path, StageReader reader, ReadMode mode,
                    StageFileContents& out, StageFileError& error) {
    std::string bytes;
    if (!ReadStageFileBytes(path, bytes, error)) return false;
    return ParseStageBytes(path, bytes, reader, mode, out, error);
}

bool ParseStageBytes(const std::string& path, const std::string& bytes, StageReader reader,
                     ReadMode mode, StageFileContents& out, StageFileError& error) {
    // The parser works on a local copy, so a failed parse leaves the caller's `out` as it was.
    StageFileContents contents;
    StageFileParser parser(path, bytes, reader, mode, contents, error);
    // A checking read that ran out of file after a listed count still counts as success, with its
    // contents partly read.
    if (!parser.Parse() && !parser.StoppedAtAListedCount()) return false;
    out = std::move(contents);
    return true;
}

namespace {

// The header values and each stage's own fields, shared by both readers.
template <int Rows>
void ApplyHeaderAndStages(const StageFileContents& contents, BasicStageSet<Rows>& set) {
    set.friction = contents.friction;
    set.bitmapPath = contents.bitmapPath;
    set.count = contents.count;
    set.lives = contents.lives;
    set.backColour = contents.backColour;
    set.endingType = contents.endingType;
    // Stage records past the thirtieth are not copied, and record i goes to slot i + 1, so slot 0
    // is never written here.
    for (std::size_t i = 0; i < contents.stages.size() && i < kMaxStages; ++i) {
        const StageRecord& record = contents.stages[i];
        BasicStageInfo<Rows>& stage = set.stages[i + 1];
        stage.title = record.title;
        stage.maxX = record.maxX;
        stage.maxY = record.maxY;
        stage.startX = record.startX;
        stage.startY = record.startY;
        stage.bananaCount = record.bananaCount;
        // Banana slots past the record's bananas keep what they held, and bananas past the fifth
        // are dropped.
        for (std::size_t b = 0; b < record.bananas.size() && b < kBananaSlots; ++b) {
            stage.bananas[b] = record.bananas[b];
        }
    }
}

}  // namespace

// The game keeps the row texts; DecodeRows turns them into cells later.
void ApplyToGame(const StageFileContents& contents, GameStageSet& set, StageRows& rows) {
    ApplyHeaderAndStages(contents, set);
    for (std::size_t i = 0; i < contents.stages.size() && i < kMaxStages; ++i) {
        const StageRecord& record = contents.stages[i];
        // Row texts past index 39 are dropped. A stage with fewer rows in the file keeps its old
        // texts in the higher indices.
        for (std::size_t r = 0; r < record.rows.size() && r < kMaxRowTexts; ++r) {
            rows[i + 1][r] = record.rows[r];
        }
    }
}

// The editor decodes each row at once into the cells of its columns.
void ApplyToEditor(const StageFileContents& contents, EditorStageSet& set) {
    ApplyHeaderAndStages(contents, set);
    for (std::size_t i = 0; i < contents.stages.size() && i < kMaxStages; ++i) {
        const StageRecord& record = contents.stages[i];
        EditorStageInfo& stage = set.stages[i + 1];
        for (std::size_t r = 0; r < record.rows.size() && r < kEditorGridRows; ++r) {
            // Only columns 0 to maxX are decoded, and cells to the right keep their old tiles. For
            // example, with maxX 3 the row "1 2" gives tiles 1, 0, 2 and 0, column 3 being past
            // the end of the text.
            for (int c = 0; c <= record.maxX && c < kGridColumns; ++c) {
                stage.cells.set(c, static_cast<int>(r), TileFromRowText(record.rows[r], c));
            }
        }
    }
}

bool ReadGameStageFile(const std::string& path, GameStageSet& set, StageRows& rows,
                       StageFileError& error) {
    StageFileContents contents;
    // The game reads in strict mode and applies only after a successful parse, so a failed read
    // leaves the set and the row texts untouched.
    if (!ParseStageFile(path, StageReader::Game, ReadMode::Strict, contents, error)) return false;
    ApplyToGame(contents, set, rows);
    return true;
}

bool ReadEditorStageFile(const std::string& path, EditorStageSet& set, StageFileError& error) {
    StageFileContents contents;
    // The editor also reads in strict mode; on failure nothing is applied, and on success only
    // what the file names is written over the set.
    if (!ParseStageFile(path, StageReader::Editor, ReadMode::Strict, contents, error)) return false;
    ApplyToEditor(contents, set);
    return true;
}

}  // namespace plimo

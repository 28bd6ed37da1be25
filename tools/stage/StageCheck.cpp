/*
 * Finds problems a player or stage author would meet in parsed stage-file contents and returns
 * them as line-numbered messages. A Checker holds the path and contents and collects reports in a
 * fixed order: the parser's own problems, then header values, then each stage. Each stage is
 * checked for title, size, banana count and positions, start cell and row texts. The list is then
 * stable-sorted by line, so reports on one line keep the order they were made in. The contents are
 * only read, never changed.
 */
#include "stage/StageCheck.h"

#include "common/Texts.h"

#include <algorithm>

namespace plimo {
namespace {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx); "アa" is 4 bytes but 2
// characters.
std::size_t CharacterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

// Formats a cell for messages, e.g. (3, -1).
std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

class Checker {
public:
    Checker(const std::string& path, const StageFileContents& c) : path_(path), c_(c) {}

    std::vector<StageReport> Run() {
        for (const auto& p : c_.problems) Report(p.line, p.message);
        CheckHeader();
        // Stages are numbered from 1 in messages, so stages[0] is reported as stage 1.
        for (std::size_t i = 0; i < c_.stages.size(); ++i) CheckStage(static_cast<int>(i) + 1, c_.stages[i]);
        std::stable_sort(reports_.begin(), reports_.end(),
                         [](const StageReport& a, const StageReport& b) { return a.line < b.line; });
        return reports_;
    }

private:
    void Report(int line, const std::string& message) { reports_.push_back({line, message}); }

    // The header ranges are the editor's: friction 0 to 20, lives 1 to 100. A bitmap is reported
    // only when a path is given and ResolveTileBitmapPath finds nothing for it beside the stage
    // file.
    void CheckHeader() {
        if (c_.friction < 0 || c_.friction > 20) {
            Report(c_.frictionLine, TextArg(PLIMO_TR("StageTool", "摩擦力 %1 がエディタの範囲 0～20 の外です"),
                                            {std::to_string(c_.friction)}));
        }
        if (!c_.bitmapPath.empty() && ResolveTileBitmapPath(path_, c_.bitmapPath).empty()) {
            Report(c_.bitmapLine,
                   TextArg(PLIMO_TR("StageTool",
                                    "ビットマップ「%1」が見つかりません（ゲームはそれまでのタイルのまま遊びます）"),
                           {c_.bitmapPath}));
        }
        if (c_.lives < 1 || c_.lives > 100) {
            Report(c_.livesLine, TextArg(PLIMO_TR("StageTool", "ライフ数 %1 がエディタの範囲 1～100 の外です"),
                                         {std::to_string(c_.lives)}));
        }
        // The ending type is checked only when the file has an ending line and its text is not
        // "End".
        if (c_.endingLine > 0 && c_.endingText != "End" &&
            (c_.endingType < 0 || c_.endingType > 2)) {
            Report(c_.endingLine,
                   TextArg(PLIMO_TR("StageTool", "エンディングの種類 %1 は 0, 1, 2 のどれでもありません"
                                                 "（オールクリアの後も最後のステージが続きます）"),
                           {std::to_string(c_.endingType)}));
        }
    }

    // Both bounds are inclusive: maxX is the last column, so maxX 15 gives 16 columns, 0 through
    // 15.
    static bool Inside(const StageRecord& s, int x, int y) {
        return x >= 0 && x <= s.maxX && y >= 0 && y <= s.maxY;
    }

    // A cell outside the rectangle, or on a row the file does not give, reads as 0.
    static int Tile(const StageRecord& s, int x, int y) {
        if (!Inside(s, x, y) || y >= static_cast<int>(s.rows.size())) return 0;
        return TileFromRowText(s.rows[static_cast<std::size_t>(y)], x);
    }

    void CheckStage(int n, const StageRecord& s) {
        const std::string stage = TextArg(PLIMO_TR("Stage", "ステージ%1"), {std::to_string(n)});
        if (CharacterCount(s.title) > 255) {
            Report(s.titleLine, TextArg(PLIMO_TR("StageTool", "%1 のタイトルが 255 文字より長いです"), {stage}));
        }
        // Sizes are counted as maxX + 1 and maxY + 1 cells, and only when both maxima fit below
        // kMaxStageCells; e.g. maxX 1 counts as 2 columns.
        const bool sizeInModel =
            s.maxX >= 0 && s.maxX < kMaxStageCells && s.maxY >= 0 && s.maxY < kMaxStageCells;
        if (sizeInModel && (s.maxX + 1 < kMinStageCells || s.maxY + 1 < kMinStageCells)) {
            Report(s.sizeLine, TextArg(PLIMO_TR("StageTool", "%1 がエディタの最小の大きさ 3×3 マスより小さいです"), {stage}));
        }
        // Only a count of exactly zero is reported here; positions are checked slot by slot below.
        if (s.bananaCount == 0) {
            Report(s.bananaCountLine, TextArg(PLIMO_TR("StageTool", "%1 にはバナナがないのでクリアできません"), {stage}));
        }
        CheckStart(stage, s);
        for (std::size_t i = 0; i < s.bananas.size(); ++i) {
            const BananaSlot& b = s.bananas[i];
            if (!Inside(s, b.X, b.Y)) {
                Report(s.bananaLines[i],
                       TextArg(PLIMO_TR("StageTool", "%1 のバナナ%2 %3 がステージの外にあるので取れません"),
                               {stage, std::to_string(i + 1), Cell(b.X, b.Y)}));
            }
        }
        CheckRows(stage, s);
    }

    void CheckStart(const std::string& stage, const StageRecord& s) {
        const int x = s.startX, y = s.startY;
        bool bananaThere = false;
        // True when any banana slot lies exactly on the start cell.
        for (const BananaSlot& b : s.bananas) bananaThere = bananaThere || (b.X == x && b.Y == y);
        const std::string where = TextArg(PLIMO_TR("StageTool", "%1 のスタート位置 %2"), {stage, Cell(x, y)});
        // The start may lie up to two rows below maxY and still count as inside; outside that, the
        // remaining start checks are skipped.
        if (x < 0 || x > s.maxX || y < 0 || y > s.maxY + 2) {
            Report(s.sizeLine, TextArg(PLIMO_TR("StageTool", "%1 がステージの外です"), {where}));
            return;
        }
        if (bananaThere) return;  // the banana is taken before any hazard test
        // Border, then hazard, then block: only the first that matches is reported, always on the
        // stage's size line.
        if (IsBorderCell(x, y, s.maxX, s.maxY)) {
            Report(s.sizeLine,
                   TextArg(PLIMO_TR("StageTool", "%1 がステージの端（ミスになる場所）にあります: 始まるとすぐミスです"),
                           {where}));
        } else if (IsHazardTile(Tile(s, x, y))) {
            Report(s.sizeLine, TextArg(PLIMO_TR("StageTool", "%1 がトゲの上です: 始まるとすぐミスです"), {where}));
        } else if (Tile(s, x, y) == 1) {
            Report(s.sizeLine, TextArg(PLIMO_TR("StageTool", "%1 がブロックの中です"), {where}));
        }
    }

    void CheckRows(const std::string& stage, const StageRecord& s) {
        for (std::size_t r = 0; r < s.rows.size(); ++r) {
            const std::string& text = s.rows[r];
            const std::string row = TextArg(PLIMO_TR("Stage", "%1 の %2 行目"), {stage, std::to_string(r)});
            // The length is in bytes, compared with maxX + 1 columns; e.g. maxX 4 allows 5 and
            // reports a 6-byte row.
            if (static_cast<int>(text.size()) > s.maxX + 1) {
                Report(s.rowLines[r],
                       TextArg(PLIMO_TR("StageTool", "%1 がステージの幅 %2 マスより長いです（はみ出た分は読みません）"),
                               {row, std::to_string(s.maxX + 1)}));
            }
            // Only the first character other than a digit or space is reported, with its byte
            // offset counted from 0.
            const auto odd = text.find_first_not_of("0123456789 ");
            if (odd != std::string::npos) {
                Report(s.rowLines[r],
                       TextArg(PLIMO_TR("StageTool",
                                        "%1 の %2 列目に数字でない文字があります（何もないマスとして読みます）"),
                               {row, std::to_string(odd)}));
            }
            // Tiles 3 to 9 are reported only when the header names no bitmap.
            if (c_.bitmapPath.empty() && text.find_first_of("3456789") != std::string::npos) {
                Report(s.rowLines[r],
                       TextArg(PLIMO_TR("StageTool", "%1 はタイル 3～9 を使っていますが、ビットマップが指定されていません"),
                               {row}));
            }
        }
    }

    // Held by reference, so a Checker must not outlive the path and contents it was given;
    // CheckStageContents uses one for a single call.
    const std::string& path_;
    const StageFileContents& c_;
    std::vector<StageReport> reports_;
};

}  // namespace

std::vector<StageReport> CheckStageContents(const std::string& path, const StageFileContents& contents) {
    return Checker(path, contents).Run();
}

}  // namespace plimo

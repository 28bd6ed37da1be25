/*
 * Builds and decodes stage sets. The game set keeps each stage's rows as text, and DecodeRows
 * turns that text into cells; the editor set is reset to a one-stage new document. Slot 0 of the
 * game set is filled by BuildDemoStage, and slots from 1 upward hold the numbered stages.
 */
#include "stage/StageSet.h"

namespace plimo {

// Returns the tile in the column-th character: a digit gives its value, while any other character,
// a column past the end or a negative column gives kTileOpen. UTF-8 continuation bytes (10xxxxxx)
// are skipped, so for "ｱ1ア2" column 1 gives 1 and column 0 gives kTileOpen.
std::int16_t TileFromRowText(const std::string& rowText, int column) {
    if (column < 0) return kTileOpen;
    // The text is UTF-8: a character of several bytes (kana, say) is still
    // one column, as it was one character of the file's own text.
    int current = -1;
    for (const char byte : rowText) {
        const bool startsCharacter = (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        if (!startsCharacter) continue;
        if (++current == column) {
            return (byte >= '0' && byte <= '9') ? static_cast<std::int16_t>(byte - '0') : kTileOpen;
        }
    }
    return kTileOpen;
}

void BuildSampleSet(GameStageSet& set, StageRows& rows) {
    set.count = 1;
    set.lives = 5;
    set.friction = 10;
    set.endingType = 0;
    GameStageInfo& stage = set.stages[1];
    stage.title = "サンプルステージ";
    stage.maxX = 15;
    stage.maxY = 8;
    stage.startX = 4;
    stage.startY = 6;
    stage.bananaCount = 3;
    stage.banana(1) = {1, 3};
    stage.banana(2) = {6, 1};
    stage.banana(3) = {11, 3};
    // Nine rows of 16 characters, matching maxY 8 and maxX 15. Only the row texts are filled here;
    // the cells stay untouched until DecodeRows runs.
    static const char* const kRows[] = {
        "2211111200000000", "2000000200000000", "1000111222200002",
        "2000000002222001", "2100000102222001", "2200000100000001",
        "2211000100011111", "2222111100010000", "0000000111110000",
    };
    for (int r = 0; r < 9; ++r) rows[1][r] = kRows[r];
}

void BuildDemoStage(GameStageSet& set, StageRows& rows) {
    GameStageInfo& stage = set.stages[0];
    stage.maxX = 13;
    stage.maxY = 9;
    // Ten rows of 14 characters, matching maxY 9 and maxX 13, decoded straight away into slot 0's
    // cells along with the slots up to count.
    for (int r = 0; r <= 3; ++r) rows[0][r] = "55555555555555";
    rows[0][4] = "11111111555555";
    rows[0][5] = "00000000555555";
    rows[0][6] = "11111111111111";
    for (int r = 7; r <= 9; ++r) rows[0][r] = "55555555555555";
    DecodeRows(set, rows);
    stage.startX = 5;
    stage.startY = 5;
    stage.bananaCount = 1;
    stage.banana(1).X = -1;  // outside the stage: never drawn, never taken
}

void ClearCells(GameStageSet& set) {
    for (int slot = 0; slot <= kMaxStages; ++slot) {
        for (int r = 0; r < kMaxRowTexts; ++r) {
            for (int c = 0; c < kGridColumns; ++c) set.stages[slot].cells.set(c, r, kTileOpen);
        }
    }
}

void DecodeRows(GameStageSet& set, const StageRows& rows) {
    // Count is clamped to kMaxStages, and slot 0 is decoded too. Columns and rows stop at both
    // maxX/maxY and the array bounds, and cells beyond them keep their old values.
    const int last = set.count < kMaxStages ? set.count : kMaxStages;
    for (int slot = 0; slot <= last; ++slot) {
        GameStageInfo& stage = set.stages[slot];
        for (int c = 0; c <= stage.maxX && c < kGridColumns; ++c) {
            for (int r = 0; r <= stage.maxY && r < kMaxRowTexts; ++r) {
                stage.cells.set(c, r, TileFromRowText(rows[slot][r], c));
            }
        }
    }
}

// Slot 0 is left as it is.
void ClearStages(EditorStageSet& set) {
    for (int slot = 1; slot <= kMaxStages; ++slot) set.stages[slot] = EditorStageInfo{};
}

void ApplyNewStageDefaults(EditorStageInfo& stage) {
    stage.maxX = 7;
    stage.maxY = 7;
    stage.startX = 1;
    stage.startY = 1;
    stage.bananaCount = 1;
    stage.banana(1) = {1, 1};
}

std::string NewStageTitle(int n) { return "ステージ" + std::to_string(n); }

// Only the stages, friction and count are set here. The single stage is 8 by 8 cells (maxX and
// maxY 7) with one banana at (1,1).
void NewDocumentData(EditorStageSet& set) {
    ClearStages(set);
    set.friction = 10;
    set.count = 1;
    set.stages[1].title = NewStageTitle(1);
    ApplyNewStageDefaults(set.stages[1]);
}

}  // namespace plimo

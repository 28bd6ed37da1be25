// The stage set: the header values and up to 30 stages of 32-pixel cells.
// Shared by the game (a 42-row grid plus the row texts) and the editor
// (a 40-row grid). Plain data, no toolkit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace plimo {

constexpr int kGridColumns = 40;
constexpr int kGameGridRows = 42;
constexpr int kEditorGridRows = 40;
constexpr int kStageSlots = 31;   // slots 0 to 30; 0 is the game's ending-demo stage
constexpr int kMaxStages = 30;
constexpr int kBananaSlots = 5;   // numbered 1 to 5
constexpr int kMaxRowTexts = 40;  // rows 0 to 39 of every stage slot
constexpr int kTileCount = 10;    // tiles 0 to 9
constexpr int kCellPixels = 32;

// Tile numbers.
constexpr std::int16_t kTileOpen = 0;
constexpr std::int16_t kTileBlock = 1;

// The limits of a stage set the editor makes: friction, lives per game,
// stage width and height in cells, bananas per stage. The reader accepts
// sizes of 1 to kMaxStageCells and banana counts of 0 to kBananaSlots.
constexpr int kMinFriction = 0, kMaxFriction = 20;
constexpr int kMinLives = 1, kMaxLives = 100;
constexpr int kMinStageCells = 3, kMaxStageCells = kGridColumns;
constexpr int kMinBananas = 1, kMaxBananas = kBananaSlots;

// Tiles 2 to 9 (and any larger number) are hazards.
constexpr bool IsHazardTile(int tile) { return tile >= 2; }

// The cells of a stage (last column maxX, last row maxY) where the character
// is lost whatever the tile: the first and last columns, the top row, and
// the second row below the stage (the last row and the one below it are
// harmless).
constexpr bool IsBorderCell(int column, int row, int maxX, int maxY) {
    return column == 0 || column == maxX || row == 0 || row == maxY + 2;
}

// Whether the character is lost on cell (column, row) holding `tile`.
constexpr bool IsDeadlyCell(int tile, int column, int row, int maxX, int maxY) {
    return IsHazardTile(tile) || IsBorderCell(column, row, maxX, maxY);
}

struct BananaSlot {
    std::int16_t X = 0;  // cell column
    std::int16_t Y = 0;  // cell row
};

// Tile of every cell, 40 cells per row; cell (c, r) at index r * 40 + c.
template <int Rows>
struct CellGrid {
    static constexpr int kRows = Rows;
    std::array<std::int16_t, kGridColumns * Rows> cells{};

    static constexpr bool contains(int column, int row) {
        return column >= 0 && column < kGridColumns && row >= 0 && row < Rows;
    }
    // A cell outside the grid reads as open space.
    std::int16_t at(int column, int row) const {
        return contains(column, row) ? cells[row * kGridColumns + column] : kTileOpen;
    }
    // Writes outside the grid are dropped.
    void set(int column, int row, std::int16_t tile) {
        if (contains(column, row)) cells[row * kGridColumns + column] = tile;
    }
    void clear() { cells.fill(kTileOpen); }
};

template <int Rows>
struct BasicStageInfo {
    std::string title;  // UTF-8 in memory
    std::int16_t startX = 0;
    std::int16_t startY = 0;
    std::int16_t maxX = 0;
    std::int16_t maxY = 0;
    CellGrid<Rows> cells;
    std::int16_t bananaCount = 0;
    std::array<BananaSlot, kBananaSlots> bananas{};  // slot i at index i - 1

    BananaSlot& banana(int slot) { return bananas[slot - 1]; }
    const BananaSlot& banana(int slot) const { return bananas[slot - 1]; }
};

template <int Rows>
struct BasicStageSet {
    std::int16_t friction = 10;
    std::string bitmapPath;       // tile-bitmap path as written in the file
    std::int16_t count = 0;       // stages 1 to count are in use
    std::int16_t lives = 5;
    std::int32_t backColour = 0;  // red in the low byte
    std::int16_t endingType = 0;  // game only: 0 message, 1 demo, 2 free mode
    std::array<BasicStageInfo<Rows>, kStageSlots> stages{};
};

using GameStageInfo = BasicStageInfo<kGameGridRows>;
using EditorStageInfo = BasicStageInfo<kEditorGridRows>;
using GameStageSet = BasicStageSet<kGameGridRows>;
using EditorStageSet = BasicStageSet<kEditorGridRows>;

// The game keeps each row's text as read; character k describes column k.
using StageRows = std::array<std::array<std::string, kMaxRowTexts>, kStageSlots>;

// The tile a row text (UTF-8) gives for a column, counting characters, not
// bytes: a digit gives its value, anything else (or a column past the end of
// the text) gives open space.
std::int16_t TileFromRowText(const std::string& rowText, int column);

// --- The game's built-in stages ---------------------------------------------

// The one-stage sample set. Leaves the background colour and tile bitmap alone.
void BuildSampleSet(GameStageSet& set, StageRows& rows);
// Fills slot 0 with the ending-demo stage, decodes every stage again and sets
// the start and the single banana.
void BuildDemoStage(GameStageSet& set, StageRows& rows);
// Sets every cell of columns 0-39, rows 0-39 of slots 0-30 to open space.
void ClearCells(GameStageSet& set);
// Decodes the row texts of slots 0 to count into cells.
void DecodeRows(GameStageSet& set, const StageRows& rows);

// --- The editor's document ---------------------------------------------------

// Resets stage slots 1 to 30 to empty records.
void ClearStages(EditorStageSet& set);
// Size, start and banana of a freshly added stage.
void ApplyNewStageDefaults(EditorStageInfo& stage);
// The title of a stage added as number n: "ステージ" then n.
std::string NewStageTitle(int n);
// The data part of the new-document command: ClearStages, friction 10,
// one stage titled "ステージ1" with the defaults. Lives, background colour and
// the tile bitmap stay as they were.
void NewDocumentData(EditorStageSet& set);

}  // namespace plimo

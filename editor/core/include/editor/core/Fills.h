// Changes of many cells at once: the rectangle and the flood fill. No toolkit.
#pragma once

#include "editor/core/StageEdits.h"
#include "stage/StageSet.h"

#include <cstdint>
#include <vector>

namespace plimo::mod1 {

// One cell's change: what it held and what it holds now.
struct CellChange {
    int column = 0;
    int row = 0;
    std::int16_t before = 0;
    std::int16_t after = 0;
    friend bool operator==(const CellChange&, const CellChange&) = default;
};

// The cells between two corners, both included.
struct CellRange {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const CellRange&, const CellRange&) = default;
};
CellRange RangeBetween(const Cell& a, const Cell& b);

// A cell moved into the shown part of a stage (columns 0 to maxX, rows 0 to
// maxY, within the 40 by 40 grid).
Cell ClampToStage(const EditorStageInfo& stage, const Cell& cell);

// The cells of the line from `from` to `to`, both included, in order
// (Bresenham's line over cells: one cell for each step along the longer
// axis).
std::vector<Cell> CellsOnLine(const Cell& from, const Cell& to);

// Stores `tile` in every shown cell of the range; returns the cells that
// changed, row by row.
std::vector<CellChange> FillRectangle(EditorStageInfo& stage, const CellRange& range, int tile);

// Stores `tile` in the cell `from` and in every shown cell joined to it
// through left, right, up and down neighbours that held the same tile as
// `from`. Returns the cells that changed; none when `from` lies outside the
// shown stage or already holds `tile`.
std::vector<CellChange> FloodFill(EditorStageInfo& stage, const Cell& from, int tile);

}  // namespace plimo::mod1

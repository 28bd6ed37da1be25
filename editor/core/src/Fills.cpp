/*
 * Works out edits of many cells on an EditorStageInfo. Each fill writes through Put, which skips
 * cells that already hold the tile and records each real write as a CellChange, so the caller gets
 * the list a CellsCommand needs. Only shown cells, as ShownColumns and ShownRows count them, are
 * touched.
 */
#include "editor/core/Fills.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace plimo::mod1 {

CellRange RangeBetween(const Cell& a, const Cell& b) {
    return {std::min(a.column, b.column), std::min(a.row, b.row), std::max(a.column, b.column),
            std::max(a.row, b.row)};
}

Cell ClampToStage(const EditorStageInfo& stage, const Cell& cell) {
    return {std::clamp(cell.column, 0, ShownColumns(stage) - 1),
            std::clamp(cell.row, 0, ShownRows(stage) - 1)};
}

namespace {
bool Shown(const EditorStageInfo& stage, int column, int row) {
    return column >= 0 && row >= 0 && column < ShownColumns(stage) && row < ShownRows(stage);
}

// Stores the tile when it differs, and notes the change.
void Put(EditorStageInfo& stage, int column, int row, int tile, std::vector<CellChange>& changes) {
    const std::int16_t before = stage.cells.at(column, row);
    if (before == tile) return;
    stage.cells.set(column, row, static_cast<std::int16_t>(tile));
    changes.push_back({column, row, before, static_cast<std::int16_t>(tile)});
}
}  // namespace

std::vector<Cell> CellsOnLine(const Cell& from, const Cell& to) {
    // Bresenham's line with dy kept negative. Example (0,0) to (3,1): error starts at 2 and the
    // loop gives (0,0), (1,0), (2,1), (3,1).
    const int dx = std::abs(to.column - from.column), dy = -std::abs(to.row - from.row);
    const int sx = from.column < to.column ? 1 : -1, sy = from.row < to.row ? 1 : -1;
    std::vector<Cell> cells;
    Cell cell = from;
    for (int error = dx + dy;;) {
        cells.push_back(cell);
        if (cell == to) break;
        const int twice = 2 * error;
        if (twice >= dy) error += dy, cell.column += sx;
        if (twice <= dx) error += dx, cell.row += sy;
    }
    return cells;
}

std::vector<CellChange> FillRectangle(EditorStageInfo& stage, const CellRange& range, int tile) {
    std::vector<CellChange> changes;
    // The range is clipped to the shown cells; a range lying wholly outside them yields no change.
    for (int row = std::max(range.top, 0); row <= std::min(range.bottom, ShownRows(stage) - 1); ++row) {
        for (int column = std::max(range.left, 0); column <= std::min(range.right, ShownColumns(stage) - 1);
             ++column) {
            Put(stage, column, row, tile, changes);
        }
    }
    return changes;
}

std::vector<CellChange> FloodFill(EditorStageInfo& stage, const Cell& from, int tile) {
    std::vector<CellChange> changes;
    if (!Shown(stage, from.column, from.row)) return changes;
    const std::int16_t target = stage.cells.at(from.column, from.row);
    // Without this check a fill with the cell's own tile would never end, because painted cells
    // would still match target and be pushed again.
    if (target == tile) return changes;
    // Every cell is stored before its neighbours are looked at, so no cell
    // is taken twice.
    std::vector<Cell> pending{from};
    Put(stage, from.column, from.row, tile, changes);
    while (!pending.empty()) {
        const Cell cell = pending.back();
        pending.pop_back();
        const std::array<Cell, 4> neighbours{Cell{cell.column - 1, cell.row}, Cell{cell.column + 1, cell.row},
                                             Cell{cell.column, cell.row - 1}, Cell{cell.column, cell.row + 1}};
        for (const Cell& next : neighbours) {
            // A neighbour holding target differs from tile, so Put records it. Once written it no
            // longer matches target and is not pushed a second time.
            if (!Shown(stage, next.column, next.row) || stage.cells.at(next.column, next.row) != target) continue;
            Put(stage, next.column, next.row, tile, changes);
            pending.push_back(next);
        }
    }
    return changes;
}

}  // namespace plimo::mod1

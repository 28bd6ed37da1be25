/*
 * Converts picture pixels to grid cells and uses them to edit a stage: painting a tile, placing a
 * banana or the start marker, and finding the marker under a point. Pixels are floored by
 * kCellPixels, so points left of or above the picture become negative cells that cells.contains()
 * rejects. Shown column, row and banana counts are clamped to the grid limits, and ScrollRange
 * says whether a bar is needed.
 */
#include "editor/core/StageEdits.h"

#include "common/Texts.h"

#include <algorithm>

namespace plimo::mod1 {

namespace {
// Division rounding down, so that points left of or above the picture fall
// in cells outside it.
int FloorDiv(int value, int divisor) {
    // With a divisor of 32, -1 gives -((1 + 31) / 32) = -1, so column -1, where plain division
    // would give column 0.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}
}  // namespace

Cell CellAt(int x, int y) { return {FloorDiv(x, kCellPixels), FloorDiv(y, kCellPixels)}; }

bool PaintCell(EditorStageInfo& stage, int x, int y, int tile) {
    const Cell cell = CellAt(x, y);
    if (!stage.cells.contains(cell.column, cell.row)) return false;
    // Returns false when the cell already holds the tile, so callers can tell a real change from a
    // repeat.
    if (stage.cells.at(cell.column, cell.row) == tile) return false;
    stage.cells.set(cell.column, cell.row, static_cast<std::int16_t>(tile));
    return true;
}

void PlaceBanana(EditorStageInfo& stage, int markerIndex, int x, int y) {
    // markerIndex counts from 0 while banana() counts from 1; a bad index or a point off the grid
    // leaves the stage unchanged.
    if (markerIndex < 0 || markerIndex >= kBananaSlots) return;
    const Cell cell = CellAt(x, y);
    if (!stage.cells.contains(cell.column, cell.row)) return;
    stage.banana(markerIndex + 1) = {static_cast<std::int16_t>(cell.column),
                                     static_cast<std::int16_t>(cell.row)};
}

bool PlaceStart(EditorStageInfo& stage, int x, int y, int pictureWidth) {
    // Refuses column 0, row 0 and the last column: with a 256-pixel-wide picture of 32-pixel
    // cells, x = 227 is at least 224 and is refused.
    if (x < kCellPixels || y < kCellPixels || x >= pictureWidth - kCellPixels) return false;
    const Cell cell = CellAt(x, y);
    stage.startX = static_cast<std::int16_t>(cell.column);
    stage.startY = static_cast<std::int16_t>(cell.row);
    return true;
}

std::string StartPositionText(int startX, int startY) {
    return TextArg(PLIMO_TR("EditorCore", "スタート位置 %1 , %2"), {std::to_string(startX), std::to_string(startY)});
}

ScrollRangeResult ScrollRange(int pictureExtent, int clientExtent, int barThickness) {
    const int visible = clientExtent - barThickness;
    // Example: picture 300, client 280 and bar 17 give visible 263, so a bar with range 37.
    if (pictureExtent > visible) return {true, pictureExtent - visible};
    return {false, 0};
}

// maxX is the last column index, so + 1 is the count; a negative maxX still shows one column.
int ShownColumns(const EditorStageInfo& stage) { return std::clamp(stage.maxX + 1, 1, kGridColumns); }
int ShownRows(const EditorStageInfo& stage) { return std::clamp(stage.maxY + 1, 1, kEditorGridRows); }
int ShownBananas(const EditorStageInfo& stage) {
    return std::clamp<int>(stage.bananaCount, 0, kBananaSlots);
}

}  // namespace plimo::mod1

namespace plimo::mod1 {

Cell MarkerCell(const EditorStageInfo& stage, const Marker& marker) {
    if (marker.kind == Marker::Kind::Banana && marker.index >= 0 && marker.index < kBananaSlots) {
        const BananaSlot& slot = stage.banana(marker.index + 1);
        return {slot.X, slot.Y};
    }
    return {stage.startX, stage.startY};
}

std::optional<Marker> MarkerAt(const EditorStageInfo& stage, int x, int y) {
    const auto covers = [&](const Cell& cell) {
        return x >= cell.column * kCellPixels && x < (cell.column + 1) * kCellPixels &&
               y >= cell.row * kCellPixels && y < (cell.row + 1) * kCellPixels;
    };
    // Bananas are tried from the last shown one down, then the start, so where markers share a
    // cell the highest-numbered banana is found.
    for (int i = ShownBananas(stage) - 1; i >= 0; --i) {
        const Marker banana{Marker::Kind::Banana, i};
        if (covers(MarkerCell(stage, banana))) return banana;
    }
    const Marker start{Marker::Kind::Start, 0};
    if (covers(MarkerCell(stage, start))) return start;
    return std::nullopt;
}

}  // namespace plimo::mod1

// The map window's edits of a stage and its scroll arithmetic. No toolkit.
#pragma once

#include "stage/StageSet.h"

#include <optional>
#include <string>

namespace plimo::mod1 {

// The cell of a point of the stage picture (pixels from its top-left corner).
struct Cell {
    int column = 0;
    int row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};
Cell CellAt(int x, int y);

// Stores `tile` in the cell of (x, y). False when the cell already held it
// (or lies outside the 40 by 40 grid).
bool PaintCell(EditorStageInfo& stage, int x, int y, int tile);

// Banana slot markerIndex + 1 := the cell of (x, y).
void PlaceBanana(EditorStageInfo& stage, int markerIndex, int x, int y);

// Moves the start to the cell of (x, y) when x >= 32, y >= 32 and
// x < pictureWidth - 32; otherwise changes nothing and returns false.
bool PlaceStart(EditorStageInfo& stage, int x, int y, int pictureWidth);

// "スタート位置 X , Y".
std::string StartPositionText(int startX, int startY);

struct ScrollRangeResult {
    bool enabled = false;
    int maximum = 0;  // meaningful only when enabled
    friend bool operator==(const ScrollRangeResult&, const ScrollRangeResult&) = default;
};
// The range of a scroll bar that shows `pictureExtent` pixels in a client
// area of `clientExtent` pixels, less the other bar's `barThickness`.
ScrollRangeResult ScrollRange(int pictureExtent, int clientExtent, int barThickness);

// A marker: the start marker ("ぷりも") or banana marker `index` (0-4,
// "バナナ"), on the map or as a tool-box handle; Other for anything else.
struct Marker {
    enum class Kind { Start, Banana, Other } kind = Kind::Other;
    int index = 0;
    friend bool operator==(const Marker&, const Marker&) = default;
};
// The map's topmost shown marker at (x, y) of the stage picture: the banana
// markers lie above the start marker, higher numbers above lower ones.
std::optional<Marker> MarkerAt(const EditorStageInfo& stage, int x, int y);
// A marker's cell on the map.
Cell MarkerCell(const EditorStageInfo& stage, const Marker& marker);

// The columns and rows of a stage that are drawn: maxX + 1 and maxY + 1,
// kept within the 40 by 40 grid for stages from hand-made files.
int ShownColumns(const EditorStageInfo& stage);
int ShownRows(const EditorStageInfo& stage);
// The banana markers that are shown: the banana count kept within 0 to 5.
int ShownBananas(const EditorStageInfo& stage);

}  // namespace plimo::mod1

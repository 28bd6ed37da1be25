// Drawing the current stage, painting strokes and marker drops.
#include "editor/core/Editor.h"

namespace plimo::mod1 {

void Editor::RedrawStage() {
    ui_.DrawStage();
    const EditorStageInfo& stage = doc_.current();
    ui_.ShowStartPosition(StartPositionText(stage.startX, stage.startY));
}

int Editor::PictureWidth() const { return ShownColumns(doc_.current()) * kCellPixels; }
int Editor::PictureHeight() const { return ShownRows(doc_.current()) * kCellPixels; }

// Left paints the selected tile from the preview, any other button tile 0.
void Editor::PaintAt(int x, int y, bool left) {
    if (x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) return;
    if (!PaintCell(doc_.current(), x, y, left ? doc_.selectedTile : kTileOpen)) return;
    const Cell cell = CellAt(x, y);
    ui_.DrawCell(cell.column, cell.row, left ? TileSource::Preview : TileSource::OpenSpace);
}

void Editor::PressOnStage(int x, int y, MouseButton button) {
    PaintAt(x, y, button == MouseButton::Left);
    doc_.dirty = true;  // also when the cell already held the tile
    painting_ = true;
}

void Editor::MoveOnStage(int x, int y, HeldButtons held) {
    if (!painting_) return;
    if (!(x > 0 && x < PictureWidth() && y > 0 && y < PictureHeight())) return;
    PaintAt(x, y, held.onlyLeft());
}

void Editor::ReleaseOnStage() { painting_ = false; }

void Editor::DropOnStage(const Marker& marker, int x, int y) {
    EditorStageInfo& stage = doc_.current();
    if (const auto target = MarkerAt(stage, x, y)) {
        const Cell cell = MarkerCell(stage, *target);
        x = cell.column * kCellPixels;
        y = cell.row * kCellPixels;
    }
    switch (marker.kind) {
        case Marker::Kind::Banana:
            PlaceBanana(stage, marker.index, x, y);
            ui_.PlaceMarkers();
            doc_.dirty = true;
            break;
        case Marker::Kind::Start:
            if (!PlaceStart(stage, x, y, PictureWidth())) {
                ui_.ShowMessage("そこはダメです。", MessageIcon::None);
                return;
            }
            ui_.PlaceMarkers();
            ui_.ShowStartPosition(StartPositionText(stage.startX, stage.startY));
            doc_.dirty = true;
            break;
        case Marker::Kind::Other:
            break;
    }
}

}  // namespace plimo::mod1

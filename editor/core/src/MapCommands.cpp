// Drawing the current stage, painting strokes, fills and marker drops.
#include "editor/core/Editor.h"

namespace plimo::mod1 {

void Editor::RedrawStage() {
    ui_.DrawStage();
    const EditorStageInfo& stage = doc_.current();
    ui_.ShowStartPosition(StartPositionText(stage.startX, stage.startY));
}

int Editor::PictureWidth() const { return ShownColumns(doc_.current()) * kCellPixels; }
int Editor::PictureHeight() const { return ShownRows(doc_.current()) * kCellPixels; }

namespace {
const char* StrokeName(bool left) { return left ? PLIMO_TEXT("EditorCore", "ペイント") : PLIMO_TEXT("EditorCore", "消去"); }
}  // namespace

// Left paints the selected tile from the preview, any other button tile 0.
std::optional<CellChange> Editor::PaintChange(int x, int y, bool left) const {
    if (x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) return std::nullopt;
    const Cell cell = CellAt(x, y);
    const int tile = left ? doc_.selectedTile : kTileOpen;
    EditorStageInfo painted = doc_.current();
    if (!PaintCell(painted, x, y, tile)) return std::nullopt;
    return CellChange{cell.column, cell.row, doc_.current().cells.at(cell.column, cell.row),
                      static_cast<std::int16_t>(tile)};
}

// A stroke's cells merge into its step while that is the last one and not
// the state last saved; otherwise the stroke goes on in a step of its own.
// A quick drag moves the mouse more than a cell between two positions: the
// cells between are painted too.
void Editor::PaintStroke(int x, int y, bool first) {
    const Cell to = CellAt(x, y);
    // The cells strictly between the last position's cell and this one.
    std::vector<Cell> between;
    if (!first && strokeCell_) {
        between = CellsOnLine(*strokeCell_, to);
        between.erase(between.begin());
        if (!between.empty()) between.pop_back();
    }
    const bool inside = x >= 0 && y >= 0 && x < PictureWidth() && y < PictureHeight();
    strokeCell_ = inside ? std::optional<Cell>(to) : std::nullopt;
    std::vector<CellChange> changes;
    for (const Cell& cell : between)
        if (const auto change = PaintChange(cell.column * kCellPixels, cell.row * kCellPixels, strokeLeft_))
            changes.push_back(*change);
    if (const auto change = PaintChange(x, y, strokeLeft_)) changes.push_back(*change);
    if (changes.empty() && !first) return;
    if (first) EndMerging();
    // Cells taken into the stroke's step leave Dirty and the Edit menu as
    // they are.
    if (!doc_.history.Push(doc_,
                           std::make_unique<CellsCommand>(StrokeName(strokeLeft_), doc_.currentStage, changes,
                                                          CellsCommand::Kind::Stroke),
                           true))
        ShowHistory();
    for (const CellChange& change : changes)
        ui_.DrawCell(change.column, change.row, strokeLeft_ ? TileSource::Preview : TileSource::OpenSpace);
}

void Editor::PushCells(const char* name, std::vector<CellChange> changes, bool left) {
    // A fill that changes no cell is no step.
    if (changes.empty()) return;
    Push(std::make_unique<CellsCommand>(name, doc_.currentStage, changes));
    for (const CellChange& change : changes) {
        ui_.DrawCell(change.column, change.row, left ? TileSource::Preview : TileSource::OpenSpace);
    }
}

void Editor::PressOnStage(int x, int y, MouseButton button, PressKind kind) {
    const bool left = button == MouseButton::Left;
    const int tile = left ? doc_.selectedTile : kTileOpen;
    painting_ = false;
    rectangleFrom_.reset();
    switch (kind) {
        case PressKind::Paint: {
            strokeLeft_ = left;
            // The press is a step even when the cell already held the tile.
            PaintStroke(x, y, true);
            painting_ = true;
            break;
        }
        case PressKind::Rectangle:
            if (x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) return;
            rectangleFrom_ = CellAt(x, y);
            rectangleTo_ = *rectangleFrom_;
            rectangleLeft_ = left;
            break;
        case PressKind::Flood: {
            EditorStageInfo filled = doc_.current();
            PushCells(PLIMO_TEXT("EditorCore", "塗りつぶし"), FloodFill(filled, CellAt(x, y), tile), left);
            break;
        }
    }
}

void Editor::MoveOnStage(int x, int y, HeldButtons held) {
    if (rectangleFrom_) {
        rectangleTo_ = ClampToStage(doc_.current(), CellAt(x, y));
        return;
    }
    if (!painting_) return;
    if (!(x > 0 && x < PictureWidth() && y > 0 && y < PictureHeight())) {
        strokeCell_.reset();
        return;
    }
    strokeLeft_ = held.onlyLeft();
    PaintStroke(x, y, false);
}

void Editor::ReleaseOnStage() {
    if (painting_) EndMerging();
    painting_ = false;
    if (!rectangleFrom_) return;
    const CellRange range = RangeBetween(*rectangleFrom_, rectangleTo_);
    rectangleFrom_.reset();
    const bool left = rectangleLeft_;
    EditorStageInfo filled = doc_.current();
    PushCells(left ? PLIMO_TEXT("EditorCore", "矩形塗りつぶし") : PLIMO_TEXT("EditorCore", "矩形消去"),
              FillRectangle(filled, range, left ? doc_.selectedTile : kTileOpen), left);
}

void Editor::ReleaseOnStage(int x, int y) {
    if (rectangleFrom_) rectangleTo_ = ClampToStage(doc_.current(), CellAt(x, y));
    ReleaseOnStage();
}

std::optional<CellRange> Editor::PendingRectangle() const {
    if (!rectangleFrom_) return std::nullopt;
    return RangeBetween(*rectangleFrom_, rectangleTo_);
}

void Editor::DropOnStage(const Marker& marker, int x, int y) {
    const EditorStageInfo& stage = doc_.current();
    if (const auto target = MarkerAt(stage, x, y)) {
        const Cell cell = MarkerCell(stage, *target);
        x = cell.column * kCellPixels;
        y = cell.row * kCellPixels;
    }
    // Where the marker would go, found on a copy of the stage.
    EditorStageInfo moved = stage;
    switch (marker.kind) {
        case Marker::Kind::Banana:
            PlaceBanana(moved, marker.index, x, y);
            break;
        case Marker::Kind::Start:
            if (!PlaceStart(moved, x, y, PictureWidth())) {
                ui_.ShowMessage(PLIMO_TR("EditorCore", "そこはダメです。"), MessageIcon::None);
                return;
            }
            break;
        case Marker::Kind::Other:
            return;
    }
    // A marker dropped on its own cell is a step as well.
    Push(std::make_unique<MarkerCommand>(doc_.currentStage, marker, MarkerCell(stage, marker),
                                         MarkerCell(moved, marker)));
    ui_.PlaceMarkers();
    if (marker.kind == Marker::Kind::Start)
        ui_.ShowStartPosition(StartPositionText(doc_.current().startX, doc_.current().startY));
}

}  // namespace plimo::mod1

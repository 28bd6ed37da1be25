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
const char* StrokeName(bool left) { return left ? "ペイント" : "消去"; }
}  // namespace

// Left paints the selected tile from the preview, any other button tile 0.
std::optional<CellChange> Editor::PaintAt(int x, int y, bool left) {
    if (x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) return std::nullopt;
    const Cell cell = CellAt(x, y);
    const std::int16_t before = doc_.current().cells.at(cell.column, cell.row);
    const int tile = left ? doc_.selectedTile : kTileOpen;
    if (!PaintCell(doc_.current(), x, y, tile)) return std::nullopt;
    ui_.DrawCell(cell.column, cell.row, left ? TileSource::Preview : TileSource::OpenSpace);
    return CellChange{cell.column, cell.row, before, static_cast<std::int16_t>(tile)};
}

// A stroke's cells go into its step while that is the last one and not the
// state last saved; otherwise the stroke goes on in a step of its own.
void Editor::AddToStroke(const CellChange& change) {
    if (stroke_ != nullptr && doc_.history.Top() == stroke_ && !doc_.history.IsClean()) {
        stroke_->Add(change);
        return;
    }
    auto stroke = std::make_unique<CellsCommand>(StrokeName(strokeLeft_), doc_.currentStage,
                                                 std::vector<CellChange>{change});
    CellsCommand* open = stroke.get();
    Record(std::move(stroke));
    stroke_ = open;
}

void Editor::RecordCells(const char* name, std::vector<CellChange> changes, bool left) {
    // A fill that changes no cell is no step.
    if (changes.empty()) return;
    for (const CellChange& change : changes) {
        ui_.DrawCell(change.column, change.row, left ? TileSource::Preview : TileSource::OpenSpace);
    }
    Record(std::make_unique<CellsCommand>(name, doc_.currentStage, std::move(changes)));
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
            auto stroke = std::make_unique<CellsCommand>(StrokeName(left), doc_.currentStage);
            if (const auto change = PaintAt(x, y, left)) stroke->Add(*change);
            CellsCommand* open = stroke.get();
            Record(std::move(stroke));
            stroke_ = open;
            painting_ = true;
            break;
        }
        case PressKind::Rectangle:
            if (x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) return;
            rectangleFrom_ = CellAt(x, y);
            rectangleTo_ = *rectangleFrom_;
            rectangleLeft_ = left;
            break;
        case PressKind::Flood:
            RecordCells("塗りつぶし", FloodFill(doc_.current(), CellAt(x, y), tile), left);
            break;
    }
}

void Editor::MoveOnStage(int x, int y, HeldButtons held) {
    if (rectangleFrom_) {
        rectangleTo_ = ClampToStage(doc_.current(), CellAt(x, y));
        return;
    }
    if (!painting_) return;
    if (!(x > 0 && x < PictureWidth() && y > 0 && y < PictureHeight())) return;
    strokeLeft_ = held.onlyLeft();
    if (const auto change = PaintAt(x, y, strokeLeft_)) AddToStroke(*change);
}

void Editor::ReleaseOnStage() {
    painting_ = false;
    stroke_ = nullptr;
    if (!rectangleFrom_) return;
    const CellRange range = RangeBetween(*rectangleFrom_, rectangleTo_);
    rectangleFrom_.reset();
    const bool left = rectangleLeft_;
    RecordCells(left ? "矩形塗りつぶし" : "矩形消去",
                FillRectangle(doc_.current(), range, left ? doc_.selectedTile : kTileOpen), left);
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
    EditorStageInfo& stage = doc_.current();
    if (const auto target = MarkerAt(stage, x, y)) {
        const Cell cell = MarkerCell(stage, *target);
        x = cell.column * kCellPixels;
        y = cell.row * kCellPixels;
    }
    const Cell before = MarkerCell(stage, marker);
    switch (marker.kind) {
        case Marker::Kind::Banana:
            PlaceBanana(stage, marker.index, x, y);
            ui_.PlaceMarkers();
            break;
        case Marker::Kind::Start:
            if (!PlaceStart(stage, x, y, PictureWidth())) {
                ui_.ShowMessage("そこはダメです。", MessageIcon::None);
                return;
            }
            ui_.PlaceMarkers();
            ui_.ShowStartPosition(StartPositionText(stage.startX, stage.startY));
            break;
        case Marker::Kind::Other:
            return;
    }
    // A marker dropped on its own cell is a step as well.
    Record(std::make_unique<MarkerCommand>(doc_.currentStage, marker, before, MarkerCell(stage, marker)));
}

}  // namespace plimo::mod1

/*
 * Keeps the stage as an unzoomed picture of cells, which tiles are copied into one at a time, and
 * shows it scaled to the zoom percent. paintEvent draws the picture, then the grid, the markers,
 * the solve marks and the pending rectangle on top. Mouse events convert widget positions to
 * picture pixels through PicturePoint before handing them to the Editor. Drops that carry a marker
 * go to Editor::DropOnStage.
 */
#include "editor/windows/MapCanvas.h"

#include "editor/core/Editor.h"
#include "editor/core/MapZoom.h"
#include "editor/windows/MarkerDrag.h"
#include "ui/Artwork.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace plimo::editor {

MapCanvas::MapCanvas(mod1::Editor& editor, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      startPicture_(CharacterPixmap(Sprite::Standing)),
      bananaPicture_(CharacterPixmap(Sprite::Food)) {
    setObjectName(QStringLiteral("Stage"));
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The picture starts at 8 by 8 cells.
    ResizePicture(8 * kCellPixels, 8 * kCellPixels);
}

void MapCanvas::ResizePicture(int width, int height) {
    // The picture is reallocated only when its size changes, so a zoom change keeps the painted
    // cells; a new size starts black.
    if (picture_.size() != QSize(width, height)) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
        picture_.fill(Qt::black);
    }
    // The widget is the picture's size scaled by the zoom.
    resize(mod1::ZoomedLength(width, zoom_), mod1::ZoomedLength(height, zoom_));
}

void MapCanvas::SetZoom(int percent) {
    zoom_ = percent;
    ResizePicture(picture_.width(), picture_.height());
    update();
}

// floor keeps a fraction such as -0.5 at -1 instead of truncating it to 0.
QPoint MapCanvas::PicturePoint(const QPointF& shown) const {
    return {mod1::PicturePixel(static_cast<int>(std::floor(shown.x())), zoom_),
            mod1::PicturePixel(static_cast<int>(std::floor(shown.y())), zoom_)};
}

void MapCanvas::SetGridShown(bool shown) {
    if (shown == gridShown_) return;
    gridShown_ = shown;
    update();
}

void MapCanvas::CopyToCell(int column, int row, const QImage& tile) {
    QPainter painter(&picture_);
    // Source mode replaces the cell's pixels instead of blending the tile over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(CellCorner({column, row}), tile);
}

void MapCanvas::PaintCell(int column, int row, const QImage& tile) {
    CopyToCell(column, row, tile);
    // Only the cell's widget rectangle is repainted.
    update(CellRect({column, row}));
}

void MapCanvas::MoveStartMarker(const mod1::Cell& cell) {
    if (cell == start_) return;
    // Both the old and the new cell are repainted so the marker leaves no trace.
    update(CellRect(start_));
    start_ = cell;
    update(CellRect(start_));
}

void MapCanvas::MoveBananaMarker(int index, const mod1::Cell& cell) {
    mod1::Cell& banana = bananas_.at(index);
    if (cell == banana) return;
    update(CellRect(banana));
    banana = cell;
    update(CellRect(banana));
}

void MapCanvas::SetBananaMarkersShown(int count) {
    if (count == bananasShown_) return;
    bananasShown_ = count;
    update();
}

QPoint MapCanvas::CellCorner(const mod1::Cell& cell) {
    return {cell.column * kCellPixels, cell.row * kCellPixels};
}

QRect MapCanvas::CellRect(const mod1::Cell& cell) const {
    // Widget coordinates with a zoomed side, unlike CellCorner, which works in picture pixels
    // under the painter's scale.
    const int side = mod1::ZoomedLength(kCellPixels, zoom_);
    return QRect(cell.column * side, cell.row * side, side, side);
}

void MapCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    if (zoom_ == mod1::kNormalZoom) {
        // At normal zoom the exposed area is a one-to-one copy.
        painter.drawImage(exposed, picture_, exposed);
    } else {
        // The picture's pixels under the exposed part, drawn scaled; smooth
        // when made smaller, square pixels when made larger.
        painter.setClipRect(exposed);
        const double scale = zoom_ / 100.0;
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < mod1::kNormalZoom);
        const QPoint from = PicturePoint(exposed.topLeft());
        // bottomRight is inclusive and the conversion rounds down, so 1 is added before and after
        // it so the source covers every partly shown pixel.
        const QPoint to = PicturePoint(exposed.bottomRight() + QPoint(1, 1)) + QPoint(1, 1);
        const QRect source = QRect(from, to).intersected(picture_.rect());
        painter.drawImage(source.topLeft(), picture_, source);
    }
    painter.resetTransform();
    if (gridShown_) PaintGrid(painter);
    // Markers and solve marks are drawn in picture pixels under the scale, hence CellCorner.
    const double scale = zoom_ / 100.0;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < mod1::kNormalZoom);
    painter.drawPixmap(CellCorner(start_), startPicture_);
    // Only the first bananasShown_ bananas are drawn.
    for (int i = 0; i < bananasShown_; ++i) painter.drawPixmap(CellCorner(bananas_[i]), bananaPicture_);
    PaintSolveMarks(painter);
    painter.resetTransform();
    // The pending rectangle is drawn after the reset because CellRect is already in widget
    // coordinates.
    PaintPendingRectangle(painter);
}

void MapCanvas::PaintSolveMarks(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A polyline needs at least two points, so a one-point route is not drawn.
    if (route_.size() > 1) {
        painter.setPen(QPen(QColor(255, 64, 0, 220), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(route_.data(), static_cast<int>(route_.size()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 64, 0, 220));
        for (const QPoint& p : route_) painter.drawEllipse(p, 2, 2);
    }
    if (routeCharacter_) {
        // The character's body is 28 x 32 pixels around its centre.
        painter.setOpacity(0.85);
        painter.drawPixmap(routeCharacter_->x() - 16, routeCharacter_->y() - 16, startPicture_);
        painter.setOpacity(1);
        painter.setPen(QPen(QColor(255, 64, 0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(routeCharacter_->x() - 14, routeCharacter_->y() - 15, 28, 32);
    }
    painter.setPen(QPen(QColor(220, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Each unreachable cell gets a circle inset by 2 pixels and a cross inset by 6.
    for (const mod1::Cell& cell : unreachable_) {
        const QRect r(CellCorner(cell), QSize(kCellPixels, kCellPixels));
        painter.drawEllipse(r.adjusted(2, 2, -2, -2));
        painter.drawLine(r.topLeft() + QPoint(6, 6), r.bottomRight() - QPoint(6, 6));
        painter.drawLine(r.topRight() + QPoint(-6, 6), r.bottomLeft() + QPoint(6, -6));
    }
    painter.restore();
}

void MapCanvas::ShowRoute(std::vector<QPoint> path) {
    route_ = std::move(path);
    update();
}

void MapCanvas::ShowRouteCharacter(std::optional<QPoint> centre) {
    routeCharacter_ = centre;
    update();
}

void MapCanvas::ShowUnreachable(std::vector<mod1::Cell> cells) {
    unreachable_ = std::move(cells);
    update();
}

void MapCanvas::ClearSolveMarks() {
    route_.clear();
    routeCharacter_.reset();
    unreachable_.clear();
    update();
}

void MapCanvas::PaintGrid(QPainter& painter) const {
    const int side = mod1::ZoomedLength(kCellPixels, zoom_);
    painter.setPen(QColor(128, 128, 128, 160));
    // Lines at each zoomed cell side, stopping short of the widget's edges.
    for (int x = side; x < width(); x += side) painter.drawLine(x, 0, x, height() - 1);
    for (int y = side; y < height(); y += side) painter.drawLine(0, y, width() - 1, y);
}

void MapCanvas::PaintPendingRectangle(QPainter& painter) const {
    const auto range = editor_.PendingRectangle();
    if (!range) return;
    // The union of the two corner cells' rectangles, whichever way the drag went.
    const QRect area = CellRect({range->left, range->top}).united(CellRect({range->right, range->bottom}));
    painter.setBrush(Qt::NoBrush);
    // A white line under a black dashed one stays visible over any tile.
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRect(area.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
    painter.drawRect(area.adjusted(1, 1, -1, -1));
}

namespace {
// Any button other than the left and middle counts as the right button.
mod1::MouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return mod1::MouseButton::Left;
        case Qt::MiddleButton: return mod1::MouseButton::Middle;
        default: return mod1::MouseButton::Right;
    }
}
}  // namespace

void MapCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint point = PicturePoint(event->position());
    const Qt::KeyboardModifiers keys = event->modifiers();
    // Shift and Ctrl fill, also over a marker.
    if (keys.testFlag(Qt::ShiftModifier)) {
        editor_.PressOnStage(point.x(), point.y(), ButtonOf(event->button()), mod1::PressKind::Rectangle);
        // The press may start a pending rectangle, so it is repainted now.
        update();
        return;
    }
    if (keys.testFlag(Qt::ControlModifier)) {
        editor_.PressOnStage(point.x(), point.y(), ButtonOf(event->button()), mod1::PressKind::Flood);
        return;
    }
    // The modifiers are checked first, so Shift and Ctrl fill even when the press lands on a
    // marker.
    if (const auto marker = mod1::MarkerAt(editor_.document().current(), point.x(), point.y())) {
        // A press on a marker never paints; the left button drags it.
        if (event->button() == Qt::LeftButton) {
            DragMarker(this, *marker,
                       marker->kind == mod1::Marker::Kind::Start ? startPicture_ : bananaPicture_);
        }
        return;
    }
    editor_.PressOnStage(point.x(), point.y(), ButtonOf(event->button()));
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = PicturePoint(event->position());
    const Qt::MouseButtons held = event->buttons();
    const auto before = editor_.PendingRectangle();
    editor_.MoveOnStage(point.x(), point.y(),
                        {held.testFlag(Qt::LeftButton), held.testFlag(Qt::RightButton),
                         held.testFlag(Qt::MiddleButton)});
    // Repaints only when the pending rectangle changed.
    if (editor_.PendingRectangle() != before) update();
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = PicturePoint(event->position());
    // Read before ReleaseOnStage, so a rectangle that was pending gets a repaint.
    const bool rectangle = editor_.PendingRectangle().has_value();
    editor_.ReleaseOnStage(point.x(), point.y());
    if (rectangle) update();
}

void MapCanvas::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying a marker are accepted.
    if (MarkerFromMimeData(event->mimeData())) event->acceptProposedAction();
}

void MapCanvas::dragMoveEvent(QDragMoveEvent* event) {
    if (MarkerFromMimeData(event->mimeData())) event->acceptProposedAction();
}

void MapCanvas::dropEvent(QDropEvent* event) {
    if (DropMimeData(event->mimeData(), event->position().toPoint())) event->acceptProposedAction();
}

// Returns false for data without a marker; a marker is dropped at the picture pixel under the
// point.
bool MapCanvas::DropMimeData(const QMimeData* data, const QPoint& point) {
    const auto marker = MarkerFromMimeData(data);
    if (!marker) return false;
    const QPoint at = PicturePoint(point);
    editor_.DropOnStage(*marker, at.x(), at.y());
    return true;
}

}  // namespace plimo::editor

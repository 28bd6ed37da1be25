/*
 * Shows a persistent picture of the stage one to one in widget pixels, with the start marker and
 * the shown banana markers drawn over it at their cells' corners. Tiles are copied into picture_
 * cell by cell, and a marker move repaints only the cell it leaves and the cell it enters.
 * Presses, moves and releases go to the editor, except a press on a marker, which starts a marker
 * drag. A marker dropped here is handed to the editor together with its point.
 */
#include "editor/windows/StageView.h"

#include "editor/core/Editor.h"
#include "editor/windows/MarkerDrag.h"
#include "ui/Artwork.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace plimo::editor {

StageView::StageView(mod1::Editor& editor, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      startPicture_(CharacterPixmap(Picture::Standing)),
      bananaPicture_(CharacterPixmap(Picture::Food)) {
    setObjectName(QStringLiteral("Stage"));
    setAcceptDrops(true);
    // paintEvent fills the whole requested rectangle from picture_, and the widget always takes
    // the picture's size, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ResizePicture(8 * kCellPixels, 8 * kCellPixels);
}

void StageView::ResizePicture(int width, int height) {
    // A picture of the same size is kept as it is; only a new size starts over in black.
    if (picture_.size() != QSize(width, height)) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
        picture_.fill(Qt::black);
    }
    resize(width, height);
}

void StageView::CopyToCell(int column, int row, const QImage& tile) {
    QPainter painter(&picture_);
    // Source mode makes the tile's pixels replace the cell's pixels rather than blend over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(CellCorner({column, row}), tile);
}

void StageView::PaintCell(int column, int row, const QImage& tile) {
    CopyToCell(column, row, tile);
    update(CellRect({column, row}));
}

void StageView::MoveStartMarker(const mod1::Cell& cell) {
    if (cell == start_) return;
    // Both squares are repainted: the old one so the picture shows again, the new one so the
    // marker is drawn.
    update(CellRect(start_));
    start_ = cell;
    update(CellRect(start_));
}

void StageView::MoveBananaMarker(int index, const mod1::Cell& cell) {
    // at() throws std::out_of_range for an index outside the array.
    mod1::Cell& banana = bananas_.at(index);
    if (cell == banana) return;
    update(CellRect(banana));
    banana = cell;
    update(CellRect(banana));
}

void StageView::SetBananaMarkersShown(int count) {
    if (count == bananasShown_) return;
    bananasShown_ = count;
    // The whole widget is repainted, since the markers that appear or vanish may lie anywhere.
    update();
}

QPoint StageView::CellCorner(const mod1::Cell& cell) {
    return {cell.column * kCellPixels, cell.row * kCellPixels};
}

QRect StageView::CellRect(const mod1::Cell& cell) const {
    return QRect(CellCorner(cell), QSize(kCellPixels, kCellPixels));
}

void StageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Widget and picture pixels match one to one, so the same rectangle serves as source and
    // target. The markers are drawn afterwards, bananas last, so a banana covers the start marker
    // on the same cell.
    painter.drawImage(event->rect(), picture_, event->rect());
    painter.drawPixmap(CellCorner(start_), startPicture_);
    for (int i = 0; i < bananasShown_; ++i) painter.drawPixmap(CellCorner(bananas_[i]), bananaPicture_);
}

namespace {
mod1::MouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return mod1::MouseButton::Left;
        case Qt::MiddleButton: return mod1::MouseButton::Middle;
        // Any other button, such as an extra side button, counts as the right one.
        default: return mod1::MouseButton::Right;
    }
}
}  // namespace

void StageView::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (const auto marker = mod1::MarkerAt(editor_.document().current(), point.x(), point.y())) {
        // A press on a marker never paints; the left button drags it.
        if (event->button() == Qt::LeftButton) {
            // The drag runs to its end before this returns; a drop back onto this widget arrives
            // through dropEvent.
            DragMarker(this, *marker,
                       marker->kind == mod1::Marker::Kind::Start ? startPicture_ : bananaPicture_);
        }
        return;
    }
    editor_.PressOnStage(point.x(), point.y(), ButtonOf(event->button()));
}

void StageView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const Qt::MouseButtons held = event->buttons();
    editor_.MoveOnStage(point.x(), point.y(),
                        {held.testFlag(Qt::LeftButton), held.testFlag(Qt::RightButton),
                         held.testFlag(Qt::MiddleButton)});
}

void StageView::mouseReleaseEvent(QMouseEvent*) { editor_.ReleaseOnStage(); }

void StageView::dragEnterEvent(QDragEnterEvent* event) {
    // Both entering and moving must accept, or Qt does not deliver the drop. A marker entry with
    // an unknown tag is accepted too.
    if (MarkerFromMimeData(event->mimeData())) event->acceptProposedAction();
}

void StageView::dragMoveEvent(QDragMoveEvent* event) {
    if (MarkerFromMimeData(event->mimeData())) event->acceptProposedAction();
}

void StageView::dropEvent(QDropEvent* event) {
    if (DropMimeData(event->mimeData(), event->position().toPoint())) event->acceptProposedAction();
}

// This is public so a drop can be made without a real drag. It returns true for any marker entry,
// whatever its kind.
bool StageView::DropMimeData(const QMimeData* data, const QPoint& point) {
    const auto marker = MarkerFromMimeData(data);
    if (!marker) return false;
    editor_.DropOnStage(*marker, point.x(), point.y());
    return true;
}

}  // namespace plimo::editor

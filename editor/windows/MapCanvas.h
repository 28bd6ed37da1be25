// The map's stage picture: a persistent image of the stage drawn tile by
// tile, with the start marker and the banana markers above it, shown at a
// zoom. Presses paint and erase (Shift: a rectangle, Ctrl: a flood fill),
// presses on a marker drag it, and markers dropped here are placed.
#pragma once

#include "editor/core/StageEdits.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QPainter;

class QMimeData;

namespace plimo::mod1 {
class Editor;
}

namespace plimo::editor {

class MapCanvas : public QWidget {
    Q_OBJECT
public:
    MapCanvas(mod1::Editor& editor, QWidget* parent);

    // A new blank picture of the given size in pixels; the widget takes
    // that size at the zoom.
    void ResizePicture(int width, int height);
    // The zoom in percent; the widget's size follows.
    void SetZoom(int percent);
    int zoom() const { return zoom_; }
    // The point of the picture under a point of the widget.
    QPoint PicturePoint(const QPointF& shown) const;
    // Lines between the cells.
    void SetGridShown(bool shown);
    bool gridShown() const { return gridShown_; }
    // Copies a 32 x 32 picture to the top-left corner of a cell (no refresh).
    void CopyToCell(int column, int row, const QImage& tile);
    // Refreshes the picture on screen.
    void Refresh() { update(); }
    // Copies a 32 x 32 picture to a cell and refreshes only that cell.
    void PaintCell(int column, int row, const QImage& tile);

    // The markers as shown: the start marker and banana markers 0-4.
    void MoveStartMarker(const mod1::Cell& cell);
    void MoveBananaMarker(int index, const mod1::Cell& cell);
    void SetBananaMarkersShown(int count);
    QPoint startMarkerPos() const { return CellCorner(start_); }
    QPoint bananaMarkerPos(int index) const { return CellCorner(bananas_.at(index)); }
    bool bananaMarkerShown(int index) const { return index < bananasShown_; }

    const QImage& picture() const { return picture_; }

    // What a solve of the stage found, drawn over it: the route of the
    // character's centre (stage pixels, a point per tick), the character
    // where a play of the route has got to, and the bananas no route
    // reaches, crossed out. ClearSolveMarks takes them all away.
    void ShowRoute(std::vector<QPoint> path);
    void ShowRouteCharacter(std::optional<QPoint> centre);
    void ShowUnreachable(std::vector<mod1::Cell> cells);
    void ClearSolveMarks();
    const std::vector<QPoint>& route() const { return route_; }
    std::optional<QPoint> routeCharacter() const { return routeCharacter_; }
    const std::vector<mod1::Cell>& unreachable() const { return unreachable_; }

    // A drop at a point of the widget: true when it carried a marker.
    bool DropMimeData(const QMimeData* data, const QPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static QPoint CellCorner(const mod1::Cell& cell);
    // A cell's square in widget pixels.
    QRect CellRect(const mod1::Cell& cell) const;
    void PaintGrid(QPainter& painter) const;
    void PaintPendingRectangle(QPainter& painter) const;
    void PaintSolveMarks(QPainter& painter) const;

    mod1::Editor& editor_;
    QImage picture_;
    QPixmap startPicture_, bananaPicture_;
    mod1::Cell start_;
    std::array<mod1::Cell, 5> bananas_{};
    int bananasShown_ = 0;
    int zoom_ = 100;
    bool gridShown_ = false;
    std::vector<QPoint> route_;
    std::optional<QPoint> routeCharacter_;
    std::vector<mod1::Cell> unreachable_;
};

}  // namespace plimo::editor

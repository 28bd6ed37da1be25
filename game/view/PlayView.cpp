/*
 * Holds the play field as state and paints it centred in the widget at a whole zoom: a stage image
 * built from tiles, a character pixmap, five banana slots, an optional ghost and corner text.
 * Positions are in stage pixels. InView clips a rectangle to the stage and adds the stage offset,
 * and ToView scales that by the zoom and adds the play area's top-left. Each setter compares with
 * the current state and, on a change, repaints only the old and new rectangles. paintEvent
 * reverses the mapping, turning the dirty view rectangle back into play-area pixels before
 * drawing.
 */
#include "game/view/PlayView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace plimo {

namespace {

// The ghost is drawn at 40% opacity, between the bananas and the character.
constexpr double kGhostOpacity = 0.4;
constexpr int kCornerMargin = 2;  // play-area pixels from its corner
constexpr int kCornerPad = 3;

// Small enough for the smallest play area, drawn at the view's zoom.
QFont CornerFont() {
    QFont font;
    font.setPixelSize(10);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

PlayView::PlayView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlayView"));
    // Everything is painted here, every pixel of the event's area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // A zero-sized image is null, so paintEvent draws only the background until SizeStage gives it
    // a size.
    stage_ = QImage(0, 0, QImage::Format_RGB32);
}

void PlayView::SetStageVisible(bool visible) {
    if (visible == stageVisible_) return;
    stageVisible_ = visible;
    UpdateArea(StageRect());
}

void PlayView::SizeStage(int width, int height) {
    const QRect before = StageRect();
    // Negative sizes become 0. The old contents are dropped, not resized, and the union of the old
    // and new rectangles is repainted so a shrunken stage leaves no stale pixels.
    stage_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    stage_.fill(Qt::black);
    if (stageVisible_) UpdateArea(before.united(StageRect()));
}

void PlayView::MoveStage(int x, int y) {
    if (stagePos_ == QPoint(x, y)) return;
    const QRect before = StageRect();
    stagePos_ = QPoint(x, y);
    if (stageVisible_) UpdateArea(before.united(StageRect()));
}

void PlayView::SetTilePicture(const QImage& picture) {
    // Converting to RGB32 lets CopyTile read each scan line as QRgb values, 4 bytes apiece.
    tiles_ = picture.convertToFormat(QImage::Format_RGB32);
}

bool PlayView::LoadTilePicture(const QString& path) {
    QImage picture;
    if (!picture.load(path) || picture.isNull()) return false;
    SetTilePicture(picture);
    return true;
}

void PlayView::CopyTile(int tile, int x, int y) {
    // A block copy, clipped to both pictures, row by row.
    const QRect source(tile * kTile, 0, kTile, kTile);
    const QRect target(x, y, kTile, kTile);
    const QRect into = target.intersected(stage_.rect());
    if (into.isEmpty()) return;
    const int bytesPerPixel = 4;
    for (int row = into.top(); row <= into.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(stage_.scanLine(row));
        // The row part is blackened first, so columns or rows the tile picture does not reach end
        // up black.
        std::fill(line + into.left(), line + into.right() + 1, qRgb(0, 0, 0));
        const int sourceRow = source.top() + (row - y);
        if (sourceRow < 0 || sourceRow >= tiles_.height()) continue;
        const int first = std::max(into.left(), x + std::max(0, -source.left()));
        // Clips the copy to the tile picture's width. With a 100-pixel-wide picture, tile 3 copies
        // only 4 columns (96 to 99), and the remaining 28 stay black.
        const int last = std::min(into.right(), x + (tiles_.width() - 1 - source.left()));
        if (first > last) continue;
        const auto* from = reinterpret_cast<const QRgb*>(tiles_.constScanLine(sourceRow));
        std::memcpy(line + first, from + source.left() + (first - x),
                    std::size_t(last - first + 1) * bytesPerPixel);
    }
    UpdateInStage(into);
}

void PlayView::SetCharacterPicture(const QPixmap& picture) {
    // Equal cache keys mean the same pixmap, so nothing is stored or repainted.
    if (picture.cacheKey() == character_.cacheKey()) return;
    character_ = picture;
    UpdateInStage(QRect(characterPos_, QSize(kTile, kTile)));
}

void PlayView::MoveCharacter(int x, int y) {
    if (characterPos_ == QPoint(x, y)) return;
    // The old rectangle is repainted too, so the character disappears from where it was.
    UpdateInStage(QRect(characterPos_, QSize(kTile, kTile)));
    characterPos_ = QPoint(x, y);
    UpdateInStage(QRect(characterPos_, QSize(kTile, kTile)));
}

void PlayView::SetFoodPicture(const QPixmap& picture) {
    food_ = picture;
    for (const Food& food : foods_) {
        if (food.visible) UpdateInStage(QRect(food.pos, QSize(kTile, kTile)));
    }
}

bool PlayView::FoodVisible(int index) const {
    // Indices 1 to 5 map to foods_[0] to foods_[4]. Any other index reads as not visible.
    return ValidFood(index) && foods_[index - 1].visible;
}

void PlayView::SetFoodVisible(int index, bool visible) {
    if (!ValidFood(index)) return;
    Food& food = foods_[index - 1];
    if (food.visible == visible) return;
    food.visible = visible;
    UpdateInStage(QRect(food.pos, QSize(kTile, kTile)));
}

void PlayView::MoveFood(int index, int x, int y) {
    if (!ValidFood(index)) return;
    Food& food = foods_[index - 1];
    if (food.pos == QPoint(x, y)) return;
    if (food.visible) UpdateInStage(QRect(food.pos, QSize(kTile, kTile)));
    food.pos = QPoint(x, y);
    if (food.visible) UpdateInStage(QRect(food.pos, QSize(kTile, kTile)));
}

QPoint PlayView::FoodPos(int index) const {
    return ValidFood(index) ? foods_[index - 1].pos : QPoint();
}

void PlayView::SetBackColour(const QColor& colour) {
    if (colour == back_) return;
    back_ = colour;
    update();
}

QRect PlayView::InView(const QRect& stageRect) const {
    return stageRect.intersected(stage_.rect()).translated(stagePos_);
}

void PlayView::UpdateInStage(const QRect& stageRect) {
    if (!stageVisible_) return;
    // InView gives play-area pixels clipped to the stage, and UpdateArea scales them to the view.
    // A rectangle fully outside the stage requests no repaint.
    const QRect rect = InView(stageRect);
    if (!rect.isEmpty()) UpdateArea(rect);
}

void PlayView::SetPlayArea(const QSize& area, int zoom) {
    area_ = area;
    zoom_ = std::max(zoom, 1);
    update();
}

QRect PlayView::PlayRect() const {
    if (!area_.isValid()) return rect();  // no play area set: the whole view
    const QSize size = area_ * zoom_;
    // The play area is centred. For example, a 700x500 view with a 320x240 area at zoom 2 gives a
    // 640x480 rectangle at (30, 10).
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QRect PlayView::ToView(const QRect& rect) const {
    if (zoom_ == 1 && PlayRect().topLeft().isNull()) return rect;
    // At zoom 2 with the play area at (30, 10), the rectangle (10, 10, 32x32) becomes (50, 30,
    // 64x64).
    return QRect(rect.topLeft() * zoom_ + PlayRect().topLeft(), rect.size() * zoom_);
}

void PlayView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Pixel art: whole pixels, no smoothing on any scale.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // WA_OpaquePaintEvent means nothing is pre-cleared, so the whole dirty area gets the
    // background first.
    painter.fillRect(event->rect(), back_);
    if (!stageVisible_ || stage_.isNull()) return;

    // The rest in the play area's own pixels.
    const QRect play = PlayRect();
    painter.setClipRect(event->rect().intersected(play));
    painter.translate(play.topLeft());
    painter.scale(zoom_, zoom_);
    const QRect viewArea = event->rect().intersected(play).translated(-play.topLeft());
    if (viewArea.isEmpty()) return;
    // Rounds outward to whole play-area pixels. At zoom 2, view columns 5 to 8 become play columns
    // 2 to 4, a width of 3.
    const QRect area(viewArea.left() / zoom_, viewArea.top() / zoom_,
                     (viewArea.right() / zoom_) - (viewArea.left() / zoom_) + 1,
                     (viewArea.bottom() / zoom_) - (viewArea.top() / zoom_) + 1);

    const QRect stageRect = StageRect();
    const QRect shown = area.intersected(stageRect);
    if (!shown.isEmpty()) {
        painter.save();
        // The source rectangle is the shown part moved into the stage image's own coordinates.
        painter.drawImage(shown.topLeft(), stage_, shown.translated(-stagePos_));
        // The bananas and the character live inside the stage picture.
        painter.setClipRect(shown, Qt::IntersectClip);
        for (const Food& food : foods_) {
            if (food.visible) painter.drawPixmap(stagePos_ + food.pos, food_);
        }
        // Drawing order: the ghost goes over the bananas, and the character over the ghost.
        if (!ghost_.isNull()) {
            painter.setOpacity(kGhostOpacity);
            painter.drawPixmap(stagePos_ + ghostPos_, ghost_);
            painter.setOpacity(1.0);
        }
        painter.drawPixmap(stagePos_ + characterPos_, character_);
        painter.restore();
    }
    // The corner text comes after the restore, so it is clipped only to the play area, not the
    // stage, and scales with the zoom.
    if (!cornerText_.isEmpty()) {
        const QRect box = CornerRect();
        painter.fillRect(box, QColor(0, 0, 0, 160));
        painter.setFont(CornerFont());
        painter.setPen(Qt::white);
        painter.drawText(box.adjusted(kCornerPad, 0, -kCornerPad, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         cornerText_.join(QLatin1Char('\n')));
    }
}

void PlayView::SetGhost(const QPixmap& picture, const QPoint& pos) {
    if (ghost_.cacheKey() == picture.cacheKey() && ghostPos_ == pos) return;
    // Both the old and new ghost rectangles are repainted, each sized by its own pixmap. They are
    // not clipped to the stage.
    const QRect before(stagePos_ + ghostPos_, ghost_.size());
    ghost_ = picture;
    ghostPos_ = pos;
    UpdateArea(before.united(QRect(stagePos_ + ghostPos_, ghost_.size())));
}

QRect PlayView::CornerRect() const {
    const QFontMetrics metrics(CornerFont());
    int width = 0;
    for (const QString& line : cornerText_) width = std::max(width, metrics.horizontalAdvance(line));
    // The box is as wide as the widest line plus padding on both sides, and as high as the line
    // height times the line count plus 2.
    return QRect(kCornerMargin, kCornerMargin, width + 2 * kCornerPad,
                 metrics.height() * static_cast<int>(cornerText_.size()) + 2);
}

void PlayView::SetCornerText(const QStringList& lines) {
    if (lines == cornerText_) return;
    // The old box is measured before the lines change, so shrinking text clears what it used to
    // cover.
    const QRect before = CornerRect();
    cornerText_ = lines;
    UpdateArea(before.united(CornerRect()));
}

void PlayView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QRect mine = InView(QRect(characterPos_, QSize(kTile, kTile)));
    const QPoint inPlay = event->position().toPoint() - PlayRect().topLeft();
    // Converts the click to play-area pixels, the same space as mine, by removing the play area's
    // offset and dividing by the zoom.
    const QPoint at(inPlay.x() / zoom_, inPlay.y() / zoom_);
    if (stageVisible_ && mine.contains(at)) {
        emit CharacterDoubleClicked();
        return;
    }
    // Double-clicks that miss the character, or happen while the stage is hidden, get the default
    // handling.
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace plimo

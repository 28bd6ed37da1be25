/*
 * Keeps the tile picture and a background colour, and rebuilds a single strip of kTileCount cells
 * from them whenever either one changes. Tile copies one cell out of that strip. Compose draws the
 * picture over the background at the top-left corner. It then covers each cell the picture does
 * not fully span with the background and the cell's number, in a label colour chosen against the
 * background.
 */
#include "editor/windows/TileSheet.h"

#include "common/Misc.h"
#include "stage/StageSet.h"

#include <QFont>
#include <QPainter>

namespace plimo::editor {

TileSheet::TileSheet(const QColor& background) : background_(background) { Compose(); }

bool TileSheet::Load(const QString& path) {
    QImage picture;
    if (!picture.load(path)) {
        // An unreadable file leaves no picture, so every tile shows its number.
        ClearPicture();
        return false;
    }
    SetPicture(picture);
    return true;
}

void TileSheet::SetPicture(const QImage& picture) {
    picture_ = picture;
    Compose();
}

void TileSheet::ClearPicture() {
    picture_ = QImage();
    Compose();
}

void TileSheet::SetBackground(const QColor& background) {
    background_ = background;
    Compose();
}

QImage TileSheet::Tile(int n) const {
    return composed_.copy(n * kCellPixels, 0, kCellPixels, kCellPixels);
}

// With a picture 100 pixels wide, tile 2 ends at 96 and is used as drawn. Tile 3 would end at 128,
// so it is numbered, even though the picture covers its first four columns.
bool TileSheet::PastTheEdge(int n) const {
    return picture_.isNull() || (n + 1) * kCellPixels > picture_.width();
}

void TileSheet::Compose() {
    composed_ = QImage(kTileCount * kCellPixels, kCellPixels, QImage::Format_RGB32);
    composed_.fill(background_);
    QPainter painter(&composed_);
    if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
    // A tile the picture does not cover would be the bare background and
    // could not be told from its neighbours: it shows its number instead.
    const std::int32_t background =
        background_.red() | (background_.green() << 8) | (background_.blue() << 16);
    const std::int32_t label = Misc::ContrastLabelColour(background);
    painter.setPen(QColor(label & 0xFF, (label >> 8) & 0xFF, (label >> 16) & 0xFF));
    QFont font = painter.font();
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    for (int n = 0; n < kTileCount; ++n) {
        if (!PastTheEdge(n)) continue;
        const QRect square(n * kCellPixels, 0, kCellPixels, kCellPixels);
        painter.fillRect(square, background_);
        painter.drawText(square, Qt::AlignCenter, QString::number(n));
    }
}

}  // namespace plimo::editor

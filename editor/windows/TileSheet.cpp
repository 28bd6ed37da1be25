#include "editor/windows/TileSheet.h"

#include "stage/StageSet.h"

#include <QPainter>

namespace plimo::editor {

TileSheet::TileSheet(const QColor& background) : background_(background) { Compose(); }

bool TileSheet::Load(const QString& path) {
    QImage picture;
    if (!picture.load(path)) {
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

void TileSheet::Compose() {
    composed_ = QImage(kTileCount * kCellPixels, kCellPixels, QImage::Format_RGB32);
    composed_.fill(background_);
    if (picture_.isNull()) return;
    QPainter painter(&composed_);
    painter.drawImage(0, 0, picture_);
}

}  // namespace plimo::editor

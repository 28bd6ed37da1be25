/*
 * Builds the tool box from three kinds of parts: a two-column grid of tile pictures that pass
 * presses to Editor::PressOnPalette, a preview of the selected tile, and handles that start drags
 * of the banana and start markers. The pictures start black, so RefreshPalette must run once the
 * TileSheet has its tiles. ShowSelectedTile copies one palette image into the preview.
 */
#include "editor/windows/FormToolBox.h"

#include "editor/core/Editor.h"
#include "editor/windows/MarkerDrag.h"
#include "editor/windows/TileSheet.h"
#include "ui/Artwork.h"

#include <QMouseEvent>
#include <QPainter>
#include <QCoreApplication>

namespace plimo::editor {

namespace {
constexpr int kHandleSize = 33;
const QColor kHandleGrey(0xC0, 0xC0, 0xC0);

// How the selected tile goes onto the map, under every tile's name.
QString PaintingHelp() {
    return QCoreApplication::translate("FormToolBox", "\n左ﾄﾞﾗｯｸﾞ: ﾏｯﾌﾟに塗る（右ﾎﾞﾀﾝ: 消す）"
        "\nShift+ﾄﾞﾗｯｸﾞ: 四角形に塗る（右ﾎﾞﾀﾝ: 四角形を消す）"
        "\nCtrl+ｸﾘｯｸ: 同じﾀｲﾙのつながった所を塗りつぶす"
        "\nCtrl+ﾎｲｰﾙ, Ctrl++, Ctrl+-: ﾏｯﾌﾟの拡大・縮小（Ctrl+0: 等倍）");
}

// Tiles 0 and 1 have their own names; every other index shares the third name.
QString TileTip(int n) {
    if (n == 0) return QCoreApplication::translate("FormToolBox", "移動領域") + PaintingHelp();
    if (n == 1) return QCoreApplication::translate("FormToolBox", "ブロック") + PaintingHelp();
    return QCoreApplication::translate("FormToolBox", "トゲ類") + PaintingHelp();
}
}  // namespace

TilePicture::TilePicture(QWidget* parent) : QWidget(parent) {
    setFixedSize(kCellPixels, kCellPixels);
    // The picture stays black until SetImage gives it a tile.
    image_ = QImage(kCellPixels, kCellPixels, QImage::Format_RGB32);
    image_.fill(Qt::black);
}

void TilePicture::SetImage(const QImage& image) {
    image_ = image;
    update();
}

void TilePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, image_);
}

void TilePicture::mousePressEvent(QMouseEvent* event) { emit pressed(event->button()); }

MarkerHandle::MarkerHandle(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setFixedSize(kHandleSize, kHandleSize);
}

void MarkerHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kHandleGrey);
    painter.drawPixmap(0, 0, picture_);
}

void MarkerHandle::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a drag.
    if (event->button() == Qt::LeftButton) emit dragStarted();
}

FormToolBox::FormToolBox(mod1::Editor& editor, const TileSheet& tiles, QWidget* owner)
    : ToolWindow(owner, QCoreApplication::translate("FormToolBox", "ﾂｰﾙﾎﾞｯｸｽ"), 129, 249), editor_(editor), tiles_(tiles) {
    setObjectName(QStringLiteral("FormToolBox"));
    for (int n = 0; n < kTileCount; ++n) {
        TilePicture* entry = new TilePicture(this);
        // Two columns 40 pixels apart: tile 5 lands at (48, 88).
        entry->move((n % 2) * 40 + 8, (n / 2) * 40 + 8);
        entry->setToolTip(TileTip(n));
        connect(entry, &TilePicture::pressed, this, [this, n](Qt::MouseButton button) {
            // Any button other than the left one counts as the right button.
            editor_.PressOnPalette(n, button == Qt::LeftButton ? mod1::MouseButton::Left
                                                                : mod1::MouseButton::Right);
        });
        parts_[n] = entry;
    }
    const QPixmap banana = CharacterPixmap(Sprite::Food);
    for (int i = 0; i < kBananaSlots; ++i) {
        MarkerHandle* handle = new MarkerHandle(banana, this);
        handle->move(88, i * 40 + 8);
        // The pixmap is copied into the lambda and becomes the drag's picture.
        connect(handle, &MarkerHandle::dragStarted, this, [this, i, banana] {
            DragMarker(bananas_[i], {mod1::Marker::Kind::Banana, i}, banana);
        });
        bananas_[i] = handle;
    }
    part_ = new TilePicture(this);
    part_->move(8, 208);
    part_->setToolTip(QCoreApplication::translate("FormToolBox", "選択中のﾀｲﾙ") + PaintingHelp());
    const QPixmap character = CharacterPixmap(Sprite::Standing);
    start_ = new MarkerHandle(character, this);
    start_->move(48, 208);
    connect(start_, &MarkerHandle::dragStarted, this, [this, character] {
        DragMarker(start_, {mod1::Marker::Kind::Start, 0}, character);
    });
}

void FormToolBox::RefreshPalette() {
    for (int n = 0; n < kTileCount; ++n) parts_[n]->SetImage(tiles_.Tile(n));
    ShowSelectedTile(editor_.document().selectedTile);
}

// at() throws when the tile index is outside the palette.
void FormToolBox::ShowSelectedTile(int tile) { part_->SetImage(parts_.at(tile)->image()); }

void FormToolBox::SetBananaHandlesShown(int count) {
    // A count of 0 hides every handle; any count of 5 or more shows all of them.
    for (int i = 0; i < kBananaSlots; ++i) bananas_[i]->setVisible(i < count);
}

}  // namespace plimo::editor

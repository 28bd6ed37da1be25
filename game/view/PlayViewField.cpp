/*
 * Passes each play-field call of the engine straight to its PlayView, converting only where the
 * two sides differ: a picture becomes its character pixmap, a std::string path becomes a QString,
 * and a packed colour becomes a QColor.
 */
#include "game/view/PlayViewField.h"

#include "game/view/PlayView.h"
#include "game/view/PictureArt.h"

namespace plimo {

void PlayViewField::SetCharacterPicture(Picture picture) {
    view_.SetCharacterPicture(CharacterPixmap(picture));
}

void PlayViewField::MoveCharacter(int x, int y) { view_.MoveCharacter(x, y); }

void PlayViewField::MoveStage(int x, int y) { view_.MoveStage(x, y); }

void PlayViewField::SetStageVisible(bool visible) { view_.SetStageVisible(visible); }

void PlayViewField::SizeStage(int width, int height) { view_.SizeStage(width, height); }

void PlayViewField::CopyTile(int tile, int x, int y) { view_.CopyTile(tile, x, y); }

bool PlayViewField::LoadTileBitmap(const std::string& path) {
    return view_.LoadTilePicture(QString::fromStdString(path));
}

void PlayViewField::SetFoodVisible(int index, bool visible) { view_.SetFoodVisible(index, visible); }

void PlayViewField::MoveFood(int index, int x, int y) { view_.MoveFood(index, x, y); }

// Colour values hold red in the low byte.
void PlayViewField::SetBackColour(std::int32_t colour) {
    // For example, 0x336699 gives red 0x99, green 0x66 and blue 0x33; the masks drop anything
    // above the third byte.
    view_.SetBackColour(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

}  // namespace plimo

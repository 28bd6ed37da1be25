// The artwork compiled in as resources: the character's pictures, the
// built-in tile bitmap, icons.
#pragma once

#include "assets/Sprites.h"

#include <QPixmap>

namespace plimo {

const QPixmap& CharacterPixmap(Sprite sprite);  // 32x32, transparent background
QPixmap BuiltInTileBitmap();                        // 96x32, tiles 0 to 2
QPixmap ResourcePixmap(const char* resourcePath);  // an XPM picture of the resources

}  // namespace plimo

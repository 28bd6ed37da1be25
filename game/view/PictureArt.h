// The artwork of the engine's pictures: the engine names what the character
// shows, the sprite sheet holds the same pictures in the same order.
#pragma once

#include "assets/Sprites.h"
#include "game/core/Pictures.h"
#include "ui/Artwork.h"

namespace plimo {

static_assert(kPictureCount == kSpriteCount);
static_assert(static_cast<int>(Picture::Sleeping1) == static_cast<int>(Sprite::Sleeping1));
static_assert(static_cast<int>(Picture::StandingG) == static_cast<int>(Sprite::StandingG));
static_assert(static_cast<int>(Picture::Food) == static_cast<int>(Sprite::Food));

constexpr Sprite SpriteOf(Picture picture) { return static_cast<Sprite>(picture); }

inline const QPixmap& CharacterPixmap(Picture picture) { return CharacterPixmap(SpriteOf(picture)); }

}  // namespace plimo

// Where the character's picture is drawn, and when it falls asleep: named
// once for the engine, the ghost and every view that draws a play state.
#pragma once

#include "game/core/PlayState.h"

#include <cstdint>

namespace plimo {

// The picture's left edge lies this far left of the body's X; its top lies
// the placement's lift (PlayState::spriteLift) above the body's Y.
inline constexpr int kSpriteOffsetX = 2;
inline int SpriteX(const PlayState& s) { return s.body.X - kSpriteOffsetX; }
inline int SpriteY(const PlayState& s) { return s.body.Y - s.spriteLift; }

// A character standing still falls asleep on this idle event.
inline constexpr std::int16_t kAsleepAtIdle = 30;

}  // namespace plimo

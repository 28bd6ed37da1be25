// The play window's keys as game keys.
#pragma once

#include "game/core/PlayState.h"

#include <optional>

namespace plimo {

// Enter (either one) smiles, Space and Up jump, Left, Right and Down (the
// keypad's too) steer. Every other key has no game key.
std::optional<GameKey> GameKeyOfQtKey(int qtKey);

}  // namespace plimo

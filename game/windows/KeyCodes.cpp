/*
 * Maps a Qt key code to one of the game's keys: Enter and the keypad's Enter smile, Space and Up
 * jump, and the other arrows move.
 */
#include "game/windows/KeyCodes.h"

#include <Qt>

namespace plimo {

std::optional<GameKey> GameKeyOfQtKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return GameKey::Smile;
        case Qt::Key_Space:
        case Qt::Key_Up:
            return GameKey::Jump;
        case Qt::Key_Left:
            return GameKey::Left;
        case Qt::Key_Right:
            return GameKey::Right;
        case Qt::Key_Down:
            return GameKey::Down;
        // Any other key, letters included, has no game key, so the caller can ignore it.
        default:
            return std::nullopt;
    }
}

}  // namespace plimo

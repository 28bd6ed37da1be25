/*
 * Maps the play window's key codes to game keys. A compile-time check keeps the binding table's
 * key constants equal to Qt's own codes.
 */
#include "game/view/KeyCodes.h"

#include "game/input/Bindings.h"

#include <Qt>

namespace plimo {

// The binding table keeps the key codes the play window reports.
static_assert(input::keys::Space == Qt::Key_Space && input::keys::Escape == Qt::Key_Escape &&
              input::keys::Return == Qt::Key_Return && input::keys::Enter == Qt::Key_Enter &&
              input::keys::Delete == Qt::Key_Delete && input::keys::Left == Qt::Key_Left &&
              input::keys::Up == Qt::Key_Up && input::keys::Right == Qt::Key_Right &&
              input::keys::Down == Qt::Key_Down && input::keys::F1 == Qt::Key_F1);

std::optional<GameKey> GameKeyOfQtKey(int qtKey) {
    switch (qtKey) {
        // Return and the keypad's Enter both give Smile, and Space and Up both give Jump, so two
        // codes can yield one game key.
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
        default:
            return std::nullopt;
    }
}

}  // namespace plimo

// Window placement and the single-instance test, shared by the game and the
// editor.
#pragma once

#include <QString>

class QWidget;

namespace plimo {

// Gives the window a client area of width x height pixels, keeping its
// top-left corner. A window of fixed size stays fixed at the new size.
void SetClientSize(QWidget* window, int width, int height);

// Moves the window so that its outer rectangle lies in the middle of its
// screen.
void CentreOnScreen(QWidget* window);

// Takes the program's lock in the user's runtime folder. False when another
// running instance holds it; a lock left behind by a crashed instance is
// taken over. The lock is held until the program ends.
bool EnsureSingleInstance(const QString& appName);

// Where the lock of EnsureSingleInstance lies.
QString SingleInstanceLockPath(const QString& appName);

}  // namespace plimo

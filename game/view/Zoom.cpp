#include "game/view/Zoom.h"

#include "game/view/Preferences.h"

#include <QMenuBar>
#include <QScreen>

namespace plimo {

int PlayersWindowZoom(const QScreen* screen, const WindowChrome& chrome) {
    int setting = std::clamp(LoadPreferences().zoom, 0, 4);
    if (screen == nullptr) return std::max(setting, 1);
    const QRect available = screen->availableGeometry();
    if (setting == 0) {
        // Automatic as the game's window picks it, under its menu bar.
        QMenuBar bar;
        bar.addMenu(QStringLiteral("G"));
        setting = AutoZoom(available.width(), available.height(), 0, bar.sizeHint().height());
    }
    return WindowZoom(setting, available.width(), available.height(), chrome);
}

}  // namespace plimo

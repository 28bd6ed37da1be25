#include "ui/WindowMisc.h"

#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <memory>

namespace plimo {

void SetClientSize(QWidget* window, int width, int height) {
    const QPoint topLeft = window->pos();
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed) {
        window->setFixedSize(width, height);
    } else {
        window->resize(width, height);
    }
    window->move(topLeft);
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->geometry();
    // Before the first showing the frame is not known yet: the outer size is
    // then the client size.
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

QString SingleInstanceLockPath(const QString& appName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QLatin1Char('/') + appName + QStringLiteral(".lock");
}

bool EnsureSingleInstance(const QString& appName) {
    static std::unique_ptr<QLockFile> held;
    if (held) return true;
    auto lock = std::make_unique<QLockFile>(SingleInstanceLockPath(appName));
    // 0: a lock is never stale by age, only when its process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError) {
            // The runtime folder cannot hold a lock: run rather than refuse.
            return true;
        }
        return false;
    }
    held = std::move(lock);
    return true;
}

}  // namespace plimo

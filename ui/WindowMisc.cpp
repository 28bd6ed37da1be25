/*
 * Sizes, places and watches the program's top-level windows. The geometry helpers take frame sizes
 * into account and keep their results inside a screen's available area. Before the window manager
 * has framed a window, its frame is guessed from a window that is already framed. Two event
 * filters are installed once through CentreDialogsOnOwners and KeepModalDialogsWithOwner. They
 * centre modal dialogs on their owners as the dialogs are shown, and bring a window's modal
 * dialogs back when the window is restored or activated. EnsureSingleInstance holds a lock file
 * for the program's lifetime.
 */
#include "ui/WindowMisc.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QPointer>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace plimo {

void SetClientSize(QWidget* window, int width, int height) {
    // The position is kept and put back after resizing, so the window changes size from its
    // top-left corner.
    const QPoint topLeft = window->pos();
    // A window with equal minimum and maximum sizes is fixed-size, and it stays fixed at the new
    // size; resize alone could not pass its fixed bounds.
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed) {
        window->setFixedSize(width, height);
    } else {
        window->resize(width, height);
    }
    window->move(topLeft);
}

int CaptionWidth(const QWidget* window) {
    // openbox's default theme takes 84 pixels of a frame for the borders, the
    // icon, the minimise, maximise and close buttons and their spacing.
    constexpr int kTitleBarRoom = 120;
    QFont font = window->font();
    font.setBold(true);
    // The title's width measured in bold, plus room for the rest of the title bar.
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kTitleBarRoom;
}

void WidenForCaption(QWidget* window) {
    const int width = CaptionWidth(window);
    // A message box sizes itself by its layout when shown.
    if (auto* grid = qobject_cast<QGridLayout*>(window->layout())) {
        const QMargins margins = grid->contentsMargins();
        // A new row below all the others, spanning every column (at least one), holds the width.
        // The margins are subtracted because the layout adds them back.
        grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0), grid->rowCount(), 0, 1,
                      std::max(1, grid->columnCount()));
        return;
    }
    // A fixed width only grows; a window that is already wide enough is left alone.
    if (window->minimumWidth() == window->maximumWidth()) {
        if (window->width() >= width) return;
        // The controls placed by hand move to the middle of the wider window.
        const int shift = (width - window->width()) / 2;
        window->setFixedWidth(width);
        // A layout places its own children, so only windows without a layout shift them.
        if (window->layout() != nullptr) return;
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow()) child->move(child->pos() + QPoint(shift, 0));
        }
    } else if (window->minimumWidth() < width) {
        // A resizable window keeps its size; only its least width rises.
        window->setMinimumWidth(width);
    }
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    // A window that is not yet on a screen is centred on the primary one; with no screen at all it
    // stays where it is.
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // The whole screen, not the area left free by panels.
    const QRect area = screen->geometry();
    // Before the first showing the frame is not known yet: the outer size is
    // then the client size.
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

QPoint KeepInside(const QRect& outer, const QRect& area) {
    // Moves left or up just enough to end at the area's edge, but never past its start. With an
    // area 1920 px wide from 0, a frame 300 px wide at x 1800 goes to min(1800, 1620) = 1620. A
    // frame wider than the area is put at the area's left.
    const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    return {x, y};
}

namespace {

// The outer size of a window; before the window manager has framed it, the
// frame of `like` (a framed window of the program) is taken as a good guess.
QSize OuterSize(const QWidget* window, const QWidget* like) {
    QSize outer = window->frameGeometry().size();
    // An unframed window's frame equals its client size; a frameless window keeps that size.
    if (outer == window->size() && !(window->windowFlags() & Qt::FramelessWindowHint) && like != nullptr)
        outer = window->size() + (like->frameGeometry().size() - like->size());
    return outer;
}

}  // namespace

void CentreOnOwner(QWidget* window, const QWidget* owner) {
    if (owner != nullptr) owner = owner->window();
    // An owner that is missing, hidden, minimised or on no screen gives centring on the screen
    // instead.
    if (owner == nullptr || !owner->isVisible() || owner->isMinimized() || owner->screen() == nullptr) {
        CentreOnScreen(window);
        return;
    }
    const QRect frame = owner->frameGeometry();
    const QSize outer = OuterSize(window, owner);
    const QRect centred(frame.center() - QPoint(outer.width() / 2, outer.height() / 2), outer);
    // Kept within the available area of the owner's screen, so a dialog that fits does not cross
    // the screen's edge.
    window->move(KeepInside(centred, owner->screen()->availableGeometry()));
}

void KeepOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr) return;
    // The frame is guessed from the parent's window when there is one.
    const QRect outer(window->frameGeometry().topLeft(), OuterSize(window, window->parentWidget() != nullptr
                                                                                ? window->parentWidget()->window()
                                                                                : nullptr));
    const QPoint inside = KeepInside(outer, screen->availableGeometry());
    // Moved only when the window reaches outside the area.
    if (inside != outer.topLeft()) window->move(inside);
}

QWidget* MessageOwner(QWidget* fallback) {
    // A modal dialog comes before the active window, which comes before the fallback.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible()) return active;
    return fallback;
}

namespace {

class DialogCentring : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only Show events that the program sends itself, not the window system's, and only on
        // modal dialog windows that have a frame.
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window->windowType() != Qt::Dialog || !window->isModal() ||
            (window->windowFlags() & Qt::FramelessWindowHint))
            return false;
        // The dialog takes its size in its own show event (a message box
        // does): it has that first, then it is placed, before it is mapped.
        const QPointer<QWidget> alive(window);
        // The dialog's own event is delivered here first, then true is returned so Qt does not
        // deliver it a second time.
        static_cast<QObject*>(window)->event(event);
        // The dialog may have been deleted while it handled its show event.
        if (alive == nullptr) return true;
        QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
        if (owner == nullptr) {
            QWidget* active = QApplication::activeWindow();
            // With no parent, the active window stands in, unless that window is the dialog
            // itself.
            if (active != window) owner = active;
        }
        CentreOnOwner(window, owner);
        return true;
    }
};

}  // namespace

void CentreDialogsOnOwners() {
    static DialogCentring* centring = nullptr;
    // Installed once per process, and only after the application exists; the filter is a child of
    // the application.
    if (centring != nullptr || qApp == nullptr) return;
    centring = new DialogCentring(qApp);
    qApp->installEventFilter(centring);
}

namespace {

class ModalDialogKeeper : public QObject {
public:
    // A child of the owner, so it is destroyed along with the owner.
    explicit ModalDialogKeeper(QWidget* owner) : QObject(owner), owner_(owner) {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != owner_) return false;
        if (event->type() == QEvent::WindowStateChange) {
            // Leaving the minimised state counts as a restore.
            const bool restored = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
            if (restored && !owner_->isMinimized()) Schedule(true);
        } else if (event->type() == QEvent::WindowActivate) {
            // On activation, BringBack acts only when some of the owner's dialogs are still
            // minimised.
            Schedule(false);
        }
        return false;
    }

private:
    // After the owner's own event is done (a window manager restores a
    // window and its transients one at a time).
    void Schedule(bool restored) {
        // With zero delay, this runs on the next pass of the event loop, and not at all if the
        // keeper is gone.
        QTimer::singleShot(0, this, [this, restored] { BringBack(restored); });
    }

    // The open modal dialogs that lead to the owner, innermost first.
    std::vector<QWidget*> DialogsOfOwner() const {
        std::vector<QWidget*> chain;
        // Starts at the active modal widget and climbs through the window of each parent, stopping
        // at the owner.
        for (QWidget* w = QApplication::activeModalWidget(); w != nullptr && w->isWindow() && w != owner_;
             w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr) {
            chain.push_back(w);
        }
        // Empty when there is no modal dialog, or when its chain does not end at the owner, as
        // with a dialog of another window.
        if (chain.empty() || chain.back()->parentWidget() == nullptr ||
            chain.back()->parentWidget()->window() != owner_) {
            return {};
        }
        return chain;
    }

    void BringBack(bool restored) {
        if (owner_ == nullptr || owner_->isMinimized()) return;
        const std::vector<QWidget*> dialogs = DialogsOfOwner();
        if (dialogs.empty()) return;
        const bool anyMinimised = std::any_of(dialogs.begin(), dialogs.end(),
                                              [](QWidget* w) { return w->isMinimized(); });
        if (!restored && !anyMinimised) return;
        // Outermost first, so each inner dialog is raised above the one it belongs to; the
        // innermost then gets the focus.
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
            if ((*it)->isMinimized()) (*it)->showNormal();
            (*it)->raise();
        }
        dialogs.front()->activateWindow();
    }

    QPointer<QWidget> owner_;
};

}  // namespace

void KeepModalDialogsWithOwner(QWidget* owner) {
    // Each call adds another keeper; a null owner is ignored.
    if (owner != nullptr) new ModalDialogKeeper(owner);
}

QPoint PlaceBeside(const QRect& owner, const QSize& outer, const QRect& area) {
    const auto clamp = [](int value, int low, int high) { return std::max(low, std::min(value, high)); };
    // Top and left are clamped so the window stays inside the area vertically when it is beside
    // the owner, and horizontally when it is above or below.
    const int top = clamp(owner.top(), area.top(), area.bottom() + 1 - outer.height());
    const int left = clamp(owner.left(), area.left(), area.right() + 1 - outer.width());
    const bool fitsHeight = outer.height() <= area.height();
    const bool fitsWidth = outer.width() <= area.width();
    // Tries the right, the left, below and above, in that order, and the first side with room
    // wins. With an owner frame ending at x 599 and a 400 px window in an area 1920 px wide from
    // 0, 600 + 400 = 1000 fits, so x is 600.
    if (fitsHeight && owner.right() + 1 + outer.width() <= area.right() + 1) return {owner.right() + 1, top};
    if (fitsHeight && owner.left() - outer.width() >= area.left()) return {owner.left() - outer.width(), top};
    if (fitsWidth && owner.bottom() + 1 + outer.height() <= area.bottom() + 1) return {left, owner.bottom() + 1};
    if (fitsWidth && owner.top() - outer.height() >= area.top()) return {left, owner.top() - outer.height()};
    // No side has room: the window is centred over the owner and clamped into the area.
    const QPoint centred(owner.x() + (owner.width() - outer.width()) / 2,
                         owner.y() + (owner.height() - outer.height()) / 2);
    return {clamp(centred.x(), area.left(), area.right() + 1 - outer.width()),
            clamp(centred.y(), area.top(), area.bottom() + 1 - outer.height())};
}

std::optional<QRect> PlaceBesideNarrowed(const QRect& owner, const QSize& outer, int minWidth, const QRect& area) {
    const auto clamp = [](int value, int low, int high) { return std::max(low, std::min(value, high)); };
    // The height is cut to the area's height.
    const int height = std::min(outer.height(), area.height());
    const int top = clamp(owner.top(), area.top(), area.bottom() + 1 - height);
    const int right = area.right() - owner.right();
    const int left = owner.left() - area.left();
    // The window may narrow down to minWidth, but a window already narrower than that needs only
    // its own width.
    const int narrowest = std::min(minWidth, outer.width());
    if (std::max(left, right) >= narrowest) {
        // Example: with an area from 0 to 1919, an owner from 200 to 1599, an outer width of 500
        // and a minWidth of 300, right is 320 and left is 200, so the window is 320 wide at x
        // 1600.
        const int width = std::min(outer.width(), std::max(left, right));
        const int x = right >= left ? owner.right() + 1 : owner.left() - width;
        return QRect(x, top, width, height);
    }
    const int width = std::min(outer.width(), area.width());
    const int x = clamp(owner.left(), area.left(), area.right() + 1 - width);
    const int below = area.bottom() - owner.bottom();
    const int above = owner.top() - area.top();
    // Above or below the owner, the window keeps its full height, and its width is cut to the
    // area's width.
    if (std::max(below, above) >= outer.height()) {
        const int y = below >= above ? owner.bottom() + 1 : owner.top() - outer.height();
        return QRect(x, y, width, outer.height());
    }
    // It fits neither beside nor above or below, so the caller tries another owner.
    return std::nullopt;
}

QRect PlaceBesideNarrowed(const std::vector<QRect>& owners, const QSize& outer, int minWidth, const QRect& area) {
    for (const QRect& owner : owners) {
        // The first owner that gives a place wins.
        if (auto place = PlaceBesideNarrowed(owner, outer, minWidth, area)) return *place;
    }
    // When no owner fits, the last owner is taken, or a 1 by 1 point at the area's centre when the
    // list is empty. The window then goes to the area's edge on the owner's wider side, even if it
    // covers that owner.
    const QRect owner = owners.empty() ? QRect(area.center(), QSize(1, 1)) : owners.back();
    const int right = area.right() - owner.right();
    const int left = owner.left() - area.left();
    // The width is as much of the wider side as there is, at least minWidth, and never more than
    // the window or the area.
    const int width = std::min({outer.width(), area.width(), std::max({minWidth, left, right})});
    const int height = std::min(outer.height(), area.height());
    const int top = std::max(area.top(), std::min(owner.top(), area.bottom() + 1 - height));
    const int x = right >= left ? area.right() + 1 - width : area.left();
    return QRect(x, top, width, height);
}

void MoveBeside(QWidget* window, QWidget* owner) {
    if (owner == nullptr) return;
    QScreen* screen = owner->screen();
    if (screen == nullptr) return;
    QSize outer = window->frameGeometry().size();
    if (!window->isVisible()) {
        // No frame yet: take the owner's frame as a good guess.
        outer = window->size() + (owner->frameGeometry().size() - owner->size());
    }
    window->move(PlaceBeside(owner->frameGeometry(), outer, screen->availableGeometry()));
}

QString SingleInstanceLockPath(const QString& appName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // With no runtime folder, the temporary folder is used.
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QLatin1Char('/') + appName + QStringLiteral(".lock");
}

bool EnsureSingleInstance(const QString& appName) {
    // Static, so the lock is held until the program ends, and a second call returns true at once.
    static std::unique_ptr<QLockFile> held;
    if (held) return true;
    auto lock = std::make_unique<QLockFile>(SingleInstanceLockPath(appName));
    // 0: a lock is never stale by age, only when its process is gone.
    lock->setStaleLockTime(0);
    // tryLock(0) does not wait: a lock held by another live process fails at once.
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError) {
            // The runtime folder cannot hold a lock: run rather than refuse.
            return true;
        }
        // Another process holds the lock.
        return false;
    }
    held = std::move(lock);
    return true;
}

}  // namespace plimo

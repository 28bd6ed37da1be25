// Window placement and the single-instance test, shared by the game and the
// editor.
#pragma once

#include <Qt>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace plimo {

// A modal dialog's window: a title and a close button, and no minimise or
// maximise button (the window type and hints that window managers honour),
// so that minimising it cannot take its owner's window away.
inline constexpr Qt::WindowFlags kModalDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                                     Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                     Qt::MSWindowsFixedSizeDialogHint;

// Keeps the modal dialogs of `owner` with it where a window manager minimises
// a dialog anyway (and perhaps its owner with it): when the owner is restored,
// or activated while one of its modal dialogs is minimised, that dialog and
// the dialogs under it come back, shown normally and raised over the owner.
void KeepModalDialogsWithOwner(QWidget* owner);

// Gives the window a client area of width x height pixels, keeping its
// top-left corner. A window of fixed size stays fixed at the new size.
void SetClientSize(QWidget* window, int width, int height);

// The client width a window needs for a window manager's title bar to show
// its caption whole: the caption in a bold title font, and room for the
// window's icon and three buttons.
int CaptionWidth(const QWidget* window);
// Widens the window (a fixed-size one stays fixed, its controls moved to the
// middle) to CaptionWidth.
void WidenForCaption(QWidget* window);

// Moves the window so that its outer rectangle lies in the middle of its
// screen.
void CentreOnScreen(QWidget* window);

// Moves the window so that its outer rectangle lies in the middle of
// `owner`'s, kept inside the owner's screen's available area; in the middle
// of the screen when there is no owner.
void CentreOnOwner(QWidget* window, const QWidget* owner);

// Every modal dialog and message of the program, from now on, opens centred
// on the window it belongs to (its owner's window; with no owner, the window
// active when it opens) and whole inside that window's screen's available
// area, after the dialog has taken its size. Frameless windows and windows
// that are not dialogs place themselves. Installed once on the application.
void CentreDialogsOnOwners();

// The window a message of the program belongs to: the modal dialog open,
// else the window the user is working in, else `fallback`.
QWidget* MessageOwner(QWidget* fallback);

// Moves the window (by its outer frame) as little as needed to lie whole
// inside its screen's available area, as far as it fits.
void KeepOnScreen(QWidget* window);

// The top-left corner that keeps an outer rectangle `outer` whole inside
// `area` (as far as it fits), moving it as little as possible.
QPoint KeepInside(const QRect& outer, const QRect& area);

// Where a window of outer size `outer` goes beside a window whose outer
// rectangle is `owner`, inside `area` (a screen's available area): right of
// it, else left of it, else under it, else over it, top or left edges lined
// up with the owner's as far as the area allows; centred on the owner when
// there is no room on any side. Gives the outer top-left corner.
QPoint PlaceBeside(const QRect& owner, const QSize& outer, const QRect& area);

// Where a window of outer size `outer`, which may be narrowed down to
// `minWidth`, goes beside a window whose outer rectangle is `owner`, inside
// `area`: left or right of it, whichever has more room, as wide as that room
// allows; else above or below it where its whole height fits. Top or left
// edges are lined up with the owner's as far as the area allows. No value
// when no side has room.
std::optional<QRect> PlaceBesideNarrowed(const QRect& owner, const QSize& outer, int minWidth, const QRect& area);
// The outer rectangle of such a window beside the first of `owners` (outer
// rectangles, in order of preference) that has a side with room; when none
// has, `minWidth` wide (or the room there, when more) at the edge of the
// area on the side of the last owner with more room, over part of it.
QRect PlaceBesideNarrowed(const std::vector<QRect>& owners, const QSize& outer, int minWidth, const QRect& area);

// Moves `window` beside `owner` on the owner's screen (PlaceBeside). Before
// the first showing the window's frame is taken to be the owner's.
void MoveBeside(QWidget* window, QWidget* owner);

// Takes the program's lock in the user's runtime folder. False when another
// running instance holds it; a lock left behind by a crashed instance is
// taken over. The lock is held until the program ends.
bool EnsureSingleInstance(const QString& appName);

// Where the lock of EnsureSingleInstance lies.
QString SingleInstanceLockPath(const QString& appName);

}  // namespace plimo

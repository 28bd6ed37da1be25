// Mouse and drop events sent straight to a widget, with the buttons held.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include "editor/windows/MapCanvas.h"

namespace plimo::editor::testing {

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button, held, keys);
    QApplication::sendEvent(widget, &event);
}

inline void Press(QWidget* w, QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    SendMouse(w, QEvent::MouseButtonPress, p, b, b, keys);
}
inline void MoveHolding(QWidget* w, QPoint p, Qt::MouseButtons held, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, held, keys);
}
inline void Release(QWidget* w, QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    SendMouse(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton, keys);
}

// Drops `data` at `point` of the stage picture, as its drop event does (Qt
// delivers drop events only during a real drag).
inline bool Drop(MapCanvas* view, QPoint point, QMimeData* data) {
    const bool taken = view->DropMimeData(data, point);
    delete data;
    return taken;
}

}  // namespace plimo::editor::testing

// Answers the next modal window of a test: waits for it on the event loop,
// lets the test look at it, then closes it with no choice.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace plimo::testing {

// The watchers still waiting; a test's cleanup cancels them, so that none
// looks at the windows of the next test with the references of this one.
inline QList<QPointer<QTimer>>& ModalWatchers() {
    static QList<QPointer<QTimer>> watchers;
    return watchers;
}

inline void CancelModalWatchers() {
    for (const QPointer<QTimer>& timer : ModalWatchers()) {
        if (timer) timer->deleteLater();
        if (timer) timer->stop();
    }
    ModalWatchers().clear();
}

inline void WhenModalOpens(std::function<void(QWidget*)> look, int attempts = 500) {
    auto* timer = new QTimer;
    ModalWatchers() << timer;
    timer->setInterval(10);
    auto remaining = std::make_shared<int>(attempts);
    QObject::connect(timer, &QTimer::timeout, [timer, remaining, look = std::move(look)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && --*remaining > 0) return;
        timer->stop();
        timer->deleteLater();
        if (modal == nullptr) return;
        const QPointer<QWidget> window(modal);  // a box closed by `look` may be gone after it
        if (look) look(modal);
        if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    });
    timer->start();
}

}  // namespace plimo::testing

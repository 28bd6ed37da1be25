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

inline void WhenModalOpens(std::function<void(QWidget*)> look, int attempts = 500) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto remaining = std::make_shared<int>(attempts);
    QObject::connect(timer, &QTimer::timeout, [timer, remaining, look = std::move(look)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && --*remaining > 0) return;
        timer->stop();
        timer->deleteLater();
        if (modal == nullptr) return;
        if (look) look(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    });
    timer->start();
}

}  // namespace plimo::testing

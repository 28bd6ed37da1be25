#include "game/view/Message.h"

#include "game/view/PictureArt.h"
#include "ui/WindowMisc.h"

#include <algorithm>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QCoreApplication>
#include <qdrawutil.h>

namespace plimo {

namespace {

int& CountdownInterval() {
    static int interval = 1000;
    return interval;
}

Message::AutoAnswer& AutoAnswerHook() {
    static Message::AutoAnswer hook;
    return hook;
}

Picture FacePicture(MessageFace face) {
    switch (face) {
        case FaceHappy:
            return Picture::Happy;
        case FaceDying:
        case FaceContinue:
            return Picture::Dying;
        default:
            return Picture::Standing;  // the designed face
    }
}

}  // namespace

Message::Message(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Message"));
    setFixedSize(kOuterWidth, kOuterHeight);
    setFocusPolicy(Qt::StrongFocus);

    // Positions are those of the client area, inside the frame.
    face_ = new QLabel(this);
    face_->setObjectName(QStringLiteral("Image1"));
    face_->setGeometry(kFrame + 8, kFrame + 24, 32, 32);
    face_->setPixmap(CharacterPixmap(Picture::Standing));

    label_ = new QLabel(QCoreApplication::translate("Message", "ぷりも"), this);
    label_->setObjectName(QStringLiteral("LabelMsg"));
    label_->setGeometry(kFrame + 48, kFrame + 24, 207, 37);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(kFontPoints);
    label_->setFont(font);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    countdown_.setInterval(CountdownInterval());
    connect(&countdown_, &QTimer::timeout, this, &Message::CountdownTick);
}

// The label keeps its large font; a text wider than the label ("Continue? 10"
// in the fonts of this platform) is set smaller until it fits, rather than
// cut off.
void Message::SetText(const QString& text) {
    QFont font = label_->font();
    font.setPointSizeF(kFontPoints * zoom_);
    while (font.pointSizeF() > 8 * zoom_ &&
           QFontMetrics(font).horizontalAdvance(text) > label_->width()) {
        font.setPointSizeF(font.pointSizeF() - 0.75 * zoom_);
    }
    label_->setFont(font);
    label_->setText(text);
}

QString Message::Text() const { return label_->text(); }

void Message::SetZoom(int zoom) {
    zoom_ = std::max(zoom, 1);
    const int k = zoom_;
    setFixedSize(kOuterWidth * k, kOuterHeight * k);
    face_->setGeometry((kFrame + 8) * k, (kFrame + 24) * k, 32 * k, 32 * k);
    label_->setGeometry((kFrame + 48) * k, (kFrame + 24) * k, 207 * k, 37 * k);
    const QPixmap pixmap = CharacterPixmap(picture_);
    face_->setPixmap(k == 1 ? pixmap : pixmap.scaled(pixmap.size() * k));
    SetText(label_->text());
}

void Message::SetFace(MessageFace face) {
    picture_ = FacePicture(face);
    const QPixmap pixmap = CharacterPixmap(picture_);
    face_->setPixmap(zoom_ == 1 ? pixmap : pixmap.scaled(pixmap.size() * zoom_));
    if (face == FaceContinue) {
        SetText(QStringLiteral("Continue? 10"));
        if (ownCountdown_) countdown_.start();
    }
}

MessageAnswer Message::Answer() const {
    switch (result()) {
        case ResultAccepted:
            return MessageAnswer::Accepted;
        case ResultTimedOut:
            return MessageAnswer::TimedOut;
        default:
            return MessageAnswer::Declined;
    }
}

void Message::UnloadMe() {
    countdown_.stop();
    done(ResultAccepted);
}

void Message::Decline() {
    countdown_.stop();
    done(ResultDeclined);
}

void Message::CountdownTick() {
    --counter_;
    SetText(QStringLiteral("Continue? %1").arg(counter_));
    if (counter_ == 0) {
        countdown_.stop();
        done(ResultTimedOut);
    }
}

void Message::ShowSecondsLeft(int seconds) {
    counter_ = seconds;
    SetText(QStringLiteral("Continue? %1").arg(counter_));
}

void Message::Dismiss() {
    dismissed_ = true;
    countdown_.stop();
    done(ResultDeclined);
}

void Message::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            UnloadMe();
            break;
        case Qt::Key_Escape:
            Decline();
            break;
        default:
            break;  // other keys do nothing
    }
    event->accept();
}

void Message::mousePressEvent(QMouseEvent* event) {
    // Presses on the face and the label come here too: labels pass them on.
    if (event->button() == Qt::LeftButton) {
        UnloadMe();
    } else {
        Decline();
    }
    event->accept();
}

void Message::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false, &palette().brush(QPalette::Window));
}

void Message::closeEvent(QCloseEvent* event) {
    // Closed by the window system (there is no close box): not accepted.
    countdown_.stop();
    QDialog::closeEvent(event);
}

void Message::SetCountdownInterval(int milliseconds) { CountdownInterval() = milliseconds; }

void Message::SetAutoAnswer(AutoAnswer answer) { AutoAnswerHook() = std::move(answer); }


namespace {

// Holds a box back until its owner's window has been painted once, or for
// a moment at most (a window manager may keep a new window unmapped).
class AfterFirstExpose : public QObject {
public:
    AfterFirstExpose(QWindow* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
        QTimer::singleShot(kLongestWait, this, [this] { Run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After the expose has been handled, so that the window paints first.
            QTimer::singleShot(0, this, [this] { Run(); });
        }
        return false;
    }

private:
    static constexpr int kLongestWait = 250;  // milliseconds

    void Run() {
        if (!then_) return;
        std::exchange(then_, {})();
        deleteLater();
    }

    std::function<void()> then_;
};

Message* ShowMessageBox(QWidget* owner, const QString& text, MessageFace face, int zoom,
                        std::function<void(MessageAnswer)> answered, bool ownCountdown) {
    auto* box = new Message(owner);
    box->SetOwnCountdown(ownCountdown);
    box->SetZoom(zoom);
    box->SetText(text);
    box->SetFace(face);
    box->setWindowModality(Qt::ApplicationModal);
    CentreOnOwner(box, owner);
    QObject::connect(box, &QDialog::finished, box, [box, answered = std::move(answered)](int) {
        box->deleteLater();
        if (!box->Dismissed()) answered(box->Answer());
    });
    box->show();
    return box;
}

}  // namespace

Message* OpenMessage(QWidget* owner, const QString& text, MessageFace face, int zoom,
                     std::function<void(MessageAnswer)> answered, bool ownCountdown) {
    if (const Message::AutoAnswer& hook = AutoAnswerHook()) {
        if (std::optional<MessageAnswer> answer = hook(text, face)) {
            answered(*answer);
            return nullptr;
        }
    }
    // A box asked for by a window that was shown a moment ago (the greeting
    // at start-up) opens once that window has been painted: the window is
    // not held back by the box, whose font is loaded then.
    QWindow* window = owner != nullptr ? owner->window()->windowHandle() : nullptr;
    if (window != nullptr && window->isVisible() && !window->isExposed() &&
        !(window->windowStates() & Qt::WindowMinimized)) {
        QPointer<QWidget> guard(owner);
        new AfterFirstExpose(window, [guard, text, face, zoom, ownCountdown, answered = std::move(answered)]() mutable {
            if (guard) ShowMessageBox(guard, text, face, zoom, std::move(answered), ownCountdown);
        });
        return nullptr;
    }
    return ShowMessageBox(owner, text, face, zoom, std::move(answered), ownCountdown);
}

}  // namespace plimo

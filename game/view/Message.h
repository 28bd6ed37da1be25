// The game's message box `Message`: one short text in a large font beside
// the character's face, without a title bar, centred on the screen, modal
// over the play window. Face 100 carries the continue offer's countdown.
#pragma once

#include "game/core/GameUi.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <optional>

class QLabel;

namespace plimo {

class Message : public QDialog {
    Q_OBJECT

public:
    static constexpr int kOuterWidth = 264;
    static constexpr int kOuterHeight = 87;
    static constexpr int kFrame = 3;  // the fixed dialog frame
    static constexpr double kFontPoints = 27.75;

    explicit Message(QWidget* owner);

    // The whole multiple the box is drawn at, as the play area: every size,
    // place, the font and the face; the layout stays.
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }

    // The steps of ShowMessage before the showing.
    void SetText(const QString& text);
    void SetFace(MessageFace face);

    QString Text() const;
    int Counter() const { return counter_; }
    bool CountdownRunning() const { return countdown_.isActive(); }
    MessageAnswer Answer() const;

    // The accept action: closes the window, accepted.
    void UnloadMe();
    // Closes the window without accepting.
    void Decline();
    // One tick of the countdown: "Continue? " and the lowered counter;
    // at 0 the window closes, timed out.
    void CountdownTick();
    // Off: the countdown is its owner's (the game's runner), which shows
    // each second with ShowSecondsLeft and answers at 0; the box counts
    // nothing itself. Before SetFace.
    void SetOwnCountdown(bool own) { ownCountdown_ = own; }
    void ShowSecondsLeft(int seconds);
    // Closes the window with no answer of its own: the message has been
    // answered elsewhere.
    void Dismiss();
    bool Dismissed() const { return dismissed_; }

    // --- For tests -------------------------------------------------------------
    // The countdown's interval (1000 milliseconds).
    static void SetCountdownInterval(int milliseconds);
    // When set, OpenMessage asks this first; a value answers the message
    // at once without showing it.
    using AutoAnswer = std::function<std::optional<MessageAnswer>(const QString& text, MessageFace face)>;
    static void SetAutoAnswer(AutoAnswer answer);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum Result { ResultDeclined = 0, ResultAccepted = 1, ResultTimedOut = 2 };

    QLabel* face_ = nullptr;   // Image1
    QLabel* label_ = nullptr;  // LabelMsg
    QTimer countdown_;         // Timer1
    int counter_ = 10;
    int zoom_ = 1;
    bool ownCountdown_ = true;
    bool dismissed_ = false;
    Picture picture_ = Picture::Standing;
};

// Opens the message box, owned by `owner`, centred on the screen and modal
// to the application, and returns at once (no event loop of its own runs).
// `answered` is called once, with how the box was closed; the box deletes
// itself afterwards. Returns the box; or nullptr when the test hook answered
// (then `answered` has run already), or when the owner's window has just
// been shown and not yet painted (the box then opens once it has been).
// `ownCountdown` off: the continue offer's countdown is the owner's (see
// Message::SetOwnCountdown). A box dismissed calls nothing.
Message* OpenMessage(QWidget* owner, const QString& text, MessageFace face, int zoom,
                     std::function<void(MessageAnswer)> answered, bool ownCountdown = true);

}  // namespace plimo

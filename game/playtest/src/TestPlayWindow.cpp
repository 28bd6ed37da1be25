#include "TestPlayWindow.h"

#include "game/view/Message.h"
#include "game/view/PlayView.h"
#include "game/view/PictureArt.h"
#include "game/view/Zoom.h"
#include "ui/WindowMisc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace plimo::playtest {

namespace {

const QString kWindowName = QCoreApplication::translate("TestPlayWindow", "ﾃｽﾄﾌﾟﾚｲ");

}  // namespace

TestPlayWindow::TestPlayWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      view_(new PlayView(this)),
      field_(*view_),
      // A test-play leaves no trace: no record and no unlock.
      host_(GameOutside{.field = &field_, .window = this, .messages = this}, HostSettings{{}, false, false}),
      timer_(host_, scratchBook_),
      runner_(host_) {
    host_.SetPlayWatch(&timer_);
    setObjectName(QStringLiteral("TestPlay"));
    setWindowTitle(kWindowName);
    setModal(true);

    // At the size the game's window takes: the player's choice of the game's
    // size, or the game's automatic one, on the editor's screen. No frame
    // yet: a usual title bar is guessed.
    const QScreen* shown = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const int zoom = PlayersWindowZoom(shown, WindowChrome{2, 24, 0});
    view_->SetPlayArea(QSize(kPlayAreaWidth, kPlayAreaHeight), zoom);
    view_->setFixedSize(QSize(kPlayAreaWidth, kPlayAreaHeight) * zoom);
    view_->SetTilePicture(BuiltInTileBitmap().toImage());
    view_->SetFoodPicture(CharacterPixmap(Picture::Food));
    QPalette colours = view_->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    view_->setPalette(colours);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->installEventFilter(this);
    setFocusProxy(view_);
    connect(view_, &PlayView::CharacterDoubleClicked, this,
            [this] { runner_.Menu(clock_.Now(), MenuCommand::Diagnostic); });
    runner_.OnMessageClosed([this] {
        for (Message* box : findChildren<Message*>()) box->Dismiss();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TestPlayWindow::~TestPlayWindow() {
    host_.SetPlayWatch(nullptr);
    // The engine ends before the window that draws it.
    if (!host_.Ended()) host_.GameExit();
}

void TestPlayWindow::Start(const std::string& path, int index, std::uint32_t seed) {
    clock_.Start();
    host_.SetPlayArea(kPlayAreaWidth, kPlayAreaHeight);
    // The speed command is not offered; the clock waits anew all the same.
    host_.OnClockChanged([this] { clock_.Schedule(); });
    runner_.PlayFromStage(clock_.Now(), Progress{}, path, index, seed);
    if (Finished()) return;
    if (host_.State().body.StageIndex != index) {  // nothing started
        Finish(Ending::Failed, QCoreApplication::translate("TestPlayWindow", "ステージ%1を始められません。").arg(index).toStdString());
        return;
    }
    // A message of the start (a miss on the start cell) comes first; the
    // window shows when it is answered.
    if (host_.MessagePending())
        showAfterAnswer_ = true;
    else
        ShowWindow();
}

void TestPlayWindow::ShowWindow() {
    adjustSize();
    CentreOnScreen(this);
    show();
    raise();
    activateWindow();
    view_->setFocus(Qt::OtherFocusReason);
    clock_.Schedule();
}

void TestPlayWindow::SetClock(Clock clock) { clock_.SetSource(std::move(clock)); }

void TestPlayWindow::RunClock() { clock_.Wake(); }

// Every key of the play view ends here. Esc stops the test-play, also
// while a message of the play is open.
bool TestPlayWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched != view_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool inMessage = modalDepth_ > 0 && widget != nullptr && widget->window() != this &&
                               widget->window()->parentWidget() == this;
        if (!inMessage || key->key() != Qt::Key_Escape) return QDialog::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress) Finish(Ending::Stopped);
        return true;
    }
    if (unloaded_) return true;
    if (key->key() == Qt::Key_Escape) {
        if (event->type() == QEvent::KeyPress) Finish(Ending::Stopped);
        return true;
    }
    // The game's own keys (the runner's defaults: test-play knows no
    // player's bindings).
    if (event->type() == QEvent::KeyPress)
        runner_.KeyDown(clock_.Now(), key->key());
    else if (!key->isAutoRepeat())
        runner_.KeyUp(clock_.Now(), key->key());
    clock_.Schedule();
    return true;
}

void TestPlayWindow::reject() { Finish(Ending::Stopped); }

// Ends the engine, closes a message still open and then the window.
void TestPlayWindow::Finish(Ending ending, std::string error) {
    if (outcome_) return;
    host_.SetNow(runner_.SessionTime(clock_.Now()));
    outcome_ = TestPlayResult{ending, host_.Now(), std::move(error)};
    if (ending == Ending::Cleared) outcome_->ticks = timer_.StageTicks();
    host_.SetPlayWatch(nullptr);
    if (!host_.Ended()) host_.GameExit();
    unloaded_ = true;
    clock_.Stop();
    for (QDialog* dialog : findChildren<QDialog*>()) {
        if (dialog->isVisible()) dialog->reject();
    }
    done(QDialog::Rejected);
}

// --- GameWindow ------------------------------------------------------------------

void TestPlayWindow::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption) + QStringLiteral(" - ") + kWindowName);
}

// The clear of the stage and the game over are the outcomes; any other
// message (a miss) is shown as the game shows it.
void TestPlayWindow::ShowMessage(const std::string& text, MessageFace face) {
    if (unloaded_) return;
    const PlayState& state = host_.State();
    if (state.gameMode == ModeGameOver) {
        Finish(Ending::GameOver);
        return;
    }
    if (face == FaceHappy && state.gameMode == ModePlaying && state.bananasLeft == 0) {
        Finish(Ending::Cleared);
        return;
    }
    ++modalDepth_;
    qApp->installEventFilter(this);
    OpenMessage(this, QString::fromStdString(text), face, view_->Zoom(), [this](MessageAnswer answer) {
        if (--modalDepth_ == 0) qApp->removeEventFilter(this);
        if (unloaded_) return;
        activateWindow();
        view_->setFocus(Qt::OtherFocusReason);
        runner_.Answer(clock_.Now(), answer);
        if (showAfterAnswer_ && !unloaded_ && !host_.MessagePending()) {
            showAfterAnswer_ = false;
            ShowWindow();
        }
        clock_.Schedule();
    });
}

void TestPlayWindow::ShowDiagnostic(const std::string& text) {
    if (unloaded_) return;
    QMessageBox box(QMessageBox::NoIcon, kWindowName, QString::fromStdString(text), QMessageBox::Ok, this);
    box.exec();
}

// The only error is a stage file that cannot be read back.
void TestPlayWindow::ShowError(const std::string& text) { Finish(Ending::Failed, text); }

void TestPlayWindow::Beep() { QApplication::beep(); }

void TestPlayWindow::UnloadPlayWindow(const Progress&) {
    unloaded_ = true;
    clock_.Stop();
}

}  // namespace plimo::playtest

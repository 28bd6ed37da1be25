#include "game/windows/FormMain.h"

#include "settings/UnlockFiles.h"
#include "game/music/MusicPlayer.h"
#include "game/windows/FormAbout.h"
#include "game/windows/FormMusic.h"
#include "game/windows/KeyCodes.h"
#include "game/windows/Message.h"
#include "game/windows/PlayView.h"
#include "settings/SettingsStore.h"
#include "ui/Artwork.h"
#include "ui/WindowMisc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>

namespace plimo {

namespace {

const QString kTitle = QStringLiteral("ぷりも");

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Colour values hold red in the low byte.
QColor ColourFromValue(std::int32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace

FormMain::FormMain(std::string stageFolder, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowCloseButtonHint),
      engine_(*this, stageFolder),
      session_(engine_),
      stageFolder_(std::move(stageFolder)),
      quit_([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(kTitle);

    view_ = new PlayView(this);
    view_->setFixedSize(kClientWidth, kClientHeight);
    view_->SetTilePicture(BuiltInTileBitmap().toImage());
    view_->SetFoodPicture(CharacterPixmap(Picture::Food));
    QPalette colours = view_->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    view_->setPalette(colours);
    setCentralWidget(view_);
    setFocusProxy(view_);
    view_->installEventFilter(this);
    connect(view_, &PlayView::CharacterDoubleClicked, this,
            [this] { engine_.CharacterDoubleClicked(); });

    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    clockTimer_.setObjectName(QStringLiteral("Clock"));
    clockTimer_.setTimerType(Qt::PreciseTimer);
    clockTimer_.setSingleShot(true);
    connect(&clockTimer_, &QTimer::timeout, this, &FormMain::OnClock);
}

FormMain::~FormMain() = default;

void FormMain::Start(const Progress& progress, std::uint32_t seed) {
    clock_.start();
    session_.Start(progress, seed);
    ScheduleClock();
}

void FormMain::EndProgram() {
    if (unloaded_) return;
    engine_.GameExit();
    // The engine ignores commands while one of its modal windows is open;
    // the session ends the program all the same.
    if (unloaded_) return;
    if (progressSaved) SaveProgress(engine_.CurrentProgress());
    UnloadPlayWindow(engine_.CurrentProgress());
}

// --- Timers and keys ------------------------------------------------------------

void FormMain::OnTick() {
    if (modalDepth_ > 0 || unloaded_) return;
    engine_.CharacterTick();
}

void FormMain::OnIdleTick() {
    if (modalDepth_ > 0 || unloaded_) return;
    engine_.IdleTick();
}

void FormMain::OnClock() {
    if (unloaded_) return;
    session_.RunDue(clock_.elapsed(), [](TimerEvent) { return true; });
    ScheduleClock();
}

void FormMain::ScheduleClock() {
    if (unloaded_ || !clock_.isValid()) return;
    const std::int64_t wait = session_.NextDue() - clock_.elapsed();
    clockTimer_.start(static_cast<int>(wait > 0 ? wait : 0));
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && HandleKey(event)) return true;
    return QMainWindow::eventFilter(watched, event);
}

// Every key of the play view ends here: none moves the focus or reaches the
// menu bar. A held key repeats its key-down; its key-up comes once.
bool FormMain::HandleKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (unloaded_) return true;
    const std::optional<GameKey> code = GameKeyOfQtKey(key->key());
    if (!code) return true;
    ClockNow();
    if (event->type() == QEvent::KeyPress) {
        engine_.KeyDown(*code);
    } else if (!key->isAutoRepeat()) {
        engine_.KeyUp(*code);
    }
    return true;
}

void FormMain::TakeBackKeys() {
    if (unloaded_ || !isVisible() || isMinimized()) return;
    activateWindow();
    view_->setFocus(Qt::OtherFocusReason);
}

void FormMain::closeEvent(QCloseEvent* event) {
    EndProgram();
    event->accept();
}

void FormMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !unloaded_) {
        engine_.Minimized();
    }
    QMainWindow::changeEvent(event);
}

void FormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!musicLayerAllowed_) {
        musicLayerAllowed_ = true;
        // Loading the sound layer waits until the window is up.
        QTimer::singleShot(0, this, [this] {
            if (!pendingMusic_.empty()) StartMusicLayer();
        });
    }
}

// --- GameUi: the play field --------------------------------------------------------

void FormMain::SetCharacterPicture(Picture picture) {
    view_->SetCharacterPicture(CharacterPixmap(picture));
}

void FormMain::MoveCharacter(int x, int y) { view_->MoveCharacter(x, y); }

void FormMain::MoveStage(int x, int y) { view_->MoveStage(x, y); }

void FormMain::SetStageVisible(bool visible) { view_->SetStageVisible(visible); }

void FormMain::SizeStage(int width, int height) { view_->SizeStage(width, height); }

void FormMain::CopyTile(int tile, int x, int y) { view_->CopyTile(tile, x, y); }

bool FormMain::LoadTileBitmap(const std::string& path) {
    return view_->LoadTilePicture(FromUtf8(path));
}

void FormMain::SetFoodVisible(int index, bool visible) { view_->SetFoodVisible(index, visible); }

void FormMain::MoveFood(int index, int x, int y) { view_->MoveFood(index, x, y); }

void FormMain::SetBackColour(std::int32_t colour) {
    view_->SetBackColour(ColourFromValue(colour));
}

void FormMain::SetCaption(const std::string& caption) { setWindowTitle(FromUtf8(caption)); }

// --- GameUi: messages --------------------------------------------------------------

MessageAnswer FormMain::ShowMessage(const std::string& text, MessageFace face) {
    if (unloaded_) return MessageAnswer::Declined;
    ModalScope modal(*this);
    return plimo::ShowMessage(this, FromUtf8(text), face);
}

void FormMain::ShowDiagnostic(const std::string& text) {
    if (unloaded_) return;
    ModalScope modal(*this);
    QMessageBox box(QMessageBox::NoIcon, kTitle, FromUtf8(text), QMessageBox::Ok, this);
    box.exec();
}

void FormMain::ShowError(const std::string& text) {
    if (unloaded_) return;
    ModalScope modal(*this);
    QMessageBox box(QMessageBox::Warning, kTitle, FromUtf8(text), QMessageBox::Ok, this);
    box.exec();
}

void FormMain::Beep() { QApplication::beep(); }

// --- GameUi: start-up and menus -------------------------------------------------------

void FormMain::CentreAndShowPlayWindow() {
    adjustSize();
    CentreOnScreen(this);
    show();
    raise();
    activateWindow();
    view_->setFocus(Qt::OtherFocusReason);
}

void FormMain::SetTickInterval(int milliseconds) {
    ClockNow();
    session_.RestartTick(milliseconds);
    ScheduleClock();
}

// --- GameUi: dialogs -------------------------------------------------------------------

std::optional<std::string> FormMain::ChooseStageFile(const std::string& initialFolder) {
    if (unloaded_) return std::nullopt;
    ModalScope modal(*this);
    if (chooser_) return chooser_(initialFolder);
    QFileDialog dialog(this, QStringLiteral("ステージファイルを開く"), FromUtf8(initialFolder),
                       QStringLiteral("ステージファイル (*.stg)"));
    dialog.setObjectName(QStringLiteral("CM"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || unloaded_) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return files.front().toStdString();
}

void FormMain::ShowMusicDialog(Progress& progress) {
    if (unloaded_) return;
    ModalScope modal(*this);
    plimo::ShowMusicDialog(this, progress, FromUtf8(stageFolder_));
}

void FormMain::ShowAbout() {
    if (unloaded_) return;
    ModalScope modal(*this);
    ShowAboutBox(this);
}

// --- GameUi: music -------------------------------------------------------------------

void FormMain::PlayMusic(MusicSlot, const std::string& file) {
    if (unloaded_) return;
    if (file.empty()) {
        StopMusic();
        return;
    }
    pendingMusic_ = file;
    if (musicLayerAllowed_ && (music_ || isVisible())) StartMusicLayer();
}

void FormMain::StopMusic() {
    pendingMusic_.clear();
    if (music_) music_->Stop();
}

void FormMain::StartMusicLayer() {
    if (!music_) music_ = std::make_unique<MusicPlayer>();
    if (!pendingMusic_.empty()) music_->PlayLoop(pendingMusic_);
    pendingMusic_.clear();
}

// --- GameUi: ending ----------------------------------------------------------------

void FormMain::RenameUnlockFiles() { plimo::RenameUnlockFiles(stageFolder_); }

void FormMain::SaveProgress(const Progress& progress) {
    if (progressWritten_) return;
    plimo::SaveProgress(progress);
    progressWritten_ = true;
}

void FormMain::UnloadPlayWindow(const Progress&) {
    if (unloaded_) return;
    unloaded_ = true;
    clockTimer_.stop();
    if (music_) music_->Stop();
    pendingMusic_.clear();
    CloseModalWindows();
    hide();
    if (quit_) quit_();
}

// A modal window still open when the program ends (the session ends during
// a message) is closed with no choice, so that its loop returns.
void FormMain::CloseModalWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && dialog->isVisible()) dialog->reject();
    }
}

}  // namespace plimo

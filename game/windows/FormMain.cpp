#include "game/windows/FormMain.h"

#include "settings/UnlockFiles.h"
#include "game/music/MusicPlayer.h"
#include "game/windows/BindingsDialog.h"
#include "game/windows/FormAbout.h"
#include "game/windows/FormMusic.h"
#include "game/view/Message.h"
#include "game/view/PlayView.h"
#include "game/view/Preferences.h"
#include "game/windows/ReplayWatch.h"
#include "game/view/PictureArt.h"
#include "settings/SettingsStore.h"
#include "ui/StartupProbe.h"
#include "ui/WindowMisc.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleHints>
#include <QCoreApplication>

namespace plimo {

namespace {

QString kTitle() { return QCoreApplication::translate("FormMain", "ぷりも"); }

// A stall longer than this (a suspended machine) is not caught up: the
// session's time stands still for it.
constexpr std::int64_t kMaxLag = 250;

constexpr int kPadPollBusy = 16;     // ms, while a pad is plugged in
constexpr int kPadPollIdle = 500;    // ms, to notice one plugged in
constexpr int kPadRepeatDelay = 500;  // ms before a held pad button repeats

GameKey GameKeyOf(input::Action action) {
    switch (action) {
        case input::Action::Left: return GameKey::Left;
        case input::Action::Right: return GameKey::Right;
        case input::Action::Down: return GameKey::Down;
        case input::Action::Smile: return GameKey::Smile;
        default: return GameKey::Jump;
    }
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The pictures and colours every play view starts with.
void DressView(PlayView& view) {
    view.SetTilePicture(BuiltInTileBitmap().toImage());
    view.SetFoodPicture(CharacterPixmap(Picture::Food));
    QPalette colours = view.palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    view.setPalette(colours);
}

}  // namespace

FormMain::FormMain(std::string stageFolder, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowCloseButtonHint),
      view_(new PlayView(this)),
      field_(*view_),
      stageFolder_(std::move(stageFolder)),
      host_(GameOutside{&field_, this, this, this, this}, HostSettings{stageFolder_, true, true, true}),
      keeper_(host_, records_),
      quit_([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(kTitle());
    KeepModalDialogsWithOwner(this);

    view_->setFixedSize(kClientWidth, kClientHeight);
    DressView(*view_);
    setCentralWidget(view_);
    setFocusProxy(view_);
    view_->installEventFilter(this);
    connect(view_, &PlayView::CharacterDoubleClicked, this, [this] {
        if (StampedInput()) host_.CharacterDoubleClicked();
    });

    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    clock_.SetMaxLag(kMaxLag);
    host_.OnClockChanged([this] { clock_.Schedule(); });
    host_.OnGameRecorded([this](const std::string& text, const std::string& recordedAt) {
        KeepReplay(text, recordedAt);
    });
    // Only the player's own game keeps records: a watched replay and the
    // editor's test-play run on hosts of their own.
    host_.SetPlayWatch(&keeper_);
    keeper_.OnNewRecord([this](const records::RecordKey&, const records::Record&) { KeepRecord(); });
    host_.OnTimer([this](TimerEvent, std::int64_t) { UpdateRecordsView(); });

    padTimer_.setObjectName(QStringLiteral("GamePads"));
    padTimer_.setInterval(kPadPollIdle);
    connect(&padTimer_, &QTimer::timeout, this, &FormMain::PollGamePads);
}

FormMain::~FormMain() {
    host_.SetPlayWatch(nullptr);
    watch_.reset();
    watchPause_.reset();
}

void FormMain::Start(const Progress& progress, std::uint32_t seed) {
    LoadRecords();
    clock_.Start();
    host_.Start(progress, seed);
    clock_.Schedule();
}

void FormMain::EndProgram() {
    if (unloaded_) return;
    StopWatching();
    if (StampedInput()) host_.GameExit();
    // The engine ignores commands while one of its modal windows is open;
    // the session ends the program all the same.
    if (unloaded_) return;
    if (host_.ProgressSaved()) SaveProgress(host_.CurrentProgress());
    UnloadPlayWindow(host_.CurrentProgress());
}

// --- Timers and keys ------------------------------------------------------------

void FormMain::OnTick() {
    if (modalDepth_ > 0 || unloaded_) return;
    host_.TickNow();
    UpdateRecordsView();
}

void FormMain::OnIdleTick() {
    if (modalDepth_ > 0 || unloaded_) return;
    host_.IdleNow();
}

std::int64_t FormMain::SessionTime() const { return clock_.Now(); }

// A modal window holds the session's clock: the timers wait for it. They
// run one by one at the times they are due, as on the virtual clock of
// plimo-sim, so a late wake-up changes nothing of the play.
void FormMain::OnClock(std::int64_t now) {
    if (unloaded_ || modalDepth_ > 0) return;
    host_.RunTimers(now, true);
}

// An input comes after the timer events due before it and never before the
// last input: the session's clock moves on by the difference.
std::int64_t FormMain::StampInput() {
    const std::int64_t now = clock_.CaughtUp();
    const std::int64_t t = host_.InputAt(now, !unloaded_ && modalDepth_ == 0);
    clock_.Shift(t - now);
    return t;
}

// Inputs that reach the engine while one of its modal windows is open are
// ignored by it, and are not kept.
bool FormMain::StampedInput() {
    if (unloaded_ || watch_) return false;
    if (modalDepth_ > 0 || host_.ModalOpen()) return true;
    StampInput();
    return !unloaded_;
}

void FormMain::RunInput(const std::function<void()>& command) {
    if (StampedInput()) command();
}

void FormMain::KeepReplay(const std::string& text, const std::string& recordedAt) {
    std::string why;
    const std::string path = replay::SaveReplay(replay::ReplayFolder(), recordedAt, text, 50, &why);
    if (!path.empty()) {
        lastReplay_ = path;
        return;
    }
    // Said once a session, without stopping the game.
    if (replayLossSaid_) return;
    replayLossSaid_ = true;
    std::fprintf(stderr, "plimo: the replay of the last game cannot be kept: %s\n", why.c_str());
    if (!unloaded_)
        Notify(QCoreApplication::translate("FormMain", "最後のゲームのリプレイを保存できませんでした（") + FromUtf8(why) +
               QCoreApplication::translate("FormMain", "）。\nこのあとのゲームも保存できないときは、もう知らせません。"));
}

std::string FormMain::CurrentReplay() {
    if (unloaded_) return {};
    StampInput();
    return host_.Snapshot();
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Resize) FitWatchView();
    if (watched == view_ && event->type() == QEvent::Paint && layersPending_) StartLayers();
    if (watched == view_ && HandleKey(event)) return true;
    return QMainWindow::eventFilter(watched, event);
}

// Every key of the play view ends here: none moves the focus or reaches the
// menu bar. A held key repeats its key-down; its key-up comes once.
bool FormMain::HandleKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (unloaded_) return true;
    // Watching, the keys play nothing; Esc stops.
    if (watch_) {
        if (key->key() == Qt::Key_Escape && event->type() == QEvent::KeyPress) {
            watchResult_ = WatchResult::Stopped;
            StopWatching();
        }
        return true;
    }
    if (key->key() == Qt::Key_Escape && fullScreen_ && event->type() == QEvent::KeyPress) {
        SetFullScreen(false);
        return true;
    }
    const input::Input in = input::Input::Key(key->key());
    if (event->type() == QEvent::KeyPress) ActionInput(input::HeldActions::kKeyboard, in, true);
    else if (!key->isAutoRepeat()) ActionInput(input::HeldActions::kKeyboard, in, false);
    return true;
}

// The first press of an action and its last release reach the engine as
// the key they stand for, recorded as that key; a key's own repeats too.
// Pause and self-destruct run their menu commands on the press.
void FormMain::ActionInput(int device, input::Input in, bool down) {
    using Change = input::HeldActions::Change;
    const std::optional<input::Action> bound = bindings_.ActionOf(in);
    if (down && !bound) return;
    const input::HeldActions::Event e = down ? held_.Press(device, in, *bound)
                                             : held_.Release(device, in, bound);
    if (e.change == Change::None) return;
    if (e.action == input::Action::Pause || e.action == input::Action::SelfDestruct) {
        if (e.change != Change::Press) return;
        if (e.action == input::Action::Pause)
            RunInput([this] { host_.MenuPause(); });
        else
            RunInput([this] { host_.Death(); });
        return;
    }
    const GameKey code = GameKeyOf(e.action);
    if (!StampedInput()) return;
    if (e.change == Change::Release)
        host_.KeyUp(code);
    else
        host_.KeyDown(code);
}

// --- Game pads -----------------------------------------------------------------------

bool FormMain::StartGamePads() {
    if (!pads_) pads_ = std::make_unique<pad::GamePads>();
    if (!pads_->Start()) return false;
    PollGamePads();
    return true;
}

void FormMain::PollGamePads() {
    if (!pads_ || unloaded_) {
        padTimer_.stop();
        return;
    }
    for (const pad::PadEvent& e : pads_->Poll()) {
        if (unloaded_) return;
        if (e.kind == pad::PadEvent::Kind::Down || e.kind == pad::PadEvent::Kind::Up)
            OnPadButton(e.device, e.button, e.kind == pad::PadEvent::Kind::Down);
    }
    if (unloaded_) return;
    // Held buttons repeat as held keys do (the engine steers a jump by them).
    if (modalDepth_ == 0 && !host_.ModalOpen()) {
        const int rate = std::max(QGuiApplication::styleHints()->keyboardAutoRepeatRate(), 1);
        for (input::Action action : held_.DueRepeats(clock_.Wall(), kPadRepeatDelay, 1000 / rate)) {
            if (action == input::Action::Pause || action == input::Action::SelfDestruct) continue;
            const GameKey code = GameKeyOf(action);
            if (StampedInput()) host_.KeyDown(code);
            if (unloaded_) return;
        }
    }
    padTimer_.setInterval(pads_->Attached() > 0 ? kPadPollBusy : kPadPollIdle);
    if (!padTimer_.isActive()) padTimer_.start();
}

// While a window of the game is open the engine takes no pad input: a
// press answers a message or goes to "操作の設定"; a release only lets go.
void FormMain::OnPadButton(int device, input::PadButton button, bool down) {
    const input::Input in = input::Input::Pad(button);
    const bool windowOpen = modalDepth_ > 0 || host_.ModalOpen() ||
                            QApplication::activeModalWidget() != nullptr;
    if (!windowOpen) {
        ActionInput(device, in, down);
    } else if (!down) {
        held_.Release(device, in, std::nullopt);
    } else if (padCapture_) {
        padCapture_(button);
    } else {
        AnswerShownMessage(button);
    }
}

// The pad's answer is the key's: the shown message gets Enter or Esc.
bool FormMain::AnswerShownMessage(input::PadButton button) {
    if (button != input::PadButton::South && button != input::PadButton::East) return false;
    QWidget* shown = QApplication::activeModalWidget();
    if (qobject_cast<Message*>(shown) == nullptr && qobject_cast<QMessageBox*>(shown) == nullptr)
        return false;
    const int key = button == input::PadButton::South ? Qt::Key_Return : Qt::Key_Escape;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(shown, &press);
    return true;
}

void FormMain::TakeBackKeys() {
    if (unloaded_ || !isVisible() || isMinimized()) return;
    activateWindow();
    view_->setFocus(Qt::OtherFocusReason);
}

void FormMain::SetBindings(const input::Bindings& bindings) {
    bindings_ = bindings;
    StorePreferences();
}

void FormMain::ShowBindingsDialog() {
    if (unloaded_) return;
    ModalScope modal(*this);
    // The menus' own keys (F2, Del, F11) stay theirs.
    BindingsDialog::ReservedKeys reserved;
    QStringList menuKeys;
    for (QAction* action : actions()) {
        if (action->shortcut().isEmpty()) continue;
        QString caption = action->text();
        caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&'));
        menuKeys << caption + QLatin1Char(' ') + action->shortcut().toString(QKeySequence::NativeText);
        const QKeyCombination key = action->shortcut()[0];
        if (key.keyboardModifiers() == Qt::NoModifier)
            reserved.emplace_back(static_cast<int>(key.key()), caption);
    }
    BindingsDialog dialog(bindings_, std::move(reserved), this, menuKeys.join(QCoreApplication::translate("FormMain", "、")));
    padCapture_ = [&dialog](input::PadButton button) { dialog.PadButtonPressed(button); };
    const int result = dialog.exec();
    padCapture_ = nullptr;
    if (result == QDialog::Accepted && !unloaded_) SetBindings(dialog.Result());
}

void FormMain::closeEvent(QCloseEvent* event) {
    EndProgram();
    event->accept();
}

void FormMain::changeEvent(QEvent* event) {
    // Keys let go in another window are not seen here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        held_.ForgetDevice(input::HeldActions::kKeyboard);
    // Another window takes the focus (not one of the game's own modal windows).
    if (event->type() == QEvent::ActivationChange && pauseWhenLeft_ && !isActiveWindow() &&
        !unloaded_ && modalDepth_ == 0 && QApplication::activeModalWidget() == nullptr &&
        host_.State().gameMode == ModePlaying) {
        RunInput([this] { host_.MenuPause(); });
    }
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !unloaded_) {
        if (StampedInput()) host_.Minimized();
    }
    QMainWindow::changeEvent(event);
}

void FormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!musicLayerAllowed_ && !layersPending_) {
        layersPending_ = true;
        // The sound layer and the pads wait until the window is on the screen:
        // its first picture (a zero-delay timer from here would run before
        // the window server shows it), or a moment, whichever comes first.
        QTimer::singleShot(kLayersAtTheLatest, this, &FormMain::StartLayers);
    }
}

void FormMain::StartLayers() {
    if (musicLayerAllowed_) return;
    musicLayerAllowed_ = true;
    layersPending_ = false;
    QTimer::singleShot(0, this, [this] {
        if (!pendingMusic_.empty()) StartMusicLayer();
        if (padsWhenShown_ && !pads_ && !unloaded_ && !StartGamePads())
            std::fprintf(stderr, "plimo: no game pads: %s\n", GamePadError().c_str());
    });
}

// --- GameUi: the window ---------------------------------------------------------------

void FormMain::SetCaption(const std::string& caption) { setWindowTitle(FromUtf8(caption)); }

// --- GameUi: messages --------------------------------------------------------------

// The box opens over the play window; the engine waits for its answer with
// the session's clock standing still, and no event loop runs in here.
void FormMain::ShowMessage(const std::string& text, MessageFace face) {
    if (unloaded_) return;
    BeginModal();
    StartupPhase("message");
    messageOpen_ = true;
    messageFace_ = face;
    OpenMessage(this, FromUtf8(text), face, CurrentZoom(),
                [this](MessageAnswer answer) { AnswerMessage(answer); });
}

void FormMain::AnswerMessage(MessageAnswer answer) {
    if (!messageOpen_) return;
    messageOpen_ = false;
    EndModal();
    if (unloaded_) return;
    host_.Answer(answer);
    clock_.Schedule();
    if (afterStartUp_ && !unloaded_ && !host_.MessagePending()) std::exchange(afterStartUp_, {})();
}

void FormMain::AfterStartUp(std::function<void()> then) {
    if (unloaded_) return;
    if (host_.MessagePending())
        afterStartUp_ = std::move(then);
    else
        then();
}

void FormMain::ShowDiagnostic(const std::string& text) {
    if (unloaded_) return;
    ModalScope modal(*this);
    QMessageBox box(QMessageBox::NoIcon, kTitle(), FromUtf8(text), QMessageBox::Ok, this);
    box.exec();
}

void FormMain::ShowError(const std::string& text) {
    if (unloaded_) return;
    ModalScope modal(*this);
    QMessageBox box(QMessageBox::Warning, kTitle(), FromUtf8(text), QMessageBox::Ok, this);
    box.exec();
}

void FormMain::Beep() { QApplication::beep(); }

// --- GameUi: start-up and menus -------------------------------------------------------

void FormMain::CentreAndShowPlayWindow() {
    if (!preferencesLoaded_) {
        const Preferences preferences = LoadPreferences();
        // Taken as they are: the window is sized once, below.
        zoomSetting_ = std::clamp(preferences.zoom, 0, 4);
        zoomItems_[zoomSetting_]->setChecked(true);
        pauseWhenLeft_ = preferences.pauseWhenLeft;
        pauseWhenLeftItem_->setChecked(pauseWhenLeft_);
        showTime_ = preferences.showTime;
        showTimeItem_->setChecked(showTime_);
        keeper_.SetGhostShown(preferences.ghost);
        ghostItem_->setChecked(preferences.ghost);
        bindings_ = preferences.bindings;
        place_ = preferences.place;
        if (preferences.fullScreen) SetFullScreen(true);
        preferencesLoaded_ = true;
        StartupPhase("preferences read");
    }
    ApplySize();
    adjustSize();
    if (place_) {
        // Where it was last time, kept whole on this screen (the screen may
        // have changed since).
        const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
        const QPoint at(place_->x, place_->y);
        const QSize outer = size() + QSize(2, 24);  // not yet framed: a usual frame
        move(shown != nullptr ? KeepInside(QRect(at, outer), shown->availableGeometry()) : at);
    } else {
        CentreOnScreen(this);
    }
    if (fullScreen_) {
        if (place_) beforeFullScreen_ = pos();
        showFullScreen();
    } else {
        show();
    }
    StartupPhase("play window shown");
    raise();
    activateWindow();
    view_->setFocus(Qt::OtherFocusReason);
}

// --- GameUi: dialogs -------------------------------------------------------------------

std::optional<std::string> FormMain::ChooseStageFile(const std::string& initialFolder) {
    if (unloaded_) return std::nullopt;
    if (presetChoice_) {
        return std::exchange(presetChoice_, std::nullopt);
    }
    ModalScope modal(*this);
    if (chooser_) {
        return chooser_(initialFolder);
    }
    QFileDialog dialog(this, QCoreApplication::translate("FormMain", "ステージファイルを開く"), QFile::decodeName(initialFolder.c_str()),
                       QCoreApplication::translate("FormMain", "ステージファイル (*.stg)"));
    dialog.setObjectName(QStringLiteral("CM"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || unloaded_) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return QFile::encodeName(files.front()).toStdString();  // the name's bytes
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
    StartupPhase("music layer");
    if (!music_) music_ = std::make_unique<MusicPlayer>();
    if (!pendingMusic_.empty()) music_->PlayLoop(pendingMusic_);
    pendingMusic_.clear();
}

// --- GameUi: ending ----------------------------------------------------------------

void FormMain::RenameUnlockFiles() { plimo::RenameUnlockFiles(stageFolder_); }

void FormMain::SaveProgress(const Progress& progress) {
    if (progressWritten_) return;
    if (plimo::SaveProgress(progress)) {
        progressWritten_ = true;
        return;
    }
    // Not written (a full disk, a settings file the reader refuses): the old
    // file is as it was; said, and tried again at the next save (the exit).
    const std::string path = SettingsFilePath().toStdString();
    const std::string refused = UnreadableSettings();
    std::fprintf(stderr, "plimo: the progress cannot be saved in %s%s%s\n", path.c_str(), refused.empty() ? "" : ": ",
                 refused.c_str());
    if (!unloaded_)
        Notify(QCoreApplication::translate("FormMain", "進行状況を保存できませんでした。\n%1").arg(FromUtf8(path)));
}

// --- Watching a replay ---------------------------------------------------------------

void FormMain::Warn(const QString& text) {
    ModalScope modal(*this);
    QMessageBox box(QMessageBox::Warning, kTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

bool FormMain::WatchReplay(const std::string& path) {
    if (unloaded_ || watch_) return false;
    replay::LoadedReplay loaded;
    std::string error;
    if (!replay::LoadReplay(path, loaded, error)) {
        Warn(QCoreApplication::translate("FormMain", "リプレイを読み込めません。\n%1").arg(FromUtf8(error)));
        return false;
    }
    // Nothing is played on a stage other than the one recorded.
    if (const auto problem = replay::ChangedStageFile(loaded.file)) {
        const QString stage = FromUtf8(problem->path);
        Warn(problem->unreadable
                 ? QCoreApplication::translate("FormMain", "リプレイのステージファイル \"%1\" を読み込めません。").arg(stage)
                 : QCoreApplication::translate("FormMain", "ステージファイル \"%1\" はリプレイの記録の後に変更されています。\n"
                                  "このリプレイは再生できません。")
                       .arg(stage));
        return false;
    }
    if (unloaded_) return false;

    watchPause_.emplace(*this);
    watchResult_ = WatchResult::None;
    playerCaption_ = windowTitle();
    watchView_ = new PlayView(view_);
    watchView_->setObjectName(QStringLiteral("WatchView"));
    watchView_->setFocusPolicy(Qt::NoFocus);
    DressView(*watchView_);
    FitWatchView();
    watchView_->show();
    watch_ = std::make_unique<ReplayWatch>(std::move(loaded), *watchView_);
    connect(watch_.get(), &ReplayWatch::CaptionChanged, this, [this](const QString& caption) {
        setWindowTitle(QCoreApplication::translate("FormMain", "リプレイ: %1").arg(caption));
    });
    // The end is handled once the watched engine's event has returned.
    connect(watch_.get(), &ReplayWatch::Finished, this, [this] {
        QTimer::singleShot(0, this, &FormMain::WatchEnded);
    });
    watchItem_->setEnabled(false);
    stopWatchItem_->setEnabled(true);
    watch_->Start();
    return true;
}

// The last frame stays up while the end is told.
void FormMain::WatchEnded() {
    if (!watch_ || !watch_->Done()) return;
    const bool matched = watch_->MatchesRecording();
    watchResult_ = matched ? WatchResult::Matched : WatchResult::Differed;
    setWindowTitle(QCoreApplication::translate("FormMain", "リプレイ: 再生終了"));
    {
        ModalScope modal(*this);
        QMessageBox box(QMessageBox::Information, kTitle(),
                        matched ? QCoreApplication::translate("FormMain", "リプレイの再生が終わりました。")
                                : QCoreApplication::translate("FormMain", "リプレイの再生が終わりました。\n"
                                                 "記録とは違う結果になりました。"),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("WatchEndedBox"));
        box.exec();
    }
    StopWatching();
}

void FormMain::StopWatching() {
    if (!watch_) return;
    if (watchResult_ == WatchResult::None) watchResult_ = WatchResult::Stopped;
    watch_.reset();
    delete watchView_;
    watchView_ = nullptr;
    setWindowTitle(playerCaption_);
    watchItem_->setEnabled(true);
    stopWatchItem_->setEnabled(false);
    watchPause_.reset();
}

void FormMain::FitWatchView() {
    if (watchView_ == nullptr) return;
    watchView_->setGeometry(view_->rect());
    watchView_->SetPlayArea(QSize(kClientWidth, kClientHeight), view_->Zoom());
}

void FormMain::UnloadPlayWindow(const Progress&) {
    if (unloaded_) return;
    // The window's place for the next start.
    if (isVisible() && !isFullScreen()) place_ = Preferences::Place{pos().x(), pos().y()};
    else if (beforeFullScreen_) place_ = Preferences::Place{beforeFullScreen_->x(), beforeFullScreen_->y()};
    StorePreferences();
    unloaded_ = true;
    clock_.Stop();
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

namespace plimo {

// --- Time attack -------------------------------------------------------------------

void FormMain::LoadRecords() {
    std::string error;
    if (!records::ReadRecords(records::RecordsFilePath(), records_, error)) {
        // Left as it is: the records of this run are not written over it.
        recordsWritable_ = false;
        Notify(QCoreApplication::translate("FormMain", "記録のファイルを読めません。今回の記録は保存されません。\n%1")
                   .arg(FromUtf8(error)));
    }
}

void FormMain::KeepRecord() {
    newRecordUntil_ = SessionTime() + 2000;
    UpdateRecordsView();
    if (!recordsWritable_) return;
    std::string error, note;
    if (records::WriteRecords(records::RecordsFilePath(), records_, error, &note)) {
        if (!note.empty()) std::fprintf(stderr, "plimo: %s\n", note.c_str());
        return;
    }
    if (recordLossSaid_) return;
    recordLossSaid_ = true;
    Notify(QCoreApplication::translate("FormMain", "記録を保存できません。\n%1").arg(FromUtf8(error)));
}

void FormMain::SetShowTime(bool on) {
    showTime_ = on;
    showTimeItem_->setChecked(on);
    UpdateRecordsView();
    StorePreferences();
}

void FormMain::SetGhostShown(bool on) {
    keeper_.SetGhostShown(on);
    ghostItem_->setChecked(on);
    UpdateRecordsView();
    StorePreferences();
}

void FormMain::UpdateRecordsView() {
    const records::Ghost* ghost = keeper_.CurrentGhost();
    if (ghost != nullptr) {
        const PlayState& g = ghost->State();
        view_->SetGhost(CharacterPixmap(g.picture), QPoint(g.body.X - 2, g.body.Y - g.spriteLift));
    } else {
        view_->SetGhost(QPixmap(), QPoint());
    }
    if (!showTime_) {
        view_->SetCornerText({});
        return;
    }
    const records::Record* best = keeper_.CurrentRecord();
    QStringList lines = {
        QCoreApplication::translate("FormMain", "タイム %1").arg(keeper_.StageTicks()),
        best != nullptr ? QCoreApplication::translate("FormMain", "記録 %1").arg(best->ticks)
                        : QCoreApplication::translate("FormMain", "記録 -")};
    if (newRecordUntil_ >= 0 && SessionTime() < newRecordUntil_)
        lines.append(QCoreApplication::translate("FormMain", "新記録"));
    view_->SetCornerText(lines);
}

}  // namespace plimo

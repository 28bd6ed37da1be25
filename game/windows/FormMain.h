// The play window `FormMain`: the play view, the menus, the two timers and
// the key preview, and the Qt side of everything the engine asks of the
// outside world (GameUi). The game's logic is the engine's; this window only
// shows and forwards.
#pragma once

#include "game/core/GameUi.h"
#include "game/host/GameHost.h"
#include "game/records/Keeper.h"
#include "game/records/Records.h"
#include "game/input/Bindings.h"
#include "game/pad/GamePads.h"
#include "game/replay/Replay.h"
#include "game/input/PreferencesText.h"
#include "game/view/PlayViewField.h"
#include "game/view/WallClock.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QMenu;

namespace plimo {

class MusicPlayer;
class PlayView;
class ReplayWatch;

class FormMain : public QMainWindow,
                 public GameWindow,
                 public GameMessages,
                 public GameAudio,
                 public GameStore {
    Q_OBJECT

public:
    static constexpr int kClientWidth = kPlayAreaWidth;  // 347 x 268 outer under a classic frame
    static constexpr int kClientHeight = kPlayAreaHeight;
    static constexpr int kStageItems = 30;

    // `stageFolder` ends in "/".
    explicit FormMain(std::string stageFolder, QWidget* parent = nullptr);
    ~FormMain() override;

    // Start-up after the single-instance test: the session seeds and runs the
    // engine's start-up (menus, new game, window shown, greeting); then its
    // clock runs.
    void Start(const Progress& progress, std::uint32_t seed);

    // The program ends as by the exit command; for the end of the session
    // and closing the window. Progress is saved once.
    void EndProgram();
    bool Unloaded() const { return unloaded_; }
    // Off: the run leaves no record, however it ends.
    void SetProgressSaved(bool saved) { host_.SetProgressSaved(saved); }

    // The game this window plays, and its engine.
    GameHost& Host() { return host_; }
    const Cleater& Engine() const { return host_.Engine(); }
    // The session's present time: the wall clock since start-up less the
    // time spent in modal windows and in stalls not caught up.
    std::int64_t SessionTime() const;
    // --- Size --------------------------------------------------------------------
    // The window size item: 0 automatic, else the multiple 1 to 4.
    void SetZoomSetting(int setting);
    int ZoomSetting() const { return zoomSetting_; }
    void SetFullScreen(bool on);
    bool FullScreen() const { return fullScreen_; }
    // The multiple the play area is drawn at now.
    int CurrentZoom() const;
    // "ウィンドウを離れたらポーズ": the game pauses when the window loses the focus.
    void SetPauseWhenLeft(bool on);
    bool PauseWhenLeft() const { return pauseWhenLeft_; }

    // --- Time attack ---------------------------------------------------------------
    // "タイムを表示": the stage time and the record in the play area's corner.
    void SetShowTime(bool on);
    bool ShowTime() const { return showTime_; }
    // "ゴーストと走る": the ghost of the best run beside the player.
    void SetGhostShown(bool on);
    bool GhostShown() const { return keeper_.GhostShown(); }
    // The records of the player's game (none from a watched replay).
    const records::RecordKeeper& Records() const { return keeper_; }
    const records::RecordBook& RecordBook() const { return records_; }
    // Opens "記録" (the records of the set being played).
    void ShowRecordsDialog();

    // --- Keys and pads ---------------------------------------------------------------
    // The player's keys and pad buttons ("操作の設定"); kept in the preferences.
    const input::Bindings& Bindings() const { return bindings_; }
    void SetBindings(const input::Bindings& bindings);
    // Opens "操作の設定".
    void ShowBindingsDialog();
    // Starts the game pads (SDL's controller support): after the window is
    // shown, so that it never delays it. False when SDL cannot.
    bool StartGamePads();
    // The game pads start as soon as the window has been shown (before the
    // greeting is answered, so a pad answers it too).
    void StartGamePadsWhenShown() { padsWhenShown_ = true; }
    std::string GamePadError() const { return pads_ ? pads_->Error() : std::string(); }
    int GamePadCount() const { return pads_ ? pads_->Attached() : 0; }
    // The pads' interval: ~60 Hz while one is plugged in, else slow enough
    // only to notice one plugged in.
    int GamePadPollInterval() const { return padTimer_.interval(); }

    // The replay written last (a game that has ended), or "".
    const std::string& LastReplayPath() const { return lastReplay_; }
    // The replay of the game in progress up to now.
    std::string CurrentReplay();
    PlayView* View() const { return view_; }

    // --- Watching a replay -------------------------------------------------------
    // Plays the replay at `path` in the play window, in place of the player's
    // game, which stands still meanwhile. A replay that cannot be read or
    // whose stage file has changed is reported and nothing runs. False when
    // it does not start.
    bool WatchReplay(const std::string& path);
    // Back to the player's game, as it was.
    void StopWatching();
    bool Watching() const { return watch_ != nullptr; }
    ReplayWatch* Watch() const { return watch_.get(); }
    PlayView* WatchView() const { return watchView_; }
    // How the last watched replay ended.
    enum class WatchResult { None, Matched, Differed, Stopped };
    WatchResult LastWatchResult() const { return watchResult_; }
    int OpenModalWindows() const { return modalDepth_; }
    int TickInterval() const { return host_.TickInterval(); }

    // --- Sets opened from outside the menus ---------------------------------------
    // The open-stage command with `path` as the dialog's choice, recorded as
    // that command is (`plimo FILE.stg`, a file handed over by a second start).
    void OpenStageFileAsChosen(const std::string& path);
    // A file handed over by a second start: "" when it will be opened (at
    // once, by OpenStageFileAsChosen), else why it cannot be now.
    std::string OpenHandedFile(const std::string& path);
    // A message box that does not stop the game: what the player should know
    // (the settings file is refused), shown once the greeting is answered.
    void Notify(const QString& text);

    // --- For tests -------------------------------------------------------------
    // What ends the application after the progress is saved (by default
    // QCoreApplication::exit(0)).
    void SetQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }
    // Chooses the stage file in place of the open dialog.
    using StageFileChooser = std::function<std::optional<std::string>(const std::string& folder)>;
    void SetStageFileChooser(StageFileChooser chooser) { chooser_ = std::move(chooser); }
    // Chooses where "最後のゲームを保存" writes, in place of its dialog ("": cancelled).
    void SetSaveReplayChooser(std::function<std::string()> chooser) {
        saveReplayChooser_ = std::move(chooser);
    }
    // Chooses the replay "リプレイを見る" plays, in place of its dialog ("": cancelled).
    void SetWatchReplayChooser(std::function<std::string()> chooser) {
        watchReplayChooser_ = std::move(chooser);
    }
    // The help book's contents page (":/help/plimo/index.html").
    void SetHelpBook(const QString& indexResource) { helpBook_ = indexResource; }

public slots:
    // One tick or idle event at once, outside the session's clock (tests).
    void OnTick();
    void OnIdleTick();
    // Reads the pads' events now (the pad timer's work).
    void PollGamePads();

public:
    // --- GameUi: the window ---
    void SetCaption(const std::string& caption) override;

    // --- GameUi: messages ---
    // Runs `then` once the start-up has ended, that is when the greeting has
    // been answered (at once when no message waits); not when the program
    // ends before.
    void AfterStartUp(std::function<void()> then);

    // Opens the message box and returns; its answer comes back through
    // AnswerMessage when the box closes.
    void ShowMessage(const std::string& text, MessageFace face) override;
    // The answer to the message open (the box's, or any other source's):
    // recorded, the clock goes on, and the session takes it. Does nothing
    // when no message is open.
    void AnswerMessage(MessageAnswer answer);
    void ShowDiagnostic(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void Beep() override;

    // --- GameUi: start-up and menus ---
    void SetOptionMenusVisible(bool speed, bool stageSelect, bool gravity, bool reverse) override;
    void CentreAndShowPlayWindow() override;
    bool ReverseChecked() const;  // the item's check mark
    void SetReverseChecked(bool checked) override;
    void SetStageMenuItem(int index, const std::string& caption, bool visible) override;
    void SetStageMenuItemVisible(int index, bool visible) override;
    void MarkSpeedItem(int interval) override;
    void MarkGravityItem(int level) override;

    // --- GameUi: dialogs, music, ending ---
    std::optional<std::string> ChooseStageFile(const std::string& initialFolder) override;
    void ShowMusicDialog(Progress& progress) override;
    void ShowAbout() override;
    void PlayMusic(MusicSlot slot, const std::string& file) override;
    void StopMusic() override;
    void RenameUnlockFiles() override;
    void SaveProgress(const Progress& progress) override;
    void UnloadPlayWindow(const Progress& progress) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Counts a modal window open (a message also) from BeginModal to
    // EndModal: no timer event reaches the engine meanwhile, and the time
    // is off the session's clock.
    void BeginModal() {
        ++modalDepth_;
        clock_.Hold();
    }
    void EndModal() {
        clock_.Release();
        if (--modalDepth_ > 0) return;
        // The keys let go meanwhile went to the window.
        held_.ForgetDevice(input::HeldActions::kKeyboard);
        TakeBackKeys();
    }
    // A modal window for as long as the scope lives.
    class ModalScope {
    public:
        explicit ModalScope(FormMain& form) : form_(form) { form_.BeginModal(); }
        ~ModalScope() { form_.EndModal(); }
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        FormMain& form_;
    };

    // Menus (FormMainMenus.cpp).
    void BuildMenus();
    QAction* AddCommand(QMenu* menu, const char* name, const QString& caption,
                        std::function<void()> command);
    QAction* AddMarkedItem(QMenu* menu, const char* name, const QString& caption,
                           std::function<void()> command);
    void ShowHelpCommand(bool search);
    void AboutCommand();

    bool HandleKey(QEvent* event);
    // A key (device 0) or pad button went down or up: the action it is
    // bound to, held by every source of it together, reaches the engine.
    void ActionInput(int device, input::Input in, bool down);
    void OnPadButton(int device, input::PadButton button, bool down);
    // While a message is shown, south answers it as Enter and east as Esc.
    bool AnswerShownMessage(input::PadButton button);
    // A wake-up of the session's clock: runs the timer events due by `now`.
    void OnClock(std::int64_t now);
    // The time of an input: after the timer events due before it.
    std::int64_t StampInput();
    // An input is about to reach the host: stamped with its session time
    // (unless a modal window is open). False when no input is taken: the
    // program has ended or a replay is watched.
    bool StampedInput();
    // A menu command as an input of the game.
    void RunInput(const std::function<void()>& command);
    // A game has ended: its replay is kept in the replay folder.
    void KeepReplay(const std::string& text, const std::string& recordedAt);
    void SaveLastGame();
    void WatchReplayCommand();
    void WatchEnded();
    // The watched game's view lies over the player's, at its size and zoom.
    void FitWatchView();
    void Warn(const QString& text);
    void BuildViewMenu();
    // Sizes the play view by the zoom setting and full screen. A multiple at
    // which the window does not fit the screen's available area is disabled
    // in the menu (its tooltip says why) and the largest that fits is used.
    void ApplySize();
    // Moves the window (outer frame) inside the screen's available area.
    void KeepWholeOnScreen();
    // The play window's outer top-left corner kept in the preferences.
    std::optional<Preferences::Place> place_;
    // The outer top-left corner before full screen.
    std::optional<QPoint> beforeFullScreen_;
    // The preferences file follows the menus.
    void StorePreferences();
    bool preferencesLoaded_ = false;
    // After a modal window: the keys come to the play view again, also
    // where no window manager hands the focus back.
    void TakeBackKeys();
    void StartMusicLayer();
    void CloseModalWindows();
    // Reads the records file (at start-up).
    void LoadRecords();
    // A clear made a new record: written at once.
    void KeepRecord();
    // The corner text and the ghost, after the play has moved.
    void UpdateRecordsView();

    PlayView* view_;        // made first: the engine draws into it from the start
    PlayViewField field_;
    std::string stageFolder_;
    GameHost host_;
    records::RecordBook records_;
    records::RecordKeeper keeper_;
    bool showTime_ = false;
    bool recordsWritable_ = true;     // off when the file could not be read
    bool recordLossSaid_ = false;     // a record that could not be kept was said
    std::int64_t newRecordUntil_ = -1;  // session time "新記録" shows until
    QAction* showTimeItem_ = nullptr;
    QAction* ghostItem_ = nullptr;
    // The session's clock: the wall time less the time modal windows held.
    WallClock clock_{[this] { return host_.NextDue(); }, [this](std::int64_t now) { OnClock(now); }};
    std::string lastReplay_;
    int modalDepth_ = 0;
    bool messageOpen_ = false;
    std::function<void()> afterStartUp_;
    MessageFace messageFace_ = FaceStanding;
    bool unloaded_ = false;
    bool progressWritten_ = false;

    QMenu* menuSelect_ = nullptr;
    QMenu* menuSpeed_ = nullptr;    // MSpeed
    QMenu* menuGravity_ = nullptr;  // MenuG
    QAction* menuReverse_ = nullptr;
    std::array<QAction*, kStageItems> stageItems_{};
    std::array<QAction*, 3> speedItems_{};    // 25, 50, 100
    std::array<QAction*, 4> gravityItems_{};  // 0 to 3

    std::unique_ptr<MusicPlayer> music_;
    bool musicLayerAllowed_ = false;  // once the window has been shown
    bool layersPending_ = false;      // shown, not yet on the screen
    static constexpr int kLayersAtTheLatest = 200;  // ms after show
    void StartLayers();
    std::string pendingMusic_;        // asked for before that

    QString helpBook_ = QStringLiteral(":/help/plimo/index.html");
    std::function<void()> quit_;
    StageFileChooser chooser_;
    std::optional<std::string> presetChoice_;  // OpenStageFileAsChosen's file
    bool replayLossSaid_ = false;              // a replay that could not be kept was said
    std::function<std::string()> saveReplayChooser_;
    int zoomSetting_ = 0;
    bool fullScreen_ = false;
    std::array<QAction*, 5> zoomItems_{};  // automatic, 1 to 4
    QAction* fullScreenItem_ = nullptr;
    bool pauseWhenLeft_ = false;
    QAction* pauseWhenLeftItem_ = nullptr;

    input::Bindings bindings_ = input::Bindings::Defaults();
    input::HeldActions held_;
    std::unique_ptr<pad::GamePads> pads_;
    bool padsWhenShown_ = false;
    QTimer padTimer_;
    // While "操作の設定" is open, pad presses go to it.
    std::function<void(input::PadButton)> padCapture_;

    std::function<std::string()> watchReplayChooser_;
    QAction* watchItem_ = nullptr;
    QAction* stopWatchItem_ = nullptr;
    PlayView* watchView_ = nullptr;  // a child of view_, over it
    QString playerCaption_;
    WatchResult watchResult_ = WatchResult::None;
    std::unique_ptr<ReplayWatch> watch_;
    // The player's game stands still while a replay is watched.
    std::optional<ModalScope> watchPause_;
};

}  // namespace plimo

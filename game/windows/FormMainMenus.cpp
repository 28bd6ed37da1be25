// The menu bar of the play window and its commands. Every command is the
// engine's; the check marks are set by the engine alone.
#include "game/windows/FormMain.h"

#include "common/FileWriter.h"
#include "common/RegularFile.h"
#include "common/OneLine.h"
#include "common/Texts.h"

#include "game/view/PlayView.h"
#include "game/records/Par.h"
#include "game/windows/RecordsDialog.h"
#include "game/view/Preferences.h"
#include "game/view/Zoom.h"
#include "ui/Language.h"
#include "ui/HelpWindow.h"
#include "ui/WindowMisc.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QMessageBox>
#include <QTimer>
#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace plimo {

namespace {

constexpr std::array<int, 3> kSpeeds = {25, 50, 100};
constexpr std::array<const char*, 3> kSpeedCaptions = {QT_TRANSLATE_NOOP("FormMain", "速い"), QT_TRANSLATE_NOOP("FormMain", "普通"), QT_TRANSLATE_NOOP("FormMain", "遅い")};
constexpr std::array<const char*, 4> kGravityCaptions = {QT_TRANSLATE_NOOP("FormMain", "無重力"), QT_TRANSLATE_NOOP("FormMain", "低重力"),
                                                           QT_TRANSLATE_NOOP("FormMain", "通常"), QT_TRANSLATE_NOOP("FormMain", "高重力")};

QString kTitle() { return QCoreApplication::translate("FormMain", "ぷりも"); }

QString kNoHelp() { return QCoreApplication::translate("FormMain", "ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。"); }

}  // namespace

QAction* FormMain::AddCommand(QMenu* menu, const char* name, const QString& caption,
                              std::function<void()> command) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
        if (!unloaded_) command();
    });
    return action;
}

// An item with a check mark that only the engine sets: Qt's own toggle on a
// click is taken back before the command runs.
QAction* FormMain::AddMarkedItem(QMenu* menu, const char* name, const QString& caption,
                                 std::function<void()> command) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    connect(action, &QAction::triggered, this,
            [this, action, command = std::move(command)](bool checked) {
                action->setChecked(!checked);
                if (!unloaded_) command();
            });
    return action;
}

void FormMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false);  // part of the window, as the window's size counts on

    QMenu* game = bar->addMenu(QCoreApplication::translate("FormMain", "ゲーム(&G)"));
    game->setObjectName(QStringLiteral("MenuGame"));
    AddCommand(game, "MenuStart", QCoreApplication::translate("FormMain", "スタート(&S)"), [this] { RunInput([this] { host_.MenuStart(); }); })
        ->setShortcut(QKeySequence(Qt::Key_F2));

    menuSelect_ = game->addMenu(QCoreApplication::translate("FormMain", "指定ステージからスタート(&E)"));
    menuSelect_->setObjectName(QStringLiteral("MenuSelect"));
    for (int i = 1; i <= kStageItems; ++i) {
        const QByteArray name = "MenuStage" + QByteArray::number(i);
        // Items 2 to 30 start as copies of item 1.
        stageItems_[i - 1] = AddCommand(menuSelect_, name.constData(), QStringLiteral("ステージ1"),
                                        [this, i] {
                                            RunInput([this, i] { host_.MenuStageItem(i); });
                                        });
    }

    menuSpeed_ = game->addMenu(QCoreApplication::translate("FormMain", "スピード(&E)"));
    menuSpeed_->setObjectName(QStringLiteral("MSpeed"));
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        const int interval = kSpeeds[i];
        const QByteArray name = "Speed" + QByteArray::number(interval);
        speedItems_[i] = AddMarkedItem(menuSpeed_, name.constData(),
                                       QCoreApplication::translate("FormMain", kSpeedCaptions[i]),
                                       [this, interval] {
                                           RunInput([this, interval] { host_.MenuSpeed(interval); });
                                       });
    }

    menuGravity_ = game->addMenu(QCoreApplication::translate("FormMain", "重力(&G)"));
    menuGravity_->setObjectName(QStringLiteral("MenuG"));
    for (int level = 0; level < 4; ++level) {
        const QByteArray name = "Gravity" + QByteArray::number(level);
        gravityItems_[level] = AddMarkedItem(menuGravity_, name.constData(),
                                             QCoreApplication::translate("FormMain", kGravityCaptions[level]),
                                             [this, level] {
                                                 RunInput([this, level] { host_.MenuGravity(level); });
                                             });
    }

    menuReverse_ = AddMarkedItem(game, "MenuReverse", QCoreApplication::translate("FormMain", "反操作(&Ｒ)"),
                                 [this] { RunInput([this] { host_.MenuReverse(); }); });
    AddCommand(game, "MenuMusic", QCoreApplication::translate("FormMain", "音楽の設定(&M)"), [this] { RunInput([this] { host_.MenuMusic(); }); });
    AddCommand(game, "MenuPause", QCoreApplication::translate("FormMain", "ポーズ(&P)"), [this] { RunInput([this] { host_.MenuPause(); }); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    AddCommand(game, "Death", QCoreApplication::translate("FormMain", "自爆(&D)"), [this] { RunInput([this] { host_.Death(); }); })
        ->setShortcut(QKeySequence(Qt::Key_Delete));
    game->addSeparator()->setObjectName(QStringLiteral("S1"));
    AddCommand(game, "MenuOpen", QCoreApplication::translate("FormMain", "ステージの読み込み(&R)"), [this] { RunInput([this] { host_.MenuOpen(); }); });
    game->addSeparator()->setObjectName(QStringLiteral("S2"));
    AddCommand(game, "GameExit", QCoreApplication::translate("FormMain", "終了(&X)"), [this] { EndProgram(); });

    BuildViewMenu();

    QMenu* help = bar->addMenu(QCoreApplication::translate("FormMain", "ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    AddCommand(help, "HelpContents", QCoreApplication::translate("FormMain", "ぷりものヘルプ(&H)"), [this] { ShowHelpCommand(false); });
    AddCommand(help, "HelpSearch", QCoreApplication::translate("FormMain", "ﾄﾋﾟｯｸの検索(&S)"), [this] { ShowHelpCommand(true); });
    help->addSeparator()->setObjectName(QStringLiteral("S3"));
    AddCommand(help, "MenuAbout", QCoreApplication::translate("FormMain", "バージョン情報(&A)"), [this] { AboutCommand(); });

    // A menu left with Esc hands the keys to the menu bar, where the arrows
    // would move between the menus while the game runs on: they go back to
    // the play view, unless another menu of the bar has opened meanwhile.
    for (QAction* item : bar->actions()) {
        if (item->menu() == nullptr) continue;
        connect(item->menu(), &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                // The window's own focus: the window manager may give the
                // window back its activation only after this.
                if (unloaded_ || QApplication::activePopupWidget() != nullptr || focusWidget() != menuBar()) return;
                // The menu bar's own way out of its keys (a second Esc).
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(menuBar(), &escape);
                view_->setFocus(Qt::OtherFocusReason);
            });
        });
    }

    // The shortcuts work also while the menu bar is hidden (full screen).
    for (QAction* action : findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty()) addAction(action);
    }

    // The state at start-up: "普通" and "通常" marked, reverse not marked.
    MarkSpeedItem(50);
    MarkGravityItem(2);
}

// The version box pauses a game that is being played and resumes it after;
// a game the player paused, or one not being played, stays as it is: the
// box is shown without a command of the game.
void FormMain::AboutCommand() {
    if (unloaded_) return;
    if (watch_ == nullptr && modalDepth_ == 0 && !host_.ModalOpen() &&
        host_.State().gameMode != ModePlaying) {
        ShowAbout();
        return;
    }
    RunInput([this] { host_.MenuAbout(); });
}

void FormMain::BuildViewMenu() {
    QMenu* view = menuBar()->addMenu(QCoreApplication::translate("FormMain", "表示(&V)"));
    view->setObjectName(QStringLiteral("MenuView"));
    QMenu* size = view->addMenu(QCoreApplication::translate("FormMain", "ウィンドウの大きさ(&Z)"));
    size->setToolTipsVisible(true);  // why a size is not offered
    size->setObjectName(QStringLiteral("MenuZoom"));
    auto* sizes = new QActionGroup(this);
    const std::array<QString, 5> captions = {QCoreApplication::translate("FormMain", "自動(&A)"), QCoreApplication::translate("FormMain", "1倍(&1)"),
                                             QCoreApplication::translate("FormMain", "2倍(&2)"), QCoreApplication::translate("FormMain", "3倍(&3)"),
                                             QCoreApplication::translate("FormMain", "4倍(&4)")};
    for (int setting = 0; setting < 5; ++setting) {
        QAction* item = size->addAction(captions[setting]);
        item->setObjectName(QStringLiteral("Zoom%1").arg(setting));
        item->setCheckable(true);
        item->setChecked(setting == zoomSetting_);
        sizes->addAction(item);
        connect(item, &QAction::triggered, this, [this, setting] { SetZoomSetting(setting); });
        zoomItems_[setting] = item;
    }
    fullScreenItem_ = view->addAction(QCoreApplication::translate("FormMain", "全画面表示(&F)"));
    fullScreenItem_->setObjectName(QStringLiteral("MenuFullScreen"));
    fullScreenItem_->setCheckable(true);
    fullScreenItem_->setShortcut(QKeySequence(Qt::Key_F11));
    connect(fullScreenItem_, &QAction::triggered, this, [this](bool on) { SetFullScreen(on); });
    pauseWhenLeftItem_ = view->addAction(QCoreApplication::translate("FormMain", "ウィンドウを離れたらポーズ(&P)"));
    pauseWhenLeftItem_->setObjectName(QStringLiteral("MenuPauseWhenLeft"));
    pauseWhenLeftItem_->setCheckable(true);
    connect(pauseWhenLeftItem_, &QAction::triggered, this, [this](bool on) { SetPauseWhenLeft(on); });
    view->addSeparator();
    showTimeItem_ = view->addAction(QCoreApplication::translate("FormMain", "タイムを表示(&T)"));
    showTimeItem_->setObjectName(QStringLiteral("MenuShowTime"));
    showTimeItem_->setCheckable(true);
    connect(showTimeItem_, &QAction::triggered, this, [this](bool on) { SetShowTime(on); });
    ghostItem_ = view->addAction(QCoreApplication::translate("FormMain", "ゴーストと走る(&G)"));
    ghostItem_->setObjectName(QStringLiteral("MenuGhost"));
    ghostItem_->setCheckable(true);
    connect(ghostItem_, &QAction::triggered, this, [this](bool on) { SetGhostShown(on); });
    AddCommand(view, "MenuRecords", QCoreApplication::translate("FormMain", "記録(&R)..."), [this] { ShowRecordsDialog(); });
    view->addSeparator();
    AddCommand(view, "MenuBindings", QCoreApplication::translate("FormMain", "操作の設定(&K)..."), [this] { ShowBindingsDialog(); });
    AddLanguageMenu(view);
    view->addSeparator();
    watchItem_ = AddCommand(view, "MenuWatchReplay", QCoreApplication::translate("FormMain", "リプレイを見る(&W)..."),
                            [this] { WatchReplayCommand(); });
    stopWatchItem_ = AddCommand(view, "MenuStopReplay", QCoreApplication::translate("FormMain", "リプレイを止める(&T)"), [this] {
        watchResult_ = WatchResult::Stopped;
        StopWatching();
    });
    stopWatchItem_->setEnabled(false);
    AddCommand(view, "MenuSaveReplay", QCoreApplication::translate("FormMain", "最後のゲームを保存(&S)..."),
               [this] { SaveLastGame(); });
}

int FormMain::CurrentZoom() const { return view_->Zoom(); }

void FormMain::SetZoomSetting(int setting) {
    zoomSetting_ = std::clamp(setting, 0, 4);
    zoomItems_[zoomSetting_]->setChecked(true);
    ApplySize();
    StorePreferences();
}

void FormMain::SetPauseWhenLeft(bool on) {
    pauseWhenLeft_ = on;
    pauseWhenLeftItem_->setChecked(on);
    StorePreferences();
}

void FormMain::StorePreferences() {
    if (!preferencesLoaded_) return;
    Preferences preferences;
    preferences.zoom = zoomSetting_;
    preferences.fullScreen = fullScreen_;
    preferences.pauseWhenLeft = pauseWhenLeft_;
    preferences.showTime = showTime_;
    preferences.ghost = keeper_.GhostShown();
    preferences.place = place_;
    preferences.bindings = bindings_;
    SavePreferences(preferences);
}

void FormMain::SetFullScreen(bool on) {
    if (on && !fullScreen_ && isVisible() && !isFullScreen()) beforeFullScreen_ = pos();
    fullScreen_ = on;
    StorePreferences();
    fullScreenItem_->setChecked(on);
    menuBar()->setVisible(!on);
    if (on) {
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        view_->setMinimumSize(0, 0);
        view_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        ApplySize();
        if (isVisible()) showFullScreen();
    } else {
        if (isFullScreen()) showNormal();
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        ApplySize();
        // Back to the place it had before, whole on screen once framed again.
        // The frame comes back a moment later: the place is asked again then.
        if (beforeFullScreen_) {
            const QPoint place = *std::exchange(beforeFullScreen_, std::nullopt);
            move(place);
            QTimer::singleShot(200, this, [this, place] {
                if (fullScreen_) return;
                move(place);
                KeepWholeOnScreen();
            });
        }
    }
    TakeBackKeys();
}

// Windowed, the view is the play area at the chosen multiple; full screen,
// the view is the screen, with the play area at the largest multiple that
// fits in its middle.
void FormMain::ApplySize() {
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QSize area(kClientWidth, kClientHeight);
    if (fullScreen_) {
        const QSize full = shown != nullptr ? shown->size() : area;
        view_->SetPlayArea(area, FullScreenZoom(full.width(), full.height()));
        FitWatchView();
        return;
    }
    const QRect available = shown != nullptr ? shown->availableGeometry() : QRect(QPoint(), area);
    // The window's outer size at a multiple: the frame (a guess of a usual
    // title bar before the window manager has framed it) and the menu bar
    // around the play area.
    QSize frame = frameGeometry().size() - size();
    if (!isVisible() || frame.isEmpty()) frame = QSize(2, 24);
    const WindowChrome chrome{frame.width(), frame.height(), menuBar()->sizeHint().height()};
    for (int k = 1; k <= 4; ++k) {
        QAction* item = zoomItems_[k];
        const bool fit = k == 1 || ZoomFits(k, available.width(), available.height(), chrome);
        item->setEnabled(fit);
        item->setToolTip(fit ? QString()
                             : QCoreApplication::translate("FormMain", "この画面には収まりません（%1×%2 まで）")
                                   .arg(available.width())
                                   .arg(available.height()));
    }
    const int zoom = WindowZoom(zoomSetting_, available.width(), available.height(), chrome);
    view_->SetPlayArea(area, zoom);
    view_->setFixedSize(area * zoom);
    adjustSize();
    FitWatchView();
    if (isVisible() && !isFullScreen()) KeepWholeOnScreen();
}

void FormMain::KeepWholeOnScreen() {
    if (fullScreen_ || isFullScreen() || !isVisible()) return;
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr) return;
    const QPoint inside = KeepInside(frameGeometry(), shown->availableGeometry());
    if (inside != pos()) move(inside);
}

// The game in progress, up to now, is written where the player chooses; the
// session's clock stands still while the dialog is open.
void FormMain::SaveLastGame() {
    const std::string text = CurrentReplay();
    if (text.empty()) return;
    ModalScope modal(*this);
    QFileDialog dialog(this, QCoreApplication::translate("FormMain", "最後のゲームを保存"), QDir::homePath(),
                       QCoreApplication::translate("FormMain", "リプレイ (*.replay)"));
    dialog.setObjectName(QStringLiteral("SaveReplayDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("replay"));
    dialog.selectFile(QString::fromStdString(host_.GameRecordedAt()) + QStringLiteral(".replay"));
    std::string path;
    if (saveReplayChooser_) {
        path = saveReplayChooser_();
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        path = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    }
    if (path.empty() || unloaded_) return;
    // Whole or not at all: a full disk leaves a replay saved before as it was.
    FileWriteFailure failure;
    if (!WriteFileWhole(path, text, failure)) {
        QMessageBox::warning(this, kTitle(),
                             QCoreApplication::translate("FormMain", "\"%1\" に書き込めません。\n%2")
                                 .arg(QString::fromStdString(path), QString::fromStdString(failure.Describe())));
    }
}

// The replay is chosen in the folder of the kept replays; the player's game
// stands still while the dialog is open.
void FormMain::WatchReplayCommand() {
    if (watch_) return;
    std::string path;
    {
        ModalScope modal(*this);
        if (watchReplayChooser_) {
            path = watchReplayChooser_();
        } else {
            const QString folder = QString::fromStdString(replay::ReplayFolder());
            QFileDialog dialog(this, QCoreApplication::translate("FormMain", "リプレイを見る"),
                               QDir(folder).exists() ? folder : QDir::homePath(),
                               QCoreApplication::translate("FormMain", "リプレイ (*.replay)"));
            dialog.setObjectName(QStringLiteral("WatchReplayDialog"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                path = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
        }
    }
    if (path.empty() || unloaded_) return;
    WatchReplay(path);
}

// The help commands do not pause the game.
void FormMain::ShowHelpCommand(bool search) {
    if (ShowHelp(this, helpBook_, search ? HelpPage::Search : HelpPage::Contents)) return;
    ModalScope modal(*this);
    QMessageBox::information(this, windowTitle(), kNoHelp());
}

void FormMain::SetOptionMenusVisible(bool speed, bool stageSelect, bool gravity, bool reverse) {
    menuSpeed_->menuAction()->setVisible(speed);
    menuSelect_->menuAction()->setVisible(stageSelect);
    menuGravity_->menuAction()->setVisible(gravity);
    menuReverse_->setVisible(reverse);
}

bool FormMain::ReverseChecked() const { return menuReverse_->isChecked(); }

void FormMain::SetReverseChecked(bool checked) { menuReverse_->setChecked(checked); }

void FormMain::SetStageMenuItem(int index, const std::string& caption, bool visible) {
    if (index < 1 || index > kStageItems) return;
    stageItems_[index - 1]->setText(QString::fromStdString(caption));
    stageItems_[index - 1]->setVisible(visible);
}

void FormMain::SetStageMenuItemVisible(int index, bool visible) {
    if (index < 1 || index > kStageItems) return;
    stageItems_[index - 1]->setVisible(visible);
}

void FormMain::MarkSpeedItem(int interval) {
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) speedItems_[i]->setChecked(kSpeeds[i] == interval);
}

void FormMain::MarkGravityItem(int level) {
    for (int i = 0; i < 4; ++i) gravityItems_[i]->setChecked(i == level);
}

}  // namespace plimo

namespace plimo {

// --- Sets opened from outside the menus ---------------------------------------------

void FormMain::OpenStageFileAsChosen(const std::string& path) {
    presetChoice_ = path;
    RunInput([this] { host_.MenuOpen(); });
    presetChoice_.reset();
}

namespace {
// As the stage readers read: no stage file is larger.
constexpr std::size_t kHandedFileLimit = 16u << 20;
}  // namespace

std::string FormMain::OpenHandedFile(const std::string& path) {
    if (unloaded_) return QCoreApplication::translate("FormMain", "ぷりもは終了するところです。").toStdString();
    if (watch_) return QCoreApplication::translate("FormMain", "ぷりもはリプレイを再生中です。リプレイを止めてから開いてください。").toStdString();
    if (modalDepth_ > 0 || host_.ModalOpen())
        return QCoreApplication::translate("FormMain", "ぷりもはメッセージかダイアログを表示中です。閉じてから開いてください。").toStdString();
    // A file that cannot be read is refused with the reason before the
    // answer: the game in progress stays as it was.
    std::string bytes;
    FileReadFailure failure;
    if (!ReadRegularFile(path, kHandedFileLimit, bytes, failure))
        return TextArg(PLIMO_TR("Engine", "\"%1\" を読み込めません。\n%2"), {OneLine(path), failure.Describe(kHandedFileLimit)});
    // Opened from the event loop, not from inside the socket's handler.
    QTimer::singleShot(0, this, [this, path] {
        if (unloaded_ || watch_ || modalDepth_ > 0 || host_.ModalOpen()) return;
        OpenStageFileAsChosen(path);
    });
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    return {};
}

void FormMain::Notify(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, kTitle(), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("NoticeBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);
    // Beside the play window, not over the game.
    box->adjustSize();
    MoveBeside(box, this);
    box->show();
    // The keys stay with the play window.
    view_->setFocus(Qt::OtherFocusReason);
}

void FormMain::ShowRecordsDialog() {
    if (unloaded_) return;
    ModalScope modal(*this);
    const std::string set = keeper_.CurrentSet();
    std::vector<std::string> folders = {stageFolder_};
    const std::string path = host_.Engine().StagePath();
    if (!path.empty()) folders.push_back(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
    const records::ParBook pars = records::ParBook::Load(folders);
    const GameStageSet& stages = host_.Engine().Stages();
    std::vector<RecordsDialog::Row> rows;
    for (const auto& [key, record] : records_.All()) {
        if (key.set != set) continue;
        RecordsDialog::Row row;
        row.stage = key.stage;
        row.title = QString::fromStdString(stages.stages[static_cast<std::size_t>(key.stage)].title);
        const auto speed = std::find(kSpeeds.begin(), kSpeeds.end(), key.options.speed) - kSpeeds.begin();
        row.speed = QCoreApplication::translate("FormMain", kSpeedCaptions[static_cast<std::size_t>(speed)]);
        row.gravity = QCoreApplication::translate("FormMain", kGravityCaptions[static_cast<std::size_t>(key.options.gravity)]);
        row.reverse = key.options.reverse;
        row.ticks = record.ticks;
        row.date = QString::fromStdString(record.date);
        if (key.options.ParApplies()) {
            if (const auto par = pars.Find(set, key.stage)) row.par = *par;
        }
        rows.push_back(row);
    }
    RecordsDialog dialog(rows, this);
    dialog.exec();
}

}  // namespace plimo

/*
 * Holds the menus and tool bar through which the editor's commands run: most items call straight
 * into the shell's Editor, while the window items reach the map window through the shell. It also
 * owns the solve window and keeps the solver's fewest-tick result as a par, which test play
 * reports only while the stage still plays the same. Where windows may place themselves it pins
 * itself to the top-left of the available screen area at full width, checking again after moves,
 * state changes and screen changes. Closing asks the editor first, then closes the tool windows
 * and ends the event loop.
 */
#include "editor/windows/FormMain.h"

#include "common/FileWriter.h"
#include "common/IniText.h"
#include "common/UserFolders.h"
#include "editor/core/Document.h"
#include "editor/windows/EditorWindows.h"
#include "editor/core/MapZoom.h"
#include "editor/windows/FormAbout.h"
#include "editor/windows/FormMap.h"
#include "editor/windows/FormOption.h"
#include "editor/windows/FormPict.h"
#include "editor/windows/FormSolve.h"
#include "editor/windows/FormToolBox.h"
#include "editor/windows/MapCanvas.h"
#include "playtest/TestPlay.h"
#include "ui/Language.h"
#include "ui/Artwork.h"
#include "ui/HelpWindow.h"
#include "ui/WindowMisc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <optional>
#include <system_error>
#include <QCoreApplication>

namespace plimo::editor {

namespace {
// Fixed height of the tool bar, also added to the menu bar's height when the window is sized as a
// bar.
constexpr int kToolBarHeight = 28;
const char* const kHelpBook = ":/help/plimoMaker/index.html";

// The editor's own preferences, apart from the game's settings:
// "plimoMaker.ini" beside them, in QSettings' form, read as every settings
// file is (a regular file of at most 1 MB, never waited on) and written
// through the one writer. A file the reader refuses is left as it is.
std::string EditorPreferencesPath() {
    // When no configuration folder is known the path is empty, and SetEditorFlag then writes
    // nothing.
    const std::string config = UserConfigHome();
    return config.empty() ? std::string() : config + "plimo/plimoMaker.ini";
}

bool EditorFlag(const char* section, const char* key) {
    const auto text = ReadSettingsFile(EditorPreferencesPath());
    const auto entries = ReadIniSection(text.value_or(std::string()), section);
    const auto found = entries.find(key);
    // Only the value "true", in any letter case, counts as set; a missing file, section or key, or
    // any other value, reads as false.
    return found != entries.end() && QString::fromStdString(found->second).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void SetEditorFlag(const char* section, const char* key, bool value) {
    const std::string path = EditorPreferencesPath();
    if (path.empty()) return;
    std::error_code ec;
    // The folder is made first so the first write into a new configuration folder can succeed; an
    // error here is kept in ec and not reported.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    FileWriteFailure failure;
    // The callback gets the file's current text, or none when there is no file, and returns it
    // with this one key set to "true" or "false", the form EditorFlag reads back.
    EditFileLocked(
        path, kLargestSettingsFile,
        [&](const std::optional<std::string>& old) {
            return std::optional<std::string>(
                IniWithValues(old.value_or(std::string()), section, {{key, value ? "true" : "false"}}));
        },
        failure);
}
}  // namespace

namespace {
// The system ending the program (the session ending, a quit request) takes
// the path of the main window's close box, question included; the tool
// windows would otherwise refuse to close and keep the program running.
class QuitToClose : public QObject {
public:
    // Parented to the main window, so the filter is deleted with it.
    explicit QuitToClose(FormMain* main) : QObject(main), main_(main) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true swallows the quit, so the program goes on unless the close that follows
        // is accepted; once closing_ is set, quit requests pass through to Qt unchanged.
        if (watched == qApp && event->type() == QEvent::Quit && !main_->closing()) {
            main_->close();
            return true;
        }
        return false;
    }

private:
    FormMain* main_;
};
}  // namespace

FormMain::FormMain(EditorWindows& shell)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      shell_(shell) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QCoreApplication::translate("FormMain", "ぷりもステージメーカー"));
    BuildMenus();
    BuildToolBar();
    KeepModalDialogsWithOwner(this);
    // Installed on the application, the filter sees every quit request before Qt acts on it.
    qApp->installEventFilter(new QuitToClose(this));
}

void FormMain::BuildMenus() {
    mod1::Editor& editor = shell_.editor();
    QMenu* file = menuBar()->addMenu(QCoreApplication::translate("FormMain", "ﾌｧｲﾙ(&F)"));
    // The captured editor is a member of the shell declared before main_, so it outlives this
    // window and the references held by these lambdas.
    fileNew_ = file->addAction(QCoreApplication::translate("FormMain", "新規作成(&N)"), [&editor] { editor.NewDocumentCommand(); });
    fileNew_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    fileOpen_ = file->addAction(QCoreApplication::translate("FormMain", "開く(&O)..."), [&editor] { editor.Open(); });
    fileSave_ = file->addAction(QCoreApplication::translate("FormMain", "上書き保存(&S)"), [&editor] { editor.Save(); });
    fileSaveAs_ = file->addAction(QCoreApplication::translate("FormMain", "名前を付けて保存(&A)..."), [&editor] { editor.SaveAs(); });
    file->addSeparator();
    fileExportWeb_ = file->addAction(QCoreApplication::translate("FormMain", "Webページとして書き出す(&W)..."),
                                     [this] { shell_.ExportWebPage(); });
    file->addSeparator();
    // Exit goes through close(), so it takes the same path as the close box, save question
    // included.
    fileExit_ = file->addAction(QCoreApplication::translate("FormMain", "終了(&X)"), this, &QWidget::close);

    // The keys work in the tool windows as well: they belong to this window.
    QMenu* edit = menuBar()->addMenu(QCoreApplication::translate("FormMain", "編集(&E)"));
    // The undo and redo texts are filled in by the ShowHistory call below, which starts both items
    // disabled with their bare captions.
    undo_ = edit->addAction(QString(), [&editor] { editor.Undo(); });
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = edit->addAction(QString(), [&editor] { editor.Redo(); });
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    ShowHistory(std::nullopt, std::nullopt);

    QMenu* settings = menuBar()->addMenu(QCoreApplication::translate("FormMain", "設定(&S)"));
    backColor_ = settings->addAction(QCoreApplication::translate("FormMain", "背景色設定(&C)"), [&editor] { editor.ChooseBackColor(); });
    openBmp_ = settings->addAction(QCoreApplication::translate("FormMain", "ﾋﾞｯﾄﾏｯﾌﾟ読み込み(&O)"), [&editor] { editor.TileBitmapCommand(); });
    QMenu* friction = settings->addMenu(QCoreApplication::translate("FormMain", "摩擦力(&F)"));
    // Each item is stored in frict_ under its friction value, e.g. frict_[20] for the item
    // labelled "&20"; the items are checkable but not put in an exclusive group here.
    for (int value : {0, 1, 5, 10, 20}) {
        QAction* item = friction->addAction(QStringLiteral("&") + QString::number(value),
                                            [&editor, value] { editor.SetFriction(value); });
        item->setCheckable(true);
        frict_[value] = item;
    }
    settings->addSeparator();
    AddLanguageMenu(settings);

    QMenu* test = menuBar()->addMenu(QCoreApplication::translate("FormMain", "ﾃｽﾄ(&T)"));
    testPlay_ = test->addAction(QCoreApplication::translate("FormMain", "ﾃｽﾄﾌﾟﾚｲ(&P)"), this, &FormMain::TestPlay);
    testPlay_->setShortcut(QKeySequence(Qt::Key_F5));
    solve_ = test->addAction(QCoreApplication::translate("FormMain", "ｸﾘｱできるか調べる(&C)"), this, &FormMain::SolveStage);
    solve_->setShortcut(QKeySequence(Qt::Key_F6));

    QMenu* window = menuBar()->addMenu(QCoreApplication::translate("FormMain", "ｳｨﾝﾄﾞｳ(&W)"));
    toolBox_ = window->addAction(QCoreApplication::translate("FormMain", "ﾂｰﾙﾎﾞｯｸｽ(&T)"));
    block_ = window->addAction(QCoreApplication::translate("FormMain", "設定(&B)"));
    option_ = window->addAction(QCoreApplication::translate("FormMain", "ステージ情報(&O)"));
    // The three window items start checked; no handler is connected to them in this file.
    for (QAction* item : {toolBox_, block_, option_}) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    window->addSeparator();
    // The map's cell grid, remembered from one run to the next.
    grid_ = window->addAction(QCoreApplication::translate("FormMain", "ｸﾞﾘｯﾄﾞ(&G)"));
    grid_->setCheckable(true);
    // The grid item's first state comes from the preferences, unchecked when they are missing. It
    // is set before connect, so reading the preference neither writes it back nor touches the map.
    grid_->setChecked(EditorFlag("Map", "Grid"));
    connect(grid_, &QAction::toggled, this, [this](bool shown) {
        SetEditorFlag("Map", "Grid", shown);
        // The handler reaches the map through the shell, so the map window must exist before the
        // grid is toggled.
        shell_.map()->Stage()->SetGridShown(shown);
    });
    window->addSeparator();
    zoomIn_ = window->addAction(QCoreApplication::translate("FormMain", "拡大表示(&I)"), [this] { shell_.map()->ZoomIn(); });
    // Ctrl+= is accepted too, as on many keyboards + is the shifted = key.
    zoomIn_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOut_ = window->addAction(QCoreApplication::translate("FormMain", "縮小表示(&D)"), [this] { shell_.map()->ZoomOut(); });
    zoomOut_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    zoomNormal_ = window->addAction(QCoreApplication::translate("FormMain", "等倍表示(&N)"),
                                    [this] { shell_.map()->SetZoom(mod1::kNormalZoom); });
    zoomNormal_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

    QMenu* help = menuBar()->addMenu(QCoreApplication::translate("FormMain", "ﾍﾙﾌﾟ(&H)"));
    helpContents_ = help->addAction(QCoreApplication::translate("FormMain", "目次(&I)"), this, &FormMain::ShowHelpContents);
    help->addSeparator();
    helpAbout_ = help->addAction(QCoreApplication::translate("FormMain", "ﾊﾞｰｼﾞｮﾝ情報(&A)"), this, &FormMain::ShowVersion);
}

void FormMain::TestPlay() {
    const mod1::Document& doc = shell_.editor().document();
    const playtest::TestPlayResult outcome = playtest::TestPlay(
        this, doc.set, doc.set.lives, doc.currentStage, doc.untitled() ? std::string() : doc.documentPath);
    // CurrentPar supplies the solver's fewest ticks for this very stage, or -1 when none holds,
    // for the result text; a failed ending gets the warning icon.
    shell_.Tell(QString::fromStdString(playtest::ResultText(outcome, CurrentPar())),
                outcome.ending == playtest::Ending::Failed ? QMessageBox::Warning : QMessageBox::Information);
}

namespace {

// Whether the character meets the same stage: the cells, the start, the
// size and the bananas (the title does not matter).
bool SamePlay(const EditorStageInfo& a, const EditorStageInfo& b) {
    // Any difference in start, size, banana count or cell contents means the stored par no longer
    // fits.
    if (a.startX != b.startX || a.startY != b.startY || a.maxX != b.maxX || a.maxY != b.maxY ||
        a.bananaCount != b.bananaCount || a.cells.cells != b.cells.cells)
        return false;
    // Banana slots are numbered 1 to kBananaSlots, and every slot is compared whatever the banana
    // count, so a difference in an unused slot also makes the stages differ.
    for (int i = 1; i <= kBananaSlots; ++i)
        if (a.banana(i).X != b.banana(i).X || a.banana(i).Y != b.banana(i).Y) return false;
    return true;
}

}  // namespace

std::int64_t FormMain::CurrentPar() const {
    const mod1::Document& doc = shell_.editor().document();
    const int stage = doc.currentStage;
    // The par counts only while it was taken for the current stage, that stage lies in 1 to
    // kStageSlots - 1, the friction is unchanged and SamePlay finds the stage unchanged. E.g.
    // after solving stage 3 and then moving its start by one cell, this returns -1 until the
    // solver clears it again.
    if (!par_ || par_->stage != stage || stage < 1 || stage >= kStageSlots || par_->friction != doc.set.friction ||
        !SamePlay(par_->info, doc.set.stages[static_cast<std::size_t>(stage)]))
        return -1;
    return par_->ticks;
}

void FormMain::SolveStage() {
    const mod1::Document& doc = shell_.editor().document();
    // The solve window is created on first use as a child of this window and reused by every later
    // call.
    const bool first = solveWindow_ == nullptr;
    if (first) {
        solveWindow_ = new FormSolve(*shell_.map()->Stage(), this);
        // A par is kept only when the solver cleared the stage and reports the fewest ticks.
        // solving_ holds the stage number, friction and stage copy taken when the run began, so
        // the par belongs to what was solved even if the document changed meanwhile.
        connect(solveWindow_, &FormSolve::solved, this, [this] {
            const auto& result = solveWindow_->result();
            if (result && result->result == solver::Result::Cleared && result->fewest) {
                solving_.ticks = result->ticks;
                par_ = solving_;
            }
        });
    }
    // The snapshot starts with -1 ticks; for a stage outside 1 to kStageSlots - 1 the previous
    // snapshot is left as it was.
    if (doc.currentStage >= 1 && doc.currentStage < kStageSlots)
        solving_ = {doc.currentStage, doc.set.friction, doc.set.stages[static_cast<std::size_t>(doc.currentStage)], -1};
    solveWindow_->Start(doc.set, doc.set.lives, doc.currentStage);
    // First under the map, where it hides neither the map nor the bar.
    if (first && EditorWindows::CanPlaceWindows()) solveWindow_->move(shell_.map()->frameGeometry().bottomLeft() + QPoint(0, 32));
    solveWindow_->show();
    // Raising brings an already open solve window back in front when the command is repeated.
    solveWindow_->raise();
}

void FormMain::BuildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setFixedHeight(kToolBarHeight);
    // Without context menus neither the bar nor the window offers the menu that would hide the
    // tool bar.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    setContextMenuPolicy(Qt::NoContextMenu);
    // A null entry stands for a separator. The keys are the source texts, marked with
    // QT_TRANSLATE_NOOP so translation tools find them while they stay untranslated here.
    const struct {
        const char* key;
        const char* picture;
    } buttons[] = {{QT_TRANSLATE_NOOP("FormMain", "新規作成"), ":/icons/New.xpm"},
                   {QT_TRANSLATE_NOOP("FormMain", "開く"), ":/icons/Open.xpm"},
                   {QT_TRANSLATE_NOOP("FormMain", "上書き保存"), ":/icons/Save.xpm"},
                   {nullptr, nullptr},
                   {QT_TRANSLATE_NOOP("FormMain", "ﾎﾟｯﾌﾟｱｯﾌﾟ ﾋﾝﾄ"), ":/icons/HelpWhatsThis.xpm"},
                   {QT_TRANSLATE_NOOP("FormMain", "ﾍﾙﾌﾟ"), ":/icons/Help.xpm"}};
    for (const auto& b : buttons) {
        if (b.key == nullptr) {
            bar->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(b.key);
        const QString shown = QCoreApplication::translate("FormMain", b.key);
        QAction* button = bar->addAction(QIcon(ResourcePixmap(b.picture)), shown,
                                         [this, key] { ButtonClick(key); });
        button->setToolTip(shown);
        buttons_[key] = button;
    }
}

QAction* FormMain::Button(const QString& key) const {
    const auto found = buttons_.find(key);
    // A key with no button gives null.
    return found == buttons_.end() ? nullptr : found->second;
}

void FormMain::ButtonClick(const QString& key) {
    mod1::Editor& editor = shell_.editor();
    if (key == QCoreApplication::translate("FormMain", "新規作成")) {
        editor.NewDocumentCommand();
    } else if (key == QCoreApplication::translate("FormMain", "開く")) {
        editor.Open();
    } else if (key == QCoreApplication::translate("FormMain", "上書き保存")) {
        editor.Save();
    } else if (key == QCoreApplication::translate("FormMain", "ﾎﾟｯﾌﾟｱｯﾌﾟ ﾋﾝﾄ")) {
        shell_.Tell(QCoreApplication::translate("FormMain", " 'ﾎﾟｯﾌﾟｱｯﾌﾟ ﾋﾝﾄ' ﾎﾞﾀﾝのｺｰﾄﾞを追加します。"), QMessageBox::NoIcon);
    } else if (key == QCoreApplication::translate("FormMain", "ﾍﾙﾌﾟ")) {
        ShowHelpContents();
    }
}

namespace {
void ShowStep(QAction* item, const QString& caption, const std::optional<QString>& name) {
    // With a name the item reads "caption: name" and is enabled, e.g. an undo name "Draw" gives
    // the undo caption followed by ": Draw"; with none it shows the caption alone and is disabled.
    item->setText(name ? caption + QStringLiteral(": ") + *name : caption);
    item->setEnabled(name.has_value());
}
}  // namespace

void FormMain::ShowHistory(const std::optional<QString>& undoName, const std::optional<QString>& redoName) {
    ShowStep(undo_, QCoreApplication::translate("FormMain", "元に戻す(&U)"), undoName);
    ShowStep(redo_, QCoreApplication::translate("FormMain", "やり直し(&R)"), redoName);
}

void FormMain::SizeAsBar() {
    // The menu bar lies inside a Qt window's client area, so the toolbar's
    // 28 pixels come under it.
    SetClientSize(this, 500, menuBar()->sizeHint().height() + kToolBarHeight);
    // Fixing the size makes the minimum equal the maximum, which FitToScreenWidth checks to tell
    // whether the size is still fixed.
    setFixedSize(size());  // a fixed single border
    // Where windows may not place themselves, the bar keeps its 500-pixel client width and
    // wherever the system put it.
    if (!EditorWindows::CanPlaceWindows()) return;
    move(screen()->availableGeometry().topLeft());
    FitToScreenWidth();
}

void FormMain::FitToScreenWidth() {
    if (!EditorWindows::CanPlaceWindows()) return;
    // The frame's extra width is subtracted so that the outer frame, not the client area, spans
    // the available width; e.g. a 1920-pixel area and a 1928-pixel frame around a 1920-pixel
    // client give 1920 - 8 = 1912.
    const int frameWidth = frameGeometry().width() - width();
    const int wanted = screen()->availableGeometry().width() - frameWidth;
    // The size is set only when the width differs or the size is no longer fixed, so repeated
    // checks do not resize again.
    if (width() != wanted || minimumSize() != maximumSize()) setFixedSize(wanted, height());
}

void FormMain::StartKeepingInPlace() {
    if (!EditorWindows::CanPlaceWindows()) return;
    // From here on, moves, window-state changes and changes of the screen's available area all
    // bring the window back.
    keepingInPlace_ = true;
    connect(screen(), &QScreen::availableGeometryChanged, this, [this] { ScheduleKeepInPlace(); });
    ScheduleKeepInPlace();
}

void FormMain::ScheduleKeepInPlace() {
    // At most one check is pending: moves before the event loop runs share it, and none is
    // scheduled before StartKeepingInPlace or once closing has begun.
    if (!keepingInPlace_ || keepScheduled_ || closing_) return;
    keepScheduled_ = true;
    // A zero-delay timer runs the check after the current event, so a move made by the window
    // system has finished before the correction.
    QTimer::singleShot(0, this, [this] {
        keepScheduled_ = false;
        if (!closing_) KeepInPlace();
    });
}

void FormMain::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    ScheduleKeepInPlace();
}

void FormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ScheduleKeepInPlace();
}

void FormMain::KeepInPlace() {
    // A minimized window is left alone; restoring it is a state change, which schedules a new
    // check.
    if (isMinimized()) return;
    const QPoint corner = screen()->availableGeometry().topLeft();
    if (pos() != corner) move(corner);
    // A window manager adds its frame after the first showing.
    FitToScreenWidth();
}

// Beside the editor's windows together, else beside the map.
void FormMain::ShowHelpContents() {
    std::vector<QRect> beside;
    QRect all;
    // Null and hidden windows are skipped, so this works before every tool window exists; when
    // none is visible the union stays empty and is left out.
    for (QWidget* window : std::initializer_list<QWidget*>{this, shell_.map(), shell_.toolBox(), shell_.pict(), shell_.option()}) {
        if (window != nullptr && window->isVisible() && !window->isMinimized()) all |= window->frameGeometry();
    }
    if (!all.isEmpty()) beside.push_back(all);
    if (shell_.map() != nullptr && shell_.map()->isVisible()) beside.push_back(shell_.map()->frameGeometry());
    // A false return means the help could not be shown, and the message names the book's resource
    // path.
    if (!ShowHelp(this, QString::fromLatin1(kHelpBook), HelpPage::Contents, std::move(beside))) {
        shell_.Tell(QCoreApplication::translate("FormMain", "ﾍﾙﾌﾟを表示できません。ﾍﾙﾌﾟ ﾌｧｲﾙ (%1) が見つかりません。")
                        .arg(QString::fromLatin1(kHelpBook)),
                    QMessageBox::NoIcon);
    }
}

void FormMain::ShowVersion() {
    // The box is modal and lives on the stack: exec returns when it closes, and it is destroyed on
    // return.
    FormAbout about(this);
    about.exec();
}

void FormMain::closeEvent(QCloseEvent* event) {
    // Once closing has begun, further close events are accepted without asking the editor again.
    if (closing_) {
        event->accept();
        return;
    }
    // When QueryClose returns false the close is ignored and every window stays open.
    if (!shell_.editor().QueryClose()) {
        event->ignore();
        return;
    }
    // closing_ is set before the tool windows close, so pending keep-in-place checks and any close
    // that comes back here see the editor as exiting.
    closing_ = true;
    shell_.CloseToolWindows();
    event->accept();
    // exit rather than quit: quit would ask every window to close again.
    QCoreApplication::exit(0);
}

}  // namespace plimo::editor

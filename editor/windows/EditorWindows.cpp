#include "editor/windows/EditorWindows.h"

#include "common/FileWriter.h"
#include "common/StageFolder.h"
#include "editor/windows/FormLoadBMP.h"
#include "editor/windows/FormMain.h"
#include "editor/windows/FormMap.h"
#include "editor/windows/FormOption.h"
#include "editor/windows/FormPict.h"
#include "editor/windows/FormToolBox.h"
#include "editor/windows/MapCanvas.h"
#include "stage/StageFile.h"
#include "stage/WebPage.h"
#include "ui/Artwork.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include <algorithm>
#include <cstring>
#include <vector>

namespace plimo::editor {

QColor ColourOf(std::int32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::int32_t ColourValue(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

EditorWindows::EditorWindows(Dialogs& dialogs) : dialogs_(dialogs) {}

namespace {
// Qt asks for a minimised window by writing "start iconic" into the window's
// WM_HINTS, and leaves it there when the window manager restores the window
// (openbox restores the tool windows with the main window): the next time
// the hidden window is mapped, it would come up minimised (and take the
// other windows with it). Before a hidden window is shown again, its hints
// ask for a normal start.
void StartNormallyWhenShown(QWidget* window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") || window->isVisible() ||
        window->internalWinId() == 0) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    if (connection == nullptr) return;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 12) return;
    std::uint32_t hints[9] = {};
    const int length = std::min(xcb_get_property_value_length(reply.get()), static_cast<int>(sizeof hints));
    std::memcpy(hints, xcb_get_property_value(reply.get()), static_cast<std::size_t>(length));
    constexpr std::uint32_t kStateHint = 2, kNormalState = 1;
    if ((hints[0] & kStateHint) == 0 || hints[2] == kNormalState) return;
    hints[2] = kNormalState;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        static_cast<std::uint32_t>(length / 4), hints);
    xcb_flush(connection);
}
}  // namespace

EditorWindows::~EditorWindows() = default;

bool EditorWindows::CanPlaceWindows() {
    // "wayland", "wayland-egl", ...
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void EditorWindows::StartUp() {
    main_ = std::make_unique<FormMain>(*this);
    main_->SizeAsBar();

    // The windows load: each makes its controls.
    pict_ = new FormPict(editor_, main_.get());
    map_ = new FormMap(editor_, main_.get());
    toolBox_ = new FormToolBox(editor_, pict_->tiles(), map_);
    option_ = new FormOption(editor_, main_.get());
    toolBox_->RefreshPalette();
    editor_.PressOnPalette(1, mod1::MouseButton::Left);
    map_->Stage()->SetGridShown(main_->mnuGrid()->isChecked());

    // The Window menu's check marks say whether each tool window can be seen;
    // choosing an item for a hidden or minimised window shows it normally.
    const auto follow = [](ToolWindow* window, QAction* item) {
        QObject::connect(window, &ToolWindow::hiddenByClose, item, [item] { item->setChecked(false); });
        QObject::connect(item, &QAction::triggered, window, [window](bool checked) {
            if (checked) {
                StartNormallyWhenShown(window);
                window->showNormal();
                window->raise();
                window->activateWindow();
            } else {
                window->hide();
            }
        });
    };
    follow(toolBox_, main_->mnuToolBox());
    follow(pict_, main_->mnuBlock());
    follow(option_, main_->mnuOption());

    editor_.NewDocument();

    // Each window is moved to its place before its first showing, so that it
    // carries a position of its own and a window manager leaves it there
    // instead of placing it by its own rules; the frames are not known yet,
    // so the group places the windows again once they are.
    PlaceWindows();
    main_->show();
    main_->FitToScreenWidth();
    pict_->show();
    toolBox_->show();
    option_->show();
    map_->show();
    // Frames known at once (no window manager, or a quick one) are used at once.
    PlaceWindows();
    GroupWindows();

    // The editor lives in the stage folder of a portable copy.
    stageFolder_ = Q(StageFolderOfThisProgram(""));
    main_->StartKeepingInPlace();
}

// The editor's five windows as one group: they are placed by their outer
// frames until each stands where the layout wants it, again whenever a
// window manager reports new frames; they minimise and restore together; and
// the Window menu's check marks follow what can be seen.
//
// A window manager frames a window some time after it is shown and tells so
// only by the frame-extents property, reparenting and synthetic configure
// events of the X server, none of which reaches a widget as an event: the
// group watches those native events of its own windows and looks again.
class EditorWindows::WindowGroup : public QObject, public QAbstractNativeEventFilter {
public:
    explicit WindowGroup(EditorWindows& shell) : QObject(shell.main()), shell_(shell) {
        // The map's place and size are taken once it has stood still a while
        // (a window manager's maximise moves it before it says so).
        mapStill_.setSingleShot(true);
        mapStill_.setInterval(300);
        connect(&mapStill_, &QTimer::timeout, this, [this] { MapStoodStill(); });
        for (QWidget* window : Windows()) window->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
        connect(shell.main()->screen(), &QScreen::availableGeometryChanged, this, [this] {
            Unsettle();
            ScheduleCheck();
        });
        Unsettle();
        ScheduleCheck();
    }

    ~WindowGroup() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t window = XCB_NONE;
        switch (event->response_type & ~0x80) {
            case XCB_PROPERTY_NOTIFY:  // _NET_FRAME_EXTENTS among others
                window = reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
                break;
            case XCB_CONFIGURE_NOTIFY:
                window = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
                break;
            case XCB_REPARENT_NOTIFY:
                window = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
                break;
            case XCB_MAP_NOTIFY:
                window = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
                break;
            case XCB_EXPOSE:
                window = reinterpret_cast<const xcb_expose_event_t*>(event)->window;
                break;
            default:
                return false;
        }
        for (QWidget* ours : Windows()) {
            if (ours->internalWinId() == window) {
                // Qt reads the event after this filter: look once it has.
                ScheduleCheck();
                break;
            }
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow()) return false;
        if (window == shell_.map() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            mapStill_.start();
        }
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::WindowActivate:
                ScheduleCheck();
                break;
            case QEvent::WindowStateChange:
                if (window == shell_.map() && window->isMaximized()) {
                    QTimer::singleShot(0, this, [this] { ToggleMapZoom(); });
                }
                StateChanged(window);
                ScheduleCheck();
                break;
            default:
                break;
        }
        return false;
    }

private:
    // In the order of EditorWindows::Layout.
    std::vector<QWidget*> Windows() const {
        return {shell_.main(), shell_.pict(), shell_.toolBox(), shell_.option(), shell_.map()};
    }

    // Every window is to be placed (again).
    void Unsettle() {
        settled_.assign(Windows().size(), false);
        moves_.assign(Windows().size(), 0);
    }

    void ScheduleCheck() {
        if (checkScheduled_ || !CanPlaceWindows()) return;
        checkScheduled_ = true;
        QTimer::singleShot(0, this, [this] { Check(); });
    }

    // Moves each window that is not yet settled to where the layout wants
    // its outer frame. A window is settled once the X server shows it there
    // with its frame (its frame is known by then: a window manager reparents
    // and frames a window before mapping it). When any window's outer size
    // changes (a frame arrives, the bar fits the screen) every window is
    // placed again. A window manager that will not have a window where it is
    // asked gets a few tries, not a fight.
    void Check() {
        checkScheduled_ = false;
        if (changing_) return;
        shell_.main()->FitToScreenWidth();
        const std::vector<QWidget*> windows = Windows();
        // The map's own size moves no other window.
        std::vector<QSize> sizes;
        for (QWidget* window : windows) {
            if (window != shell_.map()) sizes.push_back(window->frameGeometry().size());
        }
        if (sizes != sizes_) {
            sizes_ = sizes;
            Unsettle();
        }
        const std::vector<QPoint> wanted = shell_.Layout();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            QWidget* window = windows[i];
            if (settled_[i] || !window->isVisible() || window->isMinimized() || window->isMaximized()) continue;
            if (window == shell_.map() && (mapPlacedByUser_ || mapZoomed_)) continue;
            if (window->frameGeometry().topLeft() == wanted[i]) {
                const QWindow* handle = window->windowHandle();
                settled_[i] = handle != nullptr && handle->isExposed();
            } else if (moves_[i] < kMovesPerWindow) {
                ++moves_[i];
                window->move(wanted[i]);
            }
        }
    }

    // Minimising any of the windows takes all of them down; restoring any
    // brings back those that went down with it.
    void StateChanged(QWidget* window) {
        UpdateCheckMarks();
        if (changing_) return;
        changing_ = true;
        if (window->isMinimized()) {
            for (QWidget* other : Windows()) {
                if (other == window || !other->isVisible() || other->isMinimized()) continue;
                minimisedWith_.push_back(other);
                other->showMinimized();
            }
            if (std::find(minimisedWith_.begin(), minimisedWith_.end(), window) == minimisedWith_.end()) {
                minimisedWith_.push_back(window);
            }
        } else if (!minimisedWith_.empty()) {
            const std::vector<QPointer<QWidget>> down = std::move(minimisedWith_);
            minimisedWith_.clear();
            for (const QPointer<QWidget>& other : down) {
                if (other != nullptr && other != window && other->isMinimized()) other->showNormal();
            }
            window->raise();
        }
        changing_ = false;
        UpdateCheckMarks();
    }

    // The map stands still: unless it is enlarged, this is its normal place
    // and size, and a place or size other than the layout's is the user's,
    // kept from now on.
    void MapStoodStill() {
        FormMap* map = shell_.map();
        if (!map->isVisible() || map->isMinimized() || map->isMaximized() || mapZoomed_) return;
        mapNormal_ = map->geometry();
        const QRect frame = map->frameGeometry();
        mapMargins_ = QMargins(mapNormal_.left() - frame.left(), mapNormal_.top() - frame.top(),
                               frame.right() - mapNormal_.right(), frame.bottom() - mapNormal_.bottom());
        const std::size_t index = Windows().size() - 1;
        if (settled_[index] && (map->frameGeometry().topLeft() != shell_.Layout()[index] ||
                                map->size() != map->MinimumClientSize())) {
            mapPlacedByUser_ = true;
        }
    }

    // The map's maximise: the map fills the free part of the available area
    // (between the tool box and the windows at the right edge, under the main
    // window) instead of the whole screen, under the window manager's own
    // maximise; the second one gives it back its place and size.
    void ToggleMapZoom() {
        FormMap* map = shell_.map();
        if (!map->isMaximized()) return;
        mapStill_.stop();
        map->setWindowState(map->windowState() & ~Qt::WindowMaximized);
        if (mapZoomed_) {
            mapZoomed_ = false;
            if (mapNormal_.isValid()) map->setGeometry(mapNormal_);
            return;
        }
        if (!mapNormal_.isValid()) mapNormal_ = QRect(shell_.Layout().back() + (map->geometry().topLeft() -
                                                                                  map->frameGeometry().topLeft()),
                                                      map->MinimumClientSize());
        if (mapMargins_.isNull()) {
            const QRect g = map->geometry(), f = map->frameGeometry();
            mapMargins_ = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                                   f.bottom() - g.bottom());
        }
        mapZoomed_ = true;
        const QRect frame = FreeArea();
        // By the frame of the normal window (a maximised one may have none).
        map->setGeometry(frame.marginsRemoved(mapMargins_));
    }

    // The part of the available area no other window of the editor covers:
    // right of the tool box, left of the settings palette and the stage
    // information, under the main window (each when shown).
    QRect FreeArea() const {
        const QRect area = shell_.main()->screen()->availableGeometry();
        const auto shown = [](QWidget* w) { return w->isVisible() && !w->isMinimized(); };
        int left = area.left(), right = area.right() + 1;
        const int top = std::max(area.top(), shell_.main()->frameGeometry().bottom() + 1);
        if (shown(shell_.toolBox())) left = std::max(left, shell_.toolBox()->frameGeometry().right() + 1);
        for (QWidget* w : {static_cast<QWidget*>(shell_.pict()), static_cast<QWidget*>(shell_.option())}) {
            if (shown(w) && w->frameGeometry().left() >= left) right = std::min(right, w->frameGeometry().left());
        }
        return QRect(QPoint(left, top), QPoint(right - 1, area.bottom()));
    }

    void UpdateCheckMarks() {
        FormMain* main = shell_.main();
        const auto seen = [](QWidget* w) { return w->isVisible() && !w->isMinimized(); };
        main->mnuToolBox()->setChecked(seen(shell_.toolBox()));
        main->mnuBlock()->setChecked(seen(shell_.pict()));
        main->mnuOption()->setChecked(seen(shell_.option()));
    }

    static constexpr int kMovesPerWindow = 6;

    EditorWindows& shell_;
    std::vector<QSize> sizes_;
    std::vector<bool> settled_;
    std::vector<int> moves_;
    std::vector<QPointer<QWidget>> minimisedWith_;
    bool checkScheduled_ = false;
    bool changing_ = false;
    QTimer mapStill_;
    QRect mapNormal_;               // the map's client rectangle when not enlarged
    QMargins mapMargins_;           // its frame then
    bool mapPlacedByUser_ = false;  // moved or resized by the user: the layout leaves it
    bool mapZoomed_ = false;        // enlarged to the free area
};

void EditorWindows::GroupWindows() { group_ = new WindowGroup(*this); }

// Inside the screen's available area (panels and docks left out), by the
// windows' outer frames: the main window at the top-left corner, under it
// the tool box at the left edge, the map right of the tool box, the settings
// palette at the right edge and the stage information under the palette.
std::vector<QPoint> EditorWindows::Layout() const {
    const QRect area = main_->screen()->availableGeometry();
    const int top = area.top() + main_->frameGeometry().height();
    const int right = area.right() + 1;
    const QPoint pict(right - pict_->frameGeometry().width(), top);
    return {area.topLeft(), pict, QPoint(area.left(), top),
            QPoint(right - option_->frameGeometry().width(), top + pict_->frameGeometry().height()),
            QPoint(area.left() + toolBox_->frameGeometry().width(), top)};
}

void EditorWindows::PlaceWindows() {
    if (!CanPlaceWindows()) return;
    const std::vector<QPoint> places = Layout();
    const std::vector<QWidget*> windows = {main_.get(), pict_, toolBox_, option_, map_};
    for (std::size_t i = 0; i < windows.size(); ++i) windows[i]->move(places[i]);
}

void EditorWindows::CloseToolWindows() {
    if (map_ != nullptr) map_->CloseForGood();
    for (ToolWindow* window : {static_cast<ToolWindow*>(option_), static_cast<ToolWindow*>(toolBox_),
                               static_cast<ToolWindow*>(pict_)}) {
        if (window != nullptr) window->CloseForGood();
    }
}

void EditorWindows::Tell(const QString& text, QMessageBox::Icon icon, QWidget* owner) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    dialogs_.Tell(owner != nullptr ? owner : main_.get(), QCoreApplication::translate("EditorCore", mod1::kApplicationTitle), shown,
                  icon);
}

// --- Map window -----------------------------------------------------------------

void EditorWindows::DrawStage() {
    const EditorStageInfo& stage = editor_.document().current();
    const int bananas = mod1::ShownBananas(stage);
    map_->Stage()->SetBananaMarkersShown(bananas);
    toolBox_->SetBananaHandlesShown(bananas);
    map_->UpdateStageFrame();
    MapCanvas* view = map_->Stage();
    const TileSheet& tiles = pict_->tiles();
    for (int c = 0; c < mod1::ShownColumns(stage); ++c) {
        for (int r = 0; r < mod1::ShownRows(stage); ++r) {
            const int tile = std::clamp<int>(stage.cells.at(c, r), 0, kTileCount - 1);
            view->CopyToCell(c, r, tiles.Tile(tile));
        }
    }
    PlaceMarkers();
    view->Refresh();
}

void EditorWindows::DrawCell(int column, int row, mod1::TileSource source) {
    const QImage& tile = source == mod1::TileSource::Preview ? toolBox_->Part()->image()
                                                             : toolBox_->Parts(0)->image();
    map_->Stage()->PaintCell(column, row, tile);
}

void EditorWindows::PlaceMarkers() {
    const EditorStageInfo& stage = editor_.document().current();
    MapCanvas* view = map_->Stage();
    view->MoveStartMarker(mod1::MarkerCell(stage, {mod1::Marker::Kind::Start, 0}));
    for (int i = 0; i < mod1::ShownBananas(stage); ++i) {
        view->MoveBananaMarker(i, mod1::MarkerCell(stage, {mod1::Marker::Kind::Banana, i}));
    }
}

void EditorWindows::SetMapCaption(const std::string& caption) { map_->setWindowTitle(Q(caption)); }

// --- Tool box --------------------------------------------------------------------

void EditorWindows::RefreshPalette() { toolBox_->RefreshPalette(); }

void EditorWindows::ShowSelectedTile(int tile) { toolBox_->ShowSelectedTile(tile); }

// --- Stage information -----------------------------------------------------------

void EditorWindows::ShowStageList(const std::vector<std::string>& titles, int selectedEntry) {
    option_->ShowStageList(titles, selectedEntry);
}

void EditorWindows::SetStageEntry(int entry, const std::string& title) {
    option_->SetStageEntry(entry, title);
}

void EditorWindows::ShowTitle(const std::string& title) { option_->ShowTitle(title); }

void EditorWindows::ShowStartPosition(const std::string& text) { option_->ShowStartPosition(text); }

// --- Settings palette ------------------------------------------------------------

void EditorWindows::ShowFriction(std::optional<int> barValue, std::optional<int> checkedItem) {
    pict_->ShowFriction(barValue);
    for (int value : {0, 1, 5, 10, 20}) main_->Frict(value)->setChecked(checkedItem == value);
}

void EditorWindows::ShowLives(int lives) { pict_->ShowLives(lives); }

void EditorWindows::ApplyBackColor(std::int32_t colour, std::int32_t labelColour) {
    pict_->ApplyBackColor(ColourOf(colour), ColourOf(labelColour));
}

bool EditorWindows::LoadTileBitmap(const std::string& path) {
    const bool loaded = pict_->tiles().Load(Q(path));
    pict_->ShowTileBitmap();
    return loaded;
}

void EditorWindows::ClearTileBitmap() {
    pict_->tiles().ClearPicture();
    pict_->ShowTileBitmap();
}

void EditorWindows::ShowBuiltInTileBitmap() {
    pict_->tiles().SetPicture(BuiltInTileBitmap().toImage());
    pict_->ShowTileBitmap();
}

// --- Edit menu -------------------------------------------------------------------

void EditorWindows::ShowHistory(const std::optional<std::string>& undoName,
                                const std::optional<std::string>& redoName) {
    if (main_ != nullptr) main_->ShowHistory(undoName ? std::optional<QString>(Q(*undoName)) : std::nullopt,
                                             redoName ? std::optional<QString>(Q(*redoName)) : std::nullopt);
}

// --- Dialogs ---------------------------------------------------------------------

std::optional<std::string> EditorWindows::ChooseStageFile(const QString& title, int flags, bool save) {
    commonDialog_.DialogTitle = title;
    commonDialog_.Filter = QCoreApplication::translate("EditorWindows", "ｽﾃｰｼﾞﾌｧｲﾙ(*.stg)|*.stg");
    commonDialog_.DefaultExt = QStringLiteral("stg");
    commonDialog_.InitDir = stageFolder_;
    commonDialog_.Flags = flags;
    // Save-as offers the document's own name: a document without a file
    // offers none (not the name of a file opened before, one click from
    // writing over it).
    std::optional<QString> name;
    if (save) {
        const mod1::Document& document = editor_.document();
        name = QFile::decodeName((document.untitled() ? document.savedAs : document.documentPath).c_str());
    }
    const auto chosen = commonDialog_.Show(dialogs_, main_.get(), save, name);
    if (!chosen) return std::nullopt;
    return QFile::encodeName(*chosen).toStdString();  // the name's bytes
}

void EditorWindows::ExportWebPage() {
    const mod1::Document& document = editor_.document();
    // The set goes in under the document's file name (an untitled one's
    // last save-as name, else a plain one).
    const std::string path = !document.untitled()      ? document.documentPath
                             : !document.savedAs.empty() ? document.savedAs
                                                         : S(stageFolder_) + "stage.stg";
    const QFileInfo stageFile(QFile::decodeName(path.c_str()));
    FileRequest request;
    request.title = QCoreApplication::translate("EditorWindows", "Webページとして書き出す");
    request.filter = QCoreApplication::translate("EditorWindows", "Webページ(*.html)|*.html");
    request.defaultSuffix = QStringLiteral("html");
    request.folder = stageFile.absolutePath();
    request.fileName = stageFile.completeBaseName() + QStringLiteral(".html");
    request.save = true;
    const std::optional<QString> chosen = dialogs_.ChooseFile(main_.get(), request);
    if (!chosen || chosen->isEmpty()) return;

    std::string bytes, why;
    StageFileError error;
    std::optional<std::string> page;
    if (!ComposeStageFile(path, document.set, document.set.lives, bytes, error)) {
        why = error.message;
    } else {
        const QString folder =
            programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') : programFolder_;
        page = ExportedWebPage(path, bytes, S(folder), "plimoMaker", why);
    }
    // Written whole or not at all: a failed write leaves any old file as it
    // was; a pipe or a device at the name is refused, a link followed.
    FileWriteFailure failure;
    if (page && !WriteFileWhole(QFile::encodeName(*chosen).toStdString(), *page, failure)) why = failure.Describe();
    if (!why.empty())
        Tell(QCoreApplication::translate("EditorWindows", "%1 に書き出せません。\n%2").arg(*chosen, Q(why)),
             QMessageBox::Critical);
}

std::optional<std::string> EditorWindows::ChooseStageFileToOpen() {
    return ChooseStageFile(QCoreApplication::translate("EditorWindows", "ｽﾃｰｼﾞﾌｧｲﾙの読み込み"), CommonDialog::kOpenFlags, false);
}

std::optional<std::string> EditorWindows::ChooseStageFileToSave() {
    return ChooseStageFile(QCoreApplication::translate("EditorWindows", "ｽﾃｰｼﾞﾌｧｲﾙの書き込み"), CommonDialog::kSaveFlags, true);
}

std::optional<std::int32_t> EditorWindows::ChooseColour(std::int32_t current) {
    commonDialog_.Flags = 0;
    const auto colour = dialogs_.ChooseColour(main_.get(), ColourOf(current));
    if (!colour) return std::nullopt;
    return ColourValue(*colour);
}

void EditorWindows::ShowTileBitmapDialog() {
    FormLoadBMP dialog(*this, pict_);
    dialog.exec();
}

mod1::SaveAnswer EditorWindows::Ask(const std::string& text, const std::string& title) {
    QString shown = Q(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    switch (dialogs_.Ask(main_.get(), Q(title), shown)) {
        case QMessageBox::Yes: return mod1::SaveAnswer::Yes;
        case QMessageBox::No: return mod1::SaveAnswer::No;
        default: return mod1::SaveAnswer::Cancel;
    }
}

void EditorWindows::ShowMessage(const std::string& text, mod1::MessageIcon icon) {
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    if (icon == mod1::MessageIcon::Error) shown = QMessageBox::Critical;
    if (icon == mod1::MessageIcon::Warning) shown = QMessageBox::Warning;
    QWidget* owner = QApplication::activeModalWidget();
    Tell(Q(text), shown, owner);
}

}  // namespace plimo::editor

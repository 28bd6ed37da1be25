/*
 * Drives the game engine for the browser page through exported C functions, all working on one
 * static `game`. There are three ways to run it: directly through its GameHost, by playing back a
 * parsed script, or through a GameRunner on the page's clock, which the *_at functions and the
 * key, pad and touch input calls feed. WebUi plays every outside role the engine needs and stores
 * what it is told in arrays and strings (view, menus, tiles, caption, error), which the page reads
 * back through pointers. Watching a replay first reads it into `watch`, then builds a fresh Game
 * whose runner uses a virtual clock and whose Verdict checks every tick. The Driver's bindings,
 * pad state and hold counts outlive any one game, and the controls dialog edits a copy of the
 * bindings until it is accepted.
 */
#include "PlimoWeb.h"

#include "common/Language.h"
#include "common/Texts.h"
#include "game/core/Cleater.h"
#include "game/core/GameUi.h"
#include "game/host/GameHost.h"
#include "game/host/GameRunner.h"
#include "game/host/Playback.h"
#include "game/input/Bindings.h"
#include "game/replay/Playback.h"
#include "game/replay/Script.h"
#include "game/replay/Verdict.h"
#include "stage/ShiftJis.h"
#include "stage/StageSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace plimo::web {
namespace {

// The layout of plimo_view().
enum PlayView : int {
    kPicture,        // Picture, in the sprite sheet's order
    kCharacterX,     // the character inside the stage
    kCharacterY,
    kStageX,         // the stage inside the play area
    kStageY,
    kStageVisible,
    kStageWidth,
    kStageHeight,
    kBackColour,     // red in the low byte
    kFoodVisible,    // five values, bananas 1 to 5
    // Each banana field is a block of kBananaSlots values. With the five slots the comments give,
    // kFoodVisible is 9, kFoodX is 14, kFoodY is 19 and kViewSize is 24.
    kFoodX = kFoodVisible + kBananaSlots,  // five x, then five y
    kFoodY = kFoodX + kBananaSlots,
    kViewSize = kFoodY + kBananaSlots,
};

// The engine's outside world in the page: what is drawn is kept for the
// page to draw; the caption, the message and errors are kept for it to show;
// the page plays silent.
// The layout of plimo_menus().
enum MenuState : int {
    kSpeedShown,
    kSelectShown,
    kGravityShown,
    kReverseShown,
    kSpeedMarked,
    kGravityMarked,
    kReverseChecked,
    kStageItems,
    // kMenusChanged is a counter that SetMenu raises on every real change. The page can compare it
    // with the last value it saw to know when to redraw the menus.
    kMenusChanged,
    kMenuStateSize,
};

class WebUi final : public PlayField,
                    public GameWindow,
                    public GameMessages,
                    public GameStore,
                    public replay::EventDriver {
public:
    std::array<std::int32_t, kViewSize> view{};
    // The values follow the MenuState order: nothing shown, speed mark 50, gravity mark 2, reverse
    // unchecked, no stage items, change count 0.
    std::array<std::int32_t, kMenuStateSize> menus{0, 0, 0, 0, 50, 2, 0, 0, 0};
    // Indexed by stage number from 1 to kMaxStages; slot 0 is never written.
    std::array<std::string, kMaxStages + 1> stageItems;
    bool unlockFilesShown = false;
    // Row by row, one byte per cell at row * kGridColumns + column; tile numbers are stored as
    // uint8_t.
    std::array<std::uint8_t, kGridColumns * kGameGridRows> tiles{};
    std::string caption = "ぷりも";
    std::string messageText;
    MessageFace messageFace = FaceStanding;
    std::string error;
    std::string tileBitmap;

    // PlayField
    void SetCharacterPicture(Picture picture) override { view[kPicture] = static_cast<int>(picture); }
    void MoveCharacter(int x, int y) override { view[kCharacterX] = x, view[kCharacterY] = y; }
    void MoveStage(int x, int y) override { view[kStageX] = x, view[kStageY] = y; }
    void SetStageVisible(bool visible) override { view[kStageVisible] = visible; }
    void SizeStage(int width, int height) override { view[kStageWidth] = width, view[kStageHeight] = height; }
    void CopyTile(int tile, int x, int y) override {
        // x and y are pixel positions; dividing by kCellPixels picks the cell, and a cell outside
        // the grid is dropped.
        const int column = x / kCellPixels, row = y / kCellPixels;
        if (column >= 0 && column < kGridColumns && row >= 0 && row < kGameGridRows)
            tiles[static_cast<std::size_t>(row * kGridColumns + column)] = static_cast<std::uint8_t>(tile);
    }
    // Only the path is recorded, for plimo_tile_bitmap, and success is always reported.
    bool LoadTileBitmap(const std::string& path) override {
        tileBitmap = path;
        return true;
    }
    void SetFoodVisible(int index, bool visible) override {
        // Banana indices run from 1; out-of-range indices are ignored.
        if (index >= 1 && index <= kBananaSlots) view[kFoodVisible + index - 1] = visible;
    }
    void MoveFood(int index, int x, int y) override {
        if (index < 1 || index > kBananaSlots) return;
        view[kFoodX + index - 1] = x;
        view[kFoodY + index - 1] = y;
    }
    void SetBackColour(std::int32_t colour) override { view[kBackColour] = colour; }

    // GameWindow
    void SetCaption(const std::string& text) override { caption = text; }
    void ShowMessage(const std::string& text, MessageFace face) override {
        messageText = text;
        messageFace = face;
    }
    // Diagnostics and errors share one string, so the later of the two replaces the earlier.
    void ShowDiagnostic(const std::string& text) override { error = text; }
    void ShowError(const std::string& text) override { error = text; }
    std::optional<std::string> ChooseStageFile(const std::string&) override {
        // The choice a script set is given out once and then cleared, so a second request gets
        // nullopt.
        return std::exchange(choice_, std::nullopt);
    }
    void SetOptionMenusVisible(bool speed, bool stageSelect, bool gravity, bool reverse) override {
        SetMenu(kSpeedShown, speed);
        SetMenu(kSelectShown, stageSelect);
        SetMenu(kGravityShown, gravity);
        SetMenu(kReverseShown, reverse);
    }
    void SetReverseChecked(bool checked) override { SetMenu(kReverseChecked, checked); }
    void SetStageMenuItem(int index, const std::string& caption, bool visible) override {
        if (index < 1 || index > kMaxStages) return;
        stageItems[static_cast<std::size_t>(index)] = caption;
        SetStageMenuItemVisible(index, visible);
    }
    // Items are shown from the first on: the count of them is what is shown.
    void SetStageMenuItemVisible(int index, bool visible) override {
        if (index < 1 || index > kMaxStages) return;
        // menus[kStageItems] counts the items shown. With 3 shown, showing item 5 makes it 5;
        // hiding item 2 then makes it 1.
        if (visible && index > menus[kStageItems]) SetMenu(kStageItems, index);
        if (!visible && index <= menus[kStageItems]) SetMenu(kStageItems, index - 1);
    }
    void MarkSpeedItem(int interval) override { SetMenu(kSpeedMarked, interval); }
    void MarkGravityItem(int level) override { SetMenu(kGravityMarked, level); }

    // GameStore: the page keeps the record itself, from plimo_progress_flags.
    void RenameUnlockFiles() override { unlockFilesShown = true; }
    // EventDriver
    void SetDialogChoice(std::optional<std::string> choice) override { choice_ = std::move(choice); }
    void SetAnswerMode(replay::AnswerMode answer) override { answer_ = answer; }
    // The answer depends on both the mode a script set and the face of the message being shown.
    MessageAnswer AnswerMessage() override { return replay::AnswerFor(answer_, messageFace); }

private:
    void SetMenu(MenuState which, std::int32_t value) {
        // Writing the value a field already holds changes nothing. For example, MarkSpeedItem(50)
        // on a fresh WebUi does not raise kMenusChanged.
        if (menus[which] == value) return;
        menus[which] = value;
        ++menus[kMenusChanged];
    }

    std::optional<std::string> choice_;
    replay::AnswerMode answer_ = replay::AnswerMode::Accept;
};

struct Game {
    // `ui` is declared before `host`, so the host receives pointers to a fully built WebUi, which
    // serves as field, window, messages and store.
    explicit Game(const HostSettings& settings)
        : host(GameOutside{.field = &ui, .window = &ui, .messages = &ui, .store = &ui}, settings) {}

    WebUi ui;
    GameHost host;
    Progress unlocked;
    std::vector<replay::ScriptEvent> events;
    std::optional<GameRunner> runner;  // the page's game on its clock; a watched replay's on a virtual one
    std::optional<replay::Playback> playback;
};

// A replay being watched: read first, then played on a game of its own.
struct Watch {
    replay::LoadedReplay replay;
    std::optional<replay::Verdict> verdict;
    // Set once the playback has finished and the verdict has been ended; after that,
    // plimo_watch_run_until does nothing.
    bool done = false;
};

// Replaced by every new game or watched replay; null after plimo_watch_read until
// plimo_watch_start.
std::unique_ptr<Game> game;
std::optional<Watch> watch;
std::string returned;  // the string handed out last
// Checked before the game's own error by plimo_error, since a failed watch may leave no game.
std::string readError;  // why the replay could not be read or started

// The next call that hands out a string replaces this one, so the page must copy the text before
// calling again.
const char* Hand(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

// --- The page's driver: the runner on the page's clock --------------------------------
// The page hands in what the player did with the time of its clock
// (performance.now()); the runner (game/host) keeps the session's time, the
// held keys and buttons, the messages and the continue countdown.

using input::Action;
using input::Input;
using input::PadButton;

constexpr int kPadsSeen = 8;  // the Gamepad API's indices counted
// The buttons of the Gamepad API's standard mapping, by index.
constexpr std::array<PadButton, 17> kStandardButtons = {
    PadButton::South,        PadButton::East,          PadButton::West,        PadButton::North,
    PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::LeftTrigger, PadButton::RightTrigger,
    PadButton::Back,         PadButton::Start,         PadButton::LeftStick,   PadButton::RightStick,
    PadButton::DPadUp,       PadButton::DPadDown,      PadButton::DPadLeft,    PadButton::DPadRight,
    PadButton::Guide};
// A stick direction goes down past half way and up below a third.
constexpr double kStickPress = 0.5;
// Hysteresis: a released direction needs 0.5 to press, and a held one stays held down to 1/3. A
// value of 0.4 keeps a held direction held but does not press a released one.
constexpr double kStickRelease = 1.0 / 3;

// One bit per PadButton, by its enum value; the shift needs every value to be below 32.
constexpr std::uint32_t Bit(PadButton button) { return 1u << static_cast<int>(button); }

struct Driver {
    input::Bindings bindings = input::Bindings::Defaults();
    std::array<std::uint32_t, kPadsSeen> pads{};  // the buttons held, a bit a PadButton
    // plimo_pad_pressed hands this out once and resets it to -1.
    int padPressed = -1;  // the last pad button pressed, for the controls dialog
    // Each open window holds the runner once, and plimo_new_at reapplies that many holds to a new
    // runner.
    int windows = 0;      // the page's own windows open (the help, the controls)
    // While set, key, pad and touch input no longer reach the runner.
    bool watching = false;
};
// Global and independent of `game`, so bindings, holds and the watching flag carry over into each
// new game.
Driver driver;

// The page's milliseconds, rounded down: 12.9 gives 12, and -0.5 gives -1 rather than 0.
std::int64_t At(double now) { return static_cast<std::int64_t>(std::floor(now)); }

// Null with no game, or with a game started by plimo_new or plimo_watch_read that has no runner.
GameRunner* Runner() { return game && game->runner ? &*game->runner : nullptr; }

// A menu command of the page: the commands the record has not unlocked do
// nothing, as in a replay.
void PageCommand(replay::Verb verb, int value, double now) {
    // Nothing happens without a runner or while a message is open. Otherwise the event is
    // dispatched inside runner->Input at the page's time, checked against game->unlocked.
    GameRunner* runner = Runner();
    if (!runner || runner->MessageOpen()) return;
    replay::ScriptEvent event;
    event.verb = verb;
    event.number = value;
    runner->Input(At(now), [&] { replay::Dispatch(game->host, event, game->unlocked, game->ui); });
}

// --- The page's controls dialog: the bindings being changed ------------------------

struct ControlsEdit {
    // A working copy of the bindings; driver.bindings changes only when plimo_controls_accept
    // succeeds.
    input::Bindings bindings;
    // Why the last take was refused; cleared by any later successful change.
    std::string refusal;
};
// Present from plimo_controls_begin until plimo_controls_accept; every controls call does nothing
// without it.
std::optional<ControlsEdit> edit;

// The page's own keys for its commands, which no action may take.
struct MenuKey {
    int key;
    replay::Verb verb;
    const char* caption;  // of the context WebPage
    const char* keyText;
};
// keys::F1 + 1 is F2, matching keyText. plimo_key_input takes these keys before the runner sees
// them, and plimo_controls_take refuses to bind them.
constexpr MenuKey kMenuKeys[] = {
    {input::keys::F1 + 1, replay::Verb::Start, PLIMO_TEXT("WebPage", "はじめから"), "F2"},
    {input::keys::Delete, replay::Verb::Death, PLIMO_TEXT("WebPage", "自爆"), "Delete"},
};

// A key gives its key name, a pad button its translated caption, and anything else an empty
// string.
std::string InputText(const Input& in) {
    if (in.device == Input::Device::Key) return input::KeyName(in.code);
    if (in.device == Input::Device::Pad)
        return TranslatedText("Input", input::PadButtonCaption(static_cast<PadButton>(in.code)));
    return {};
}

std::string ActionText(Action action) { return TranslatedText("Input", input::ActionCaption(action)); }

std::optional<input::Place> PlaceOf(std::int32_t action, std::int32_t slot) {
    // Returns nullopt for an action or slot out of range, so every caller can return early on bad
    // indices.
    if (action < 0 || action >= input::kActionCount || slot < 0 || slot >= input::kSlots) return std::nullopt;
    return input::Place{input::kActions[static_cast<std::size_t>(action)], slot};
}

// Returned by plimo_state with no game or an unknown field.
constexpr std::int32_t kNoGame = -1;

}  // namespace
}  // namespace plimo::web

using namespace plimo;
using plimo::web::game;
using plimo::web::watch;

// A zero-byte request is turned into a one-byte malloc, as in the editor module.
void* plimo_alloc(std::uint32_t size) { return std::malloc(size ? size : 1); }
void plimo_free(void* pointer) { std::free(pointer); }

namespace {
// A game on the record `total` and `flags`; started at once unless a runner starts it.
void plimo_new_game(std::uint32_t seed, std::int32_t total, std::uint32_t flags, const char* stageFolder, bool start) {
    Progress progress;
    // The total is clamped to 0 to kMaxTotal, so -5 gives 0.
    progress.total = static_cast<std::int16_t>(total < 0 ? 0 : total > kMaxTotal ? kMaxTotal : total);
    // Flag bits 1, 2, 4, 8, 16 and 32 set the six unlocks in this order. For example, 5 sets smile
    // and stageSelect.
    progress.smile = flags & 1u;
    progress.speedSet = flags & 2u;
    progress.stageSelect = flags & 4u;
    progress.gravitySet = flags & 8u;
    progress.zeroGStage = flags & 16u;
    progress.reverse = flags & 32u;
    // The old game and any watched replay are dropped before the new game is built, and any
    // earlier read error is cleared.
    game.reset();
    web::watch.reset();
    web::readError.clear();
    // A null folder becomes "/"; recording is on for every game made here.
    HostSettings settings{stageFolder ? stageFolder : "/"};
    settings.record = true;
    game = std::make_unique<web::Game>(settings);
    game->unlocked = progress;
    // Without `start`, plimo_new_at starts the game through its runner instead.
    if (start) game->host.Start(progress, seed);
}
}  // namespace

void plimo_new(std::uint32_t seed, std::int32_t total, std::uint32_t flags, const char* stageFolder) {
    // The game starts at once with no runner, and is then driven by plimo_key, plimo_run_due and
    // plimo_run_timers.
    plimo_new_game(seed, total, flags, stageFolder, true);
}

void plimo_open(const char* path) {
    if (!game) return;
    // The error is cleared first, so any error text afterwards comes from this open. The open goes
    // through the script dispatcher, so game->unlocked applies to it.
    game->ui.error.clear();
    replay::ScriptEvent open;
    open.verb = replay::Verb::Open;
    open.arg = std::string(path);
    replay::Dispatch(game->host, open, game->unlocked, game->ui);
}

void plimo_open_at(const char* path, const char* shownName, double now) {
    GameRunner* runner = web::Runner();
    // Ignored without a runner or while a message is open, just like other page commands.
    if (!runner || runner->MessageOpen()) return;
    game->ui.error.clear();
    replay::ScriptEvent open;
    open.verb = replay::Verb::Open;
    open.arg = std::string(path);
    runner->Input(web::At(now), [&] { replay::Dispatch(game->host, open, game->unlocked, game->ui); });
    // The error names the file as the player knows it, not by the page's folder.
    std::string& error = game->ui.error;
    const std::string inFolder(path), shown(shownName);
    // Each copy of the in-folder path in the error is replaced with the shown name. The search
    // resumes after the inserted text, so a shown name that contains the path cannot loop.
    // "/s/a.stg" with shown name "a.stg" turns every "/s/a.stg" into "a.stg".
    for (std::size_t at = error.find(inFolder); at != std::string::npos; at = error.find(inFolder, at + shown.size()))
        error.replace(at, inFolder.size(), shown);
}

void plimo_key(std::int32_t down, std::int32_t code) {
    if (!game) return;
    // Codes with no game key are ignored.
    const auto key = replay::GameKeyOfCode(code);
    if (!key) return;
    if (down)
        game->host.KeyDown(*key);
    else
        game->host.KeyUp(*key);
}

void plimo_start() {
    if (game) game->host.MenuStart();
}

void plimo_pause() {
    if (game) game->host.MenuPause();
}

void plimo_run_due(double now) {
    if (game) game->host.RunDue(static_cast<std::int64_t>(now));
}

void plimo_run_timers(double now) {
    if (game) game->host.RunTimers(static_cast<std::int64_t>(now), true);
}

// Without a game, `now` is returned unchanged.
double plimo_stamp(double now) {
    if (!game) return now;
    return static_cast<double>(game->host.InputAt(static_cast<std::int64_t>(now), true));
}

double plimo_next_due() { return game ? static_cast<double>(game->host.NextDue()) : 0; }

// 0 when there is no game.
std::int32_t plimo_message_pending() { return game && game->host.MessagePending(); }
const char* plimo_message_text() { return game ? game->host.Engine().MessageText().c_str() : ""; }
std::int32_t plimo_message_face() { return game ? game->host.Engine().MessageFaceShown() : 0; }

void plimo_answer(std::int32_t answer) {
    if (!game) return;
    // 0 accepts, 2 times out, and any other value declines.
    game->host.Answer(answer == 0   ? MessageAnswer::Accepted
                         : answer == 2 ? MessageAnswer::TimedOut
                                       : MessageAnswer::Declined);
}

// Drops the previous playback and events, then parses the script; a parse error is stored as the
// game's error and 0 is returned. Waiting messages are answered, the stage file at `path` is
// opened unless `path` is empty (answering again), and playback is then set to run until `end`.
// `path` must not be null, because its first byte is read.
std::int32_t plimo_script(const char* text, double end, const char* path) {
    if (!game) return 0;
    game->playback.reset();
    game->events.clear();
    std::istringstream in{std::string(text)};
    std::string error;
    if (!replay::ParseScript(in, game->events, error)) {
        game->ui.error = error;
        return 0;
    }
    replay::AnswerMessages(game->host, game->ui);
    if (*path) {
        plimo_open(path);
        replay::AnswerMessages(game->host, game->ui);
    }
    game->playback.emplace(game->host, game->events, game->unlocked, game->ui,
                           static_cast<std::int64_t>(end), true);
    return 1;
}

std::int32_t plimo_script_run_until(double limit) {
    if (!game || !game->playback) return 0;
    return game->playback->RunUntil(static_cast<std::int64_t>(limit));
}

double plimo_script_next_time() {
    return game && game->playback ? static_cast<double>(game->playback->NextTime()) : 0;
}

std::int32_t plimo_state(std::int32_t field) {
    // Fields 0 to 11 read the engine and the player's body. With no game or any other field the
    // result is kNoGame (-1), which a field such as a coordinate could also take.
    if (!game) return web::kNoGame;
    const Cleater& e = game->host.Engine();
    const PlayerBody& b = e.Body();
    switch (field) {
        case 0: return e.GameMode();
        case 1: return b.StageIndex;
        case 2: return b.Action;
        case 3: return b.X;
        case 4: return b.Y;
        case 5: return e.VSpeed();
        case 6: return e.HSpeed();
        case 7: return b.CellX;
        case 8: return b.CellY;
        case 9: return b.Lives;
        case 10: return e.BananasLeft();
        case 11: return e.CurrentProgress().total;
        default: return web::kNoGame;
    }
}

const char* plimo_caption() { return game ? game->ui.caption.c_str() : ""; }

const char* plimo_picture_name() {
    if (!game) return "";
    return web::Hand(std::string(PictureName(static_cast<Picture>(game->ui.view[web::kPicture]))));
}

const char* plimo_error() {
    // readError comes first because plimo_watch_read and plimo_watch_start set it when there may
    // be no game.
    if (!web::readError.empty()) return web::readError.c_str();
    return game ? game->ui.error.c_str() : "";
}
// Counts as ended when there is no game.
std::int32_t plimo_ended() { return !game || game->host.Ended(); }
// Pointers into WebUi, valid until the game is replaced; null with no game.
const std::int32_t* plimo_view() { return game ? game->ui.view.data() : nullptr; }
const std::uint8_t* plimo_tiles() { return game ? game->ui.tiles.data() : nullptr; }
const char* plimo_tile_bitmap() { return game ? game->ui.tileBitmap.c_str() : ""; }

const char* plimo_sjis_to_utf8(const char* bytes, std::uint32_t size) {
    std::string utf8;
    // Failure gives null, which the page can tell apart from the "" an empty input gives.
    if (!SjisToUtf8(std::string(bytes, size), utf8)) return nullptr;
    return web::Hand(std::move(utf8));
}

std::uint32_t plimo_progress_flags() {
    if (!game) return 0;
    const Progress& p = game->host.CurrentProgress();
    // The same bits plimo_new_game reads, so the page can store this and pass it back; smile and
    // reverse give 33.
    return (p.smile ? 1u : 0u) | (p.speedSet ? 2u : 0u) | (p.stageSelect ? 4u : 0u) | (p.gravitySet ? 8u : 0u) |
           (p.zeroGStage ? 16u : 0u) | (p.reverse ? 32u : 0u);
}

std::int32_t plimo_unlock_files_shown() { return game && game->ui.unlockFilesShown; }

const std::int32_t* plimo_menus() { return game ? game->ui.menus.data() : nullptr; }

const char* plimo_stage_item(std::int32_t index) {
    // Only items 1 to the shown count are given; any other index gives "".
    if (!game || index < 1 || index > game->ui.menus[web::kStageItems]) return "";
    return game->ui.stageItems[static_cast<std::size_t>(index)].c_str();
}

// The menu items the record has not unlocked do nothing, as in a replay.
void plimo_menu(std::int32_t command, std::int32_t value) {
    if (!game) return;
    replay::ScriptEvent event;
    event.number = value;
    // Commands 0 to 4 are stage, speed, gravity, reverse and death; any other command is ignored.
    // This goes straight to the host, with no runner or time.
    switch (command) {
        case 0: event.verb = replay::Verb::Stage; break;
        case 1: event.verb = replay::Verb::Speed; break;
        case 2: event.verb = replay::Verb::Gravity; break;
        case 3: event.verb = replay::Verb::Reverse; break;
        case 4: event.verb = replay::Verb::Death; break;
        default: return;
    }
    replay::Dispatch(game->host, event, game->unlocked, game->ui);
}

const char* plimo_replay() { return game ? web::Hand(game->host.Snapshot()) : ""; }
const char* plimo_replay_recorded_at() { return game ? game->host.GameRecordedAt().c_str() : ""; }

std::int32_t plimo_watch_read(const char* text) {
    // Any game is dropped before reading. On failure the watch is dropped too and the reason is
    // kept in readError, so plimo_watch_start then returns 0.
    game.reset();
    watch.emplace();
    web::readError.clear();
    std::istringstream in{std::string(text)};
    if (!replay::ReadReplay(in, watch->replay, web::readError)) {
        watch.reset();
        return 0;
    }
    return 1;
}

std::int32_t plimo_watch_file_count() {
    return watch ? static_cast<std::int32_t>(watch->replay.file.files.size()) : 0;
}

const char* plimo_watch_file_path(std::int32_t index) {
    // Indices outside 0 to the file count minus one give "".
    if (index < 0 || index >= plimo_watch_file_count()) return "";
    return watch->replay.file.files[static_cast<std::size_t>(index)].first.c_str();
}

const char* plimo_watch_file_digest(std::int32_t index) {
    if (index < 0 || index >= plimo_watch_file_count()) return "";
    return web::Hand(replay::Hex(watch->replay.file.files[static_cast<std::size_t>(index)].second));
}

const char* plimo_file_digest(const char* path) {
    const auto digest = replay::FileDigest(path);
    // "" when the file gives no digest.
    return web::Hand(digest ? replay::Hex(*digest) : std::string());
}

std::int32_t plimo_watch_start() {
    if (!watch) return 0;
    // If a stage file differs from the one recorded, the description goes to readError and nothing
    // starts.
    if (const auto changed = replay::ChangedStageFile(watch->replay.file)) {
        web::readError = changed->Describe();
        return 0;
    }
    // No trace is left: no record kept, no unlock counted, nothing recorded.
    game = std::make_unique<web::Game>(HostSettings{"/plimo-replay-has-no-stage-folder/", false, false, false});
    const replay::ReplayFile& file = watch->replay.file;
    game->unlocked = file.progress;
    watch->verdict.emplace(file);
    replay::Playback::Hooks hooks;
    // The hook captures nothing and reads the globals `watch` and `game`, so both must stay set
    // while the playback runs. Only Tick events reach the verdict, together with the tick count
    // and the host's state.
    hooks.afterTimer = [](TimerEvent event, std::int64_t ticks) {
        if (event == TimerEvent::Tick) watch->verdict->AfterTick(ticks, game->host.State());
    };
    RunnerSettings onVirtualClock;
    onVirtualClock.virtualClock = true;
    game->runner.emplace(game->host, onVirtualClock);
    // A recording that ended at an open message ends there again.
    game->playback.emplace(*game->runner, watch->replay.events, file.progress, game->ui, file.end.time,
                           file.end.timers, std::move(hooks), file.end.message);
    // The game starts at time 0 with the recorded progress and seed, and any message already
    // waiting at time 0 is then answered.
    game->runner->Start(0, file.progress, file.seed);
    game->playback->AnswerWaiting(0);
    return 1;
}

double plimo_watch_game_time() { return watch ? static_cast<double>(watch->replay.file.game.time) : 0; }

std::int32_t plimo_watch_run_until(double limit) {
    // Returns 1 while there is more to run. Once the playback is done, or RunUntil returns 0, the
    // verdict is ended with the final state, `done` is set and 0 is returned; later calls return 0
    // at once.
    if (!watch || !game || !game->playback || watch->done) return 0;
    // The limit is clamped to between 0 and 1e15 before it is converted to int64.
    if (!game->playback->Done() && game->playback->RunUntil(static_cast<std::int64_t>(std::clamp(limit, 0.0, 1e15))))
        return 1;
    watch->verdict->End(game->host.State());
    watch->done = true;
    return 0;
}

double plimo_watch_verdict() {
    // -1 means it matches, -2 means it differs at the end, and a difference at a tick gives that
    // tick. 0 comes back before the run is done, or while the verdict still says Playing.
    if (!watch || !watch->done) return 0;
    using Outcome = replay::Verdict::Outcome;
    switch (watch->verdict->Result()) {
        case Outcome::Matches: return -1;
        case Outcome::DiffersAtEnd: return -2;
        case Outcome::DiffersAtTick: return static_cast<double>(watch->verdict->FirstDiffering()->tick);
        case Outcome::Playing: break;
    }
    return 0;
}

const char* plimo_watch_said() { return watch && watch->done ? web::Hand(watch->verdict->Describe()) : ""; }

double plimo_watch_differs_at() {
    // The time of the first difference, or 0 when there is none.
    if (!watch || !watch->verdict || !watch->verdict->FirstDiffering()) return 0;
    return static_cast<double>(watch->verdict->FirstDiffering()->time);
}

const char* plimo_watch_end(std::int32_t reached) {
    if (!watch) return "";
    // With `reached` zero this is the recorded end; otherwise it is where the playback got to, or
    // "" if it has no such point.
    if (!reached) return web::Hand(watch->replay.file.end.Describe());
    return web::Hand(watch->verdict && watch->verdict->Reached() ? watch->verdict->Reached()->Describe() : "");
}

// --- The page's language -----------------------------------------------------------

std::int32_t plimo_language(const char* languages, const char* choice) {
    const auto chosen = ParseLanguageChoice(choice ? choice : "");
    // An explicit choice other than Auto decides alone.
    if (chosen && *chosen != LanguageChoice::Auto) return *chosen == LanguageChoice::English;
    // The browser's languages in its order, as LANGUAGE lists them; the first as the locale.
    const std::string list = languages ? languages : "";
    // "en-US:ja" gives "en-US" as the locale; a list with no colon is used whole.
    const std::string first = list.substr(0, list.find(':'));
    return LanguageOfLocale(list, "", "", first) == Language::English;
}

void plimo_set_language(std::int32_t english) { SetTextTranslation(english ? &EnglishTranslation : nullptr); }

const char* plimo_text(const char* context, const char* source) {
    return web::Hand(TranslatedText(context, source));
}

// --- The page's driver ----------------------------------------------------------------

void plimo_new_at(std::uint32_t seed, std::int32_t total, std::uint32_t flags, const char* stageFolder, double now) {
    // The host is not started here: the runner below starts it on the page's clock with the
    // current bindings.
    plimo_new_game(seed, total, flags, stageFolder, false);
    game->runner.emplace(game->host, RunnerSettings{.bindings = web::driver.bindings});
    game->runner->Start(web::At(now), game->unlocked, seed);
    // Pad state is cleared so buttons held before the new game are not treated as still held.
    web::driver.pads.fill(0);
    // Holds are reapplied, one for watching and one per open window, so a game made under an open
    // dialog starts held.
    if (web::driver.watching) game->runner->Hold(web::At(now));
    for (int i = 0; i < web::driver.windows; ++i) game->runner->Hold(web::At(now));
}

void plimo_run(double now) {
    if (GameRunner* runner = web::Runner()) runner->RunUntil(web::At(now));
}

void plimo_hold_window(std::int32_t open, double now) {
    using namespace web;
    // Closing with no window open is ignored, so the count never goes below zero and the Holds and
    // Releases stay paired.
    if (!open && driver.windows == 0) return;
    driver.windows += open ? 1 : -1;
    GameRunner* runner = Runner();
    if (!runner) return;
    if (open) {
        runner->FocusLost(At(now));
        runner->Hold(At(now));
    } else {
        runner->Release(At(now));
    }
}

void plimo_set_watching(std::int32_t watching, double now) {
    using namespace web;
    // Setting the same state again does nothing, which keeps Hold and Release balanced.
    if ((watching != 0) == driver.watching) return;
    driver.watching = watching != 0;
    if (GameRunner* runner = Runner()) {
        if (watching) {
            runner->FocusLost(At(now));
            runner->Hold(At(now));
        } else {
            runner->Release(At(now));
        }
    }
}

void plimo_focus_lost(double now) {
    // With pad state cleared, the next plimo_pad_input treats every held button as newly pressed.
    web::driver.pads.fill(0);
    if (GameRunner* runner = web::Runner()) runner->FocusLost(web::At(now));
}

std::int32_t plimo_key_input(std::int32_t down, std::int32_t code, std::int32_t modifiers, std::int32_t repeat,
                             double now) {
    using namespace web;
    namespace keys = input::keys;
    GameRunner* runner = Runner();
    // The result is 1 when the game takes the key. Without a runner, while watching, or for code
    // 0, the key is not taken.
    if (!runner || driver.watching || code == 0) return 0;
    if (runner->MessageOpen()) {
        // Enter, Space and Esc answer it; a key let go only lets go.
        const bool answers = code == keys::Return || code == keys::Enter || code == keys::Space || code == keys::Escape;
        if (!down) {
            runner->KeyUp(At(now), code);
            // Releases still reach the runner; the result says whether the key was one of the
            // answering keys.
            return answers;
        }
        // Ctrl+P waits as the menus do, and never reaches the browser's print.
        if (modifiers == 1 && code == 'P') return 1;
        // Any other modifier, or a key that cannot answer, is handed back unused.
        if (modifiers || !answers) return 0;
        // Repeats are taken but not passed on, so holding a key answers only once.
        if (!repeat) runner->KeyDown(At(now), code);
        return 1;
    }
    // Ctrl+P pauses, as the desktop's menu key does; no other key with
    // Ctrl, Alt or Meta plays.
    if (modifiers) {
        if (!(modifiers == 1 && code == 'P')) return 0;
        // Only the first press pauses; the release and any repeats are still taken.
        if (down && !repeat) PageCommand(replay::Verb::Pause, 0, now);
        return 1;
    }
    // F2 and Delete run their commands and never reach the runner as keys.
    for (const MenuKey& menuKey : kMenuKeys) {
        if (code != menuKey.key) continue;
        if (down && !repeat) PageCommand(menuKey.verb, 0, now);
        return 1;
    }
    if (down)
        runner->KeyDown(At(now), code);
    else
        runner->KeyUp(At(now), code);
    // Every other key reaches the runner, but it counts as taken only when the bindings give it an
    // action.
    return driver.bindings.ActionOf(Input::Key(code)).has_value();
}

void plimo_pad_input(std::int32_t pad, std::uint32_t buttons, double x, double y, double now) {
    using namespace web;
    // Only pads 0 to kPadsSeen-1 are tracked; the runner numbers pads from 1.
    if (pad < 0 || pad >= kPadsSeen) return;
    const std::uint32_t before = driver.pads[static_cast<std::size_t>(pad)];
    std::uint32_t held = 0;
    for (std::size_t i = 0; i < kStandardButtons.size(); ++i) {
        // Bit i of `buttons` is standard-mapping button i, turned into that PadButton's bit.
        if (buttons & (1u << i)) held |= Bit(kStandardButtons[i]);
    }
    const std::pair<PadButton, double> directions[] = {{PadButton::LeftStickLeft, -x},
                                                       {PadButton::LeftStickRight, x},
                                                       {PadButton::LeftStickUp, -y},
                                                       {PadButton::LeftStickDown, y}};
    for (const auto& [button, value] : directions) {
        // With x at 0.4, LeftStickRight stays held if it was held (0.4 is at least 1/3) but is not
        // pressed if it was released.
        if (value >= ((before & Bit(button)) ? kStickRelease : kStickPress)) held |= Bit(button);
    }
    driver.pads[static_cast<std::size_t>(pad)] = held;
    GameRunner* runner = Runner();
    for (int b = 0; b < input::kPadButtonCount; ++b) {
        const auto button = static_cast<PadButton>(b);
        const bool was = before & Bit(button), is = held & Bit(button);
        if (was == is) continue;
        // The pressed button is noted even while watching or with no runner, so the controls
        // dialog can still capture it.
        if (is) driver.padPressed = b;
        if (!runner || driver.watching) continue;
        if (is)
            runner->PadDown(At(now), pad + 1, button);
        else
            runner->PadUp(At(now), pad + 1, button);
    }
}

std::int32_t plimo_pad_pressed() { return std::exchange(web::driver.padPressed, -1); }

void plimo_touch_input(std::int32_t action, std::int32_t down, double now) {
    using namespace web;
    GameRunner* runner = Runner();
    // Without a runner, while watching, or for an action index out of range, the touch is ignored.
    if (!runner || action < 0 || action >= input::kActionCount || driver.watching) return;
    const Action a = input::kActions[static_cast<std::size_t>(action)];
    // A touch on a message's button answers it, as a click on the box does.
    if (down && runner->MessageOpen() && driver.windows == 0) {
        runner->Answer(At(now), MessageAnswer::Accepted);
        return;
    }
    if (down)
        runner->TouchDown(At(now), a);
    else
        runner->TouchUp(At(now), a);
}

void plimo_answer_at(std::int32_t answer, double now) {
    if (GameRunner* runner = web::Runner())
        runner->Answer(web::At(now), answer == 0 ? MessageAnswer::Accepted : MessageAnswer::Declined);
}

void plimo_menu_at(std::int32_t command, std::int32_t value, double now) {
    static constexpr replay::Verb kVerbs[] = {replay::Verb::Stage, replay::Verb::Speed, replay::Verb::Gravity,
                                              replay::Verb::Reverse, replay::Verb::Death};
    // The same command order as plimo_menu; indices outside 0 to 4 are ignored.
    if (command < 0 || command >= 5) return;
    web::PageCommand(kVerbs[command], value, now);
}

void plimo_start_at(double now) { web::PageCommand(replay::Verb::Start, 0, now); }
void plimo_pause_at(double now) { web::PageCommand(replay::Verb::Pause, 0, now); }

std::uint32_t plimo_message_serial() {
    const GameRunner* runner = web::Runner();
    const ShownMessage* message = runner ? runner->Message() : nullptr;
    // 0 when no message is shown; a change in the serial tells the page a new message has
    // appeared.
    return message ? static_cast<std::uint32_t>(message->serial) : 0;
}

const char* plimo_message_shown(double now) {
    GameRunner* runner = web::Runner();
    if (!runner) return "";
    // The runner is brought up to `now` first, so the text is the message shown at that time.
    runner->RunUntil(web::At(now));
    const ShownMessage* message = runner->Message();
    return message ? web::Hand(message->Text()) : "";
}

// The message box's face as the game window draws it.
std::int32_t plimo_message_picture() {
    const GameRunner* runner = web::Runner();
    const ShownMessage* message = runner ? runner->Message() : nullptr;
    const MessageFace face = message ? message->face : FaceStanding;
    // Happy shows Happy, Dying and Continue show Dying, and any other face, or no message at all,
    // shows Standing.
    const Picture picture = face == FaceHappy                              ? Picture::Happy
                            : face == FaceDying || face == FaceContinue ? Picture::Dying
                                                                          : Picture::Standing;
    return static_cast<std::int32_t>(picture);
}

const char* plimo_save_replay(double now) {
    GameRunner* runner = web::Runner();
    return runner ? web::Hand(runner->Snapshot(web::At(now))) : "";
}

// --- Keys and the controls dialog -----------------------------------------------------

std::int32_t plimo_key_code(const char* key, const char* code) {
    namespace keys = input::keys;
    const std::string k = key ? key : "", c = code ? code : "";
    // NumpadEnter maps to keys::Enter, while the Enter key's name maps to keys::Return below.
    if (c == "NumpadEnter") return keys::Enter;
    // Letters and digits by their place, whatever Shift or the layout make of them.
    if (c.size() == 4 && c.compare(0, 3, "Key") == 0) return static_cast<unsigned char>(c[3]);
    if (c.size() == 6 && c.compare(0, 5, "Digit") == 0) return static_cast<unsigned char>(c[5]);
    static const std::pair<const char*, int> kNamed[] = {
        {" ", keys::Space},          {"Escape", keys::Escape},     {"Tab", 0x01000001},
        {"Backspace", 0x01000003},   {"Enter", keys::Return},      {"Insert", 0x01000006},
        {"Delete", keys::Delete},    {"Pause", 0x01000008},        {"PrintScreen", 0x01000009},
        {"Home", 0x01000010},        {"End", 0x01000011},          {"ArrowLeft", keys::Left},
        {"ArrowUp", keys::Up},       {"ArrowRight", keys::Right},  {"ArrowDown", keys::Down},
        {"PageUp", 0x01000016},      {"PageDown", 0x01000017},     {"Shift", 0x01000020},
        {"Control", 0x01000021},     {"Meta", 0x01000022},         {"Alt", 0x01000023},
        {"CapsLock", 0x01000024},    {"NumLock", 0x01000025},      {"ScrollLock", 0x01000026},
        {"AltGraph", 0x01001103},
    };
    for (const auto& [name, value] : kNamed) {
        if (k == name) return value;
    }
    // "F12" gives keys::F1 + 11; "F0" and "F36" fall outside 1 to 35 and continue to the next
    // test.
    if (k.size() >= 2 && k[0] == 'F' && std::all_of(k.begin() + 1, k.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        const int n = std::atoi(k.c_str() + 1);
        if (n >= 1 && n <= 35) return keys::F1 + n - 1;
    }
    // A printable ASCII character gives its code, with lower-case letters raised to upper case:
    // "/" gives 47 and "q" gives 'Q'. Anything else gives 0, which plimo_key_input ignores.
    if (k.size() == 1 && k[0] > 0x20 && k[0] < 0x7F) {
        const char ch = k[0];
        return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
    }
    return 0;
}

std::int32_t plimo_action_count() { return input::kActionCount; }
std::int32_t plimo_slot_count() { return input::kSlots; }
std::int32_t plimo_key_slot_count() { return input::kKeySlots; }
const char* plimo_action_caption(std::int32_t action) {
    if (action < 0 || action >= input::kActionCount) return "";
    return web::Hand(web::ActionText(input::kActions[static_cast<std::size_t>(action)]));
}

std::int32_t plimo_bindings_read(const char* text) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::istringstream in{std::string(text ? text : "")};
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        // Each line is split at its first '=', so "a=b=c" gives "a" and "b=c"; lines without '='
        // are dropped.
        if (equals != std::string::npos) entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    web::driver.bindings = input::Bindings::FromEntries(entries);
    // Reading always succeeds. The bindings FromEntries builds are used at once by any runner.
    if (GameRunner* runner = web::Runner()) runner->SetBindings(web::driver.bindings);
    return 1;
}

const char* plimo_bindings_text() {
    std::string text;
    for (const auto& [key, value] : web::driver.bindings.ToEntries()) text += key + "=" + value + "\n";
    return web::Hand(std::move(text));
}

// Starts from the bindings in use, replacing any edit already open.
void plimo_controls_begin() { web::edit.emplace(web::ControlsEdit{web::driver.bindings, {}}); }

const char* plimo_controls_slot(std::int32_t action, std::int32_t slot) {
    const auto place = web::PlaceOf(action, slot);
    if (!web::edit || !place) return "";
    return web::Hand(web::InputText(web::edit->bindings.At(*place)));
}

std::int32_t plimo_controls_conflicted(std::int32_t action, std::int32_t slot) {
    const auto place = web::PlaceOf(action, slot);
    if (!web::edit || !place) return 0;
    const auto conflicts = web::edit->bindings.Conflicts();
    // 1 when this slot is one of those sharing an input.
    return std::find(conflicts.begin(), conflicts.end(), *place) != conflicts.end();
}

// The key or pad button (device 1 key, 2 pad) for a slot: 0 and the reason
// in plimo_controls_note() when it is refused.
std::int32_t plimo_controls_take(std::int32_t action, std::int32_t slot, std::int32_t device, std::int32_t code) {
    using namespace web;
    const auto place = PlaceOf(action, slot);
    if (!edit || !place || code < 0) return 0;
    const bool wantsKey = input::IsKeySlot(place->slot);
    // Device 1 must fill a key slot and device 2 a pad slot; a mismatch leaves the reason for
    // plimo_controls_note.
    if ((device == 1) != wantsKey) {
        edit->refusal = wantsKey ? PLIMO_TR("BindingsDialog", "この欄はキーです。キーを押してください。")
                                 : PLIMO_TR("BindingsDialog", "この欄はパッドのボタンです。パッドのボタンを押してください。");
        return 0;
    }
    // A pad code beyond the known buttons is refused without any reason.
    if (device == 2 && code >= input::kPadButtonCount) return 0;
    const Input in = device == 1 ? Input::Key(code) : Input::Pad(static_cast<PadButton>(code));
    for (const MenuKey& menuKey : kMenuKeys) {
        // The page's menu keys cannot be bound; the refusal names the key and the menu item.
        if (device == 1 && code == menuKey.key) {
            edit->refusal = TextArg(PLIMO_TR("BindingsDialog", "%1 はメニューの「%2」のキーです。ほかのキーを押してください。"),
                                    {input::KeyName(code), TranslatedText("WebPage", menuKey.caption)});
            return 0;
        }
    }
    edit->bindings.Set(*place, in);
    edit->refusal.clear();
    return 1;
}

void plimo_controls_clear(std::int32_t action, std::int32_t slot) {
    const auto place = web::PlaceOf(action, slot);
    if (!web::edit || !place) return;
    web::edit->bindings.Clear(*place);
    web::edit->refusal.clear();
}

void plimo_controls_defaults() {
    if (!web::edit) return;
    web::edit->bindings.RestoreDefaults();
    web::edit->refusal.clear();
}

void plimo_controls_cancel_wait() {
    if (web::edit) web::edit->refusal.clear();
}

const char* plimo_controls_note() {
    using namespace web;
    if (!edit) return "";
    // A refusal shows first. Otherwise the first conflict is described with the other action using
    // the same input, and nothing is shown when there is none.
    if (!edit->refusal.empty()) return edit->refusal.c_str();
    const auto conflicts = edit->bindings.Conflicts();
    if (conflicts.empty()) return "";
    const input::Place first = conflicts.front();
    const Input& in = edit->bindings.At(first);
    const auto other = edit->bindings.OtherPlaceOf(in, first);
    return Hand(TextArg(PLIMO_TR("BindingsDialog", "%1 は「%2」と「%3」の両方に使われています。どちらかを変えてください。"),
                        {InputText(in), ActionText(first.action), ActionText(other ? other->action : first.action)}));
}

// The menu keys, as the dialog names them: "はじめから F2、一時停止 Ctrl+P、自爆 Delete".
const char* plimo_controls_menu_keys() {
    const std::string comma = PLIMO_TR("WebPage", "、");
    // The first menu key goes first, then pause with Ctrl+P, then the remaining menu keys, each
    // separated by the translated comma.
    std::string keys = TranslatedText("WebPage", web::kMenuKeys[0].caption) + " " + web::kMenuKeys[0].keyText;
    keys += comma + PLIMO_TR("WebPage", "一時停止") + " Ctrl+P";
    for (std::size_t i = 1; i < std::size(web::kMenuKeys); ++i)
        keys += comma + TranslatedText("WebPage", web::kMenuKeys[i].caption) + " " + web::kMenuKeys[i].keyText;
    return web::Hand(TextArg(PLIMO_TR("BindingsDialog", "メニューのキーはいつでも使えます: %1"), {keys}));
}

// 1 and the bindings in use from now on; 0 while two slots share an input.
std::int32_t plimo_controls_accept() {
    // Refused while any conflict remains. On success the runner, if any, switches to the new
    // bindings and the edit is closed.
    if (!web::edit || !web::edit->bindings.Conflicts().empty()) return 0;
    web::driver.bindings = web::edit->bindings;
    if (GameRunner* runner = web::Runner()) runner->SetBindings(web::driver.bindings);
    web::edit.reset();
    return 1;
}

// --- Files as the player knows them ---------------------------------------------------

// The first stage's title of the set being played.
const char* plimo_set_title() {
    if (!game) return "";
    // Stage numbers start at 1, so the first stage is stages[1].
    return game->host.Engine().Stages().stages[1].title.c_str();
}

// Why a replay of `size` bytes is not read ("" when it may be).
const char* plimo_replay_size_refusal(const char* name, double size) {
    // The size is in bytes. The limit is shown in whole megabytes, limit >> 20, rounded down.
    if (size <= static_cast<double>(replay::kLargestReplayFile)) return "";
    return web::Hand(TextArg(PLIMO_TR("WebPage", "リプレイ %1 は大きすぎます（%2 MB を超えています）。"),
                             {name ? name : "", std::to_string(replay::kLargestReplayFile >> 20)}));
}

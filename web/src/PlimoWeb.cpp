#include "PlimoWeb.h"

#include "game/core/Cleater.h"
#include "game/core/GameUi.h"
#include "game/host/GameHost.h"
#include "game/host/Playback.h"
#include "game/replay/Playback.h"
#include "game/replay/Script.h"
#include "stage/ShiftJis.h"
#include "stage/StageSet.h"

#include <algorithm>
#include <array>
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
    std::array<std::int32_t, kMenuStateSize> menus{0, 0, 0, 0, 50, 2, 0, 0, 0};
    std::array<std::string, kMaxStages + 1> stageItems;
    bool unlockFilesShown = false;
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
        const int column = x / kCellPixels, row = y / kCellPixels;
        if (column >= 0 && column < kGridColumns && row >= 0 && row < kGameGridRows)
            tiles[static_cast<std::size_t>(row * kGridColumns + column)] = static_cast<std::uint8_t>(tile);
    }
    bool LoadTileBitmap(const std::string& path) override {
        tileBitmap = path;
        return true;
    }
    void SetFoodVisible(int index, bool visible) override {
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
    void ShowDiagnostic(const std::string& text) override { error = text; }
    void ShowError(const std::string& text) override { error = text; }
    std::optional<std::string> ChooseStageFile(const std::string&) override {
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
    MessageAnswer AnswerMessage() override { return replay::AnswerFor(answer_, messageFace); }

private:
    void SetMenu(MenuState which, std::int32_t value) {
        if (menus[which] == value) return;
        menus[which] = value;
        ++menus[kMenusChanged];
    }

    std::optional<std::string> choice_;
    replay::AnswerMode answer_ = replay::AnswerMode::Accept;
};

struct Game {
    explicit Game(const HostSettings& settings)
        : host(GameOutside{.field = &ui, .window = &ui, .messages = &ui, .store = &ui}, settings) {}

    WebUi ui;
    GameHost host;
    Progress unlocked;
    std::vector<replay::ScriptEvent> events;
    std::optional<replay::Playback> playback;
};

// A replay being watched: read first, then played on a game of its own.
struct Watch {
    replay::LoadedReplay replay;
    std::optional<replay::RecordingCheck> check;
    bool done = false;
    replay::GameEnd reached;
};

std::unique_ptr<Game> game;
std::optional<Watch> watch;
std::string returned;  // the string handed out last
std::string readError;  // why the replay could not be read or started

const char* Hand(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

constexpr std::int32_t kNoGame = -1;

}  // namespace
}  // namespace plimo::web

using namespace plimo;
using plimo::web::game;
using plimo::web::watch;

void* plimo_alloc(std::uint32_t size) { return std::malloc(size ? size : 1); }
void plimo_free(void* pointer) { std::free(pointer); }

void plimo_new(std::uint32_t seed, std::int32_t total, std::uint32_t flags, const char* stageFolder) {
    Progress progress;
    progress.total = static_cast<std::int16_t>(total < 0 ? 0 : total > kMaxTotal ? kMaxTotal : total);
    progress.smile = flags & 1u;
    progress.speedSet = flags & 2u;
    progress.stageSelect = flags & 4u;
    progress.gravitySet = flags & 8u;
    progress.zeroGStage = flags & 16u;
    progress.reverse = flags & 32u;
    game.reset();
    web::watch.reset();
    web::readError.clear();
    HostSettings settings{stageFolder ? stageFolder : "/"};
    settings.record = true;
    game = std::make_unique<web::Game>(settings);
    game->unlocked = progress;
    game->host.Start(progress, seed);
}

void plimo_open(const char* path) {
    if (!game) return;
    game->ui.error.clear();
    replay::ScriptEvent open;
    open.verb = replay::Verb::Open;
    open.arg = std::string(path);
    replay::Dispatch(game->host, open, game->unlocked, game->ui);
}

void plimo_key(std::int32_t down, std::int32_t code) {
    if (!game) return;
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

double plimo_stamp(double now) {
    if (!game) return now;
    return static_cast<double>(game->host.InputAt(static_cast<std::int64_t>(now), true));
}

double plimo_next_due() { return game ? static_cast<double>(game->host.NextDue()) : 0; }

std::int32_t plimo_message_pending() { return game && game->host.MessagePending(); }
const char* plimo_message_text() { return game ? game->host.Engine().MessageText().c_str() : ""; }
std::int32_t plimo_message_face() { return game ? game->host.Engine().MessageFaceShown() : 0; }

void plimo_answer(std::int32_t answer) {
    if (!game) return;
    game->host.Answer(answer == 0   ? MessageAnswer::Accepted
                         : answer == 2 ? MessageAnswer::TimedOut
                                       : MessageAnswer::Declined);
}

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
    if (!web::readError.empty()) return web::readError.c_str();
    return game ? game->ui.error.c_str() : "";
}
std::int32_t plimo_ended() { return !game || game->host.Ended(); }
const std::int32_t* plimo_view() { return game ? game->ui.view.data() : nullptr; }
const std::uint8_t* plimo_tiles() { return game ? game->ui.tiles.data() : nullptr; }
const char* plimo_tile_bitmap() { return game ? game->ui.tileBitmap.c_str() : ""; }

const char* plimo_sjis_to_utf8(const char* bytes, std::uint32_t size) {
    std::string utf8;
    if (!SjisToUtf8(std::string(bytes, size), utf8)) return nullptr;
    return web::Hand(std::move(utf8));
}

std::uint32_t plimo_progress_flags() {
    if (!game) return 0;
    const Progress& p = game->host.CurrentProgress();
    return (p.smile ? 1u : 0u) | (p.speedSet ? 2u : 0u) | (p.stageSelect ? 4u : 0u) | (p.gravitySet ? 8u : 0u) |
           (p.zeroGStage ? 16u : 0u) | (p.reverse ? 32u : 0u);
}

std::int32_t plimo_unlock_files_shown() { return game && game->ui.unlockFilesShown; }

const std::int32_t* plimo_menus() { return game ? game->ui.menus.data() : nullptr; }

const char* plimo_stage_item(std::int32_t index) {
    if (!game || index < 1 || index > game->ui.menus[web::kStageItems]) return "";
    return game->ui.stageItems[static_cast<std::size_t>(index)].c_str();
}

// The menu items the record has not unlocked do nothing, as in a replay.
void plimo_menu(std::int32_t command, std::int32_t value) {
    if (!game) return;
    replay::ScriptEvent event;
    event.number = value;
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
    if (index < 0 || index >= plimo_watch_file_count()) return "";
    return watch->replay.file.files[static_cast<std::size_t>(index)].first.c_str();
}

const char* plimo_watch_file_digest(std::int32_t index) {
    if (index < 0 || index >= plimo_watch_file_count()) return "";
    return web::Hand(replay::Hex(watch->replay.file.files[static_cast<std::size_t>(index)].second));
}

const char* plimo_file_digest(const char* path) {
    const auto digest = replay::FileDigest(path);
    return web::Hand(digest ? replay::Hex(*digest) : std::string());
}

std::int32_t plimo_watch_start() {
    if (!watch) return 0;
    if (const auto changed = replay::ChangedStageFile(watch->replay.file)) {
        web::readError = changed->Describe();
        return 0;
    }
    // No trace is left: no record kept, no unlock counted, nothing recorded.
    game = std::make_unique<web::Game>(HostSettings{"/plimo-replay-has-no-stage-folder/", false, false, false});
    const replay::ReplayFile& file = watch->replay.file;
    game->unlocked = file.progress;
    watch->check.emplace(file.checks);
    replay::Playback::Hooks hooks;
    hooks.afterTimer = [](TimerEvent event, std::int64_t ticks) {
        if (event == TimerEvent::Tick) watch->check->AfterTick(ticks, game->host.State());
    };
    game->playback.emplace(game->host, watch->replay.events, file.progress, game->ui, file.end.time, file.end.timers,
                           std::move(hooks));
    game->host.Start(file.progress, file.seed);
    replay::AnswerMessages(game->host, game->ui);
    return 1;
}

double plimo_watch_game_time() { return watch ? static_cast<double>(watch->replay.file.game.time) : 0; }

std::int32_t plimo_watch_run_until(double limit) {
    if (!watch || !game || !game->playback || watch->done) return 0;
    if (game->playback->RunUntil(static_cast<std::int64_t>(std::clamp(limit, 0.0, 1e15)))) return 1;
    const replay::GameEnd& end = watch->replay.file.end;
    watch->reached = replay::GameEnd::Of(end.time, end.timers, game->host.State());
    watch->done = true;
    return 0;
}

double plimo_watch_verdict() {
    if (!watch || !watch->done) return 0;
    if (const auto& differing = watch->check->FirstDiffering()) return static_cast<double>(differing->tick);
    return watch->reached.Matches(watch->replay.file.end) ? -1 : -2;
}

double plimo_watch_differs_at() {
    if (!watch || !watch->check || !watch->check->FirstDiffering()) return 0;
    return static_cast<double>(watch->check->FirstDiffering()->time);
}

const char* plimo_watch_end(std::int32_t reached) {
    if (!watch) return "";
    return web::Hand((reached ? watch->reached : watch->replay.file.end).Describe());
}

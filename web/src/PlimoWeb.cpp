#include "PlimoWeb.h"

#include "game/core/Cleater.h"
#include "game/core/GameUi.h"
#include "game/host/GameHost.h"
#include "game/host/Playback.h"
#include "game/replay/Script.h"
#include "stage/ShiftJis.h"
#include "stage/StageSet.h"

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
class WebUi final : public PlayField, public GameWindow, public GameMessages, public replay::EventDriver {
public:
    std::array<std::int32_t, kViewSize> view{};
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

    // EventDriver
    void SetDialogChoice(std::optional<std::string> choice) override { choice_ = std::move(choice); }
    void SetAnswerMode(replay::AnswerMode answer) override { answer_ = answer; }
    MessageAnswer AnswerMessage() override { return replay::AnswerFor(answer_, messageFace); }

private:
    std::optional<std::string> choice_;
    replay::AnswerMode answer_ = replay::AnswerMode::Accept;
};

struct Game {
    explicit Game(const std::string& stageFolder)
        : host(GameOutside{.field = &ui, .window = &ui, .messages = &ui}, HostSettings{stageFolder}) {}

    WebUi ui;
    GameHost host;
    Progress unlocked;
    std::vector<replay::ScriptEvent> events;
    std::optional<replay::Playback> playback;
};

std::unique_ptr<Game> game;
std::string returned;  // the string handed out last

const char* Hand(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

constexpr std::int32_t kNoGame = -1;

}  // namespace
}  // namespace plimo::web

using namespace plimo;
using plimo::web::game;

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
    game = std::make_unique<web::Game>(stageFolder ? stageFolder : "/");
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

const char* plimo_error() { return game ? game->ui.error.c_str() : ""; }
std::int32_t plimo_ended() { return !game || game->host.Ended(); }
const std::int32_t* plimo_view() { return game ? game->ui.view.data() : nullptr; }
const std::uint8_t* plimo_tiles() { return game ? game->ui.tiles.data() : nullptr; }
const char* plimo_tile_bitmap() { return game ? game->ui.tileBitmap.c_str() : ""; }

const char* plimo_sjis_to_utf8(const char* bytes, std::uint32_t size) {
    std::string utf8;
    if (!SjisToUtf8(std::string(bytes, size), utf8)) return nullptr;
    return web::Hand(std::move(utf8));
}

// Test-play in the editor page: one stage of the document, played on the
// game's host as the desktop editor's test-play plays it (a game of that
// stage alone, no record kept, no unlock), timed as a record is.
// The page's clock drives it; the page draws what is kept here.
#include "MakerWeb.h"

#include "game/core/Cleater.h"
#include "game/core/GameUi.h"
#include "game/core/Pictures.h"
#include "game/host/GameHost.h"
#include "game/replay/Script.h"

#include <array>
#include <memory>
#include <string>

namespace plimo::web {
namespace {

// The layout of maker_play_view().
enum PlayView : int {
    // Indices into the int32 array that maker_play_view() exposes to the page. The first slot
    // holds the Picture value cast to int.
    kPicture,  // Picture, in the sprite sheet's order
    kCharacterX,
    kCharacterY,
    kStageX,
    kStageY,
    kStageVisible,
    kStageWidth,
    kStageHeight,
    kBackColour,
    kFoodVisible,
    // The food block is laid out as kBananaSlots visibility flags, then kBananaSlots x values,
    // then kBananaSlots y values. Banana 1 maps to kFoodVisible, kFoodX and kFoodY themselves.
    kFoodX = kFoodVisible + kBananaSlots,
    kFoodY = kFoodX + kBananaSlots,
    kPlayWidth = kFoodY + kBananaSlots,
    kPlayHeight,
    kViewSize,
};

// The outcomes of maker_play_outcome().
enum PlayOutcome : int { kRunning, kCleared, kGameOver, kMessage, kNotStarted };

// Plays the host's field, window and message roles at once, and records every call into plain
// arrays and strings for the page to read. host must be set before any message arrives, which
// Play's constructor does.
class PlayUi final : public PlayField, public GameWindow, public GameMessages {
public:
    std::array<std::int32_t, kViewSize> view{};
    // One byte per grid cell, row after row; each holds the last tile copied there.
    std::array<std::uint8_t, kGridColumns * kGameGridRows> tiles{};
    std::string caption, message, tileBitmap;
    const GameHost* host = nullptr;
    PlayOutcome outcome = kRunning;

    void SetCharacterPicture(Picture picture) override { view[kPicture] = static_cast<int>(picture); }
    void MoveCharacter(int x, int y) override { view[kCharacterX] = x, view[kCharacterY] = y; }
    void MoveStage(int x, int y) override { view[kStageX] = x, view[kStageY] = y; }
    void SetStageVisible(bool visible) override { view[kStageVisible] = visible; }
    void SizeStage(int width, int height) override { view[kStageWidth] = width, view[kStageHeight] = height; }
    // Converts the pixel position to a cell by whole-cell division. For example, x = 2 *
    // kCellPixels + 1 lands in column 2. Positions outside the grid are dropped.
    void CopyTile(int tile, int x, int y) override {
        const int column = x / kCellPixels, row = y / kCellPixels;
        if (column >= 0 && column < kGridColumns && row >= 0 && row < kGameGridRows)
            tiles[static_cast<std::size_t>(row * kGridColumns + column)] = static_cast<std::uint8_t>(tile);
    }
    // Only the path is kept, for the page to load. Success is always reported.
    bool LoadTileBitmap(const std::string& path) override {
        tileBitmap = path;
        return true;
    }
    // Banana indices here are 1-based; out-of-range indices are ignored.
    void SetFoodVisible(int index, bool visible) override {
        if (index >= 1 && index <= kBananaSlots) view[kFoodVisible + index - 1] = visible;
    }
    void MoveFood(int index, int x, int y) override {
        if (index < 1 || index > kBananaSlots) return;
        view[kFoodX + index - 1] = x;
        view[kFoodY + index - 1] = y;
    }
    void SetBackColour(std::int32_t colour) override { view[kBackColour] = colour; }
    void SetCaption(const std::string& text) override { caption = text; }
    void ShowDiagnostic(const std::string& text) override { message = text; }
    void ShowError(const std::string& text) override { message = text; }
    // The clear of the stage and the game over end the test-play; any other
    // message (a miss) waits for its answer, as on the desktop.
    void ShowMessage(const std::string& text, MessageFace face) override {
        const PlayState& state = host->State();
        if (state.gameMode == ModeGameOver) {
            outcome = kGameOver;
        } else if (face == FaceHappy && state.gameMode == ModePlaying && state.bananasLeft == 0) {
            outcome = kCleared;
        } else {
            outcome = kMessage;
            message = text;
        }
    }
};

// The stage's ticks from its start to its clear, as the game times a
// record; a test-play offers no option to change on the way.
class StageTimer final : public PlayWatch {
public:
    std::int64_t ticks = 0;
    void StageStarted(int) override {
        running_ = true;
        ticks = 0;
    }
    // Counts only between a stage start and its clear, so ticks after the clear don't add to the
    // time.
    void TickTaken() override {
        if (running_) ++ticks;
    }
    void StageCleared(int) override { running_ = false; }

private:
    bool running_ = false;
};

// Holds one test-play. ui is declared before host, so host's GameOutside points at an
// already-built ui. The destructor body runs while ui and timer still exist.
struct Play {
    PlayUi ui;
    GameHost host{GameOutside{.field = &ui, .window = &ui, .messages = &ui}, HostSettings{{}, false, false}};
    StageTimer timer;
    // -1 while the play is running; Over() tests this.
    std::int64_t ticksAtEnd = -1;
    std::int64_t msAtEnd = 0;

    Play() {
        ui.host = &host;
        host.SetPlayWatch(&timer);
        ui.view[kPlayWidth] = kPlayAreaWidth;
        ui.view[kPlayHeight] = kPlayAreaHeight;
    }
    // Detaches the timer and ends the game before any member is destroyed.
    ~Play() {
        host.SetPlayWatch(nullptr);
        if (!host.Ended()) host.GameExit();
    }
    // The outcome settles once: the clock and the ticks stop there.
    void Settle() {
        // Only a clear or a game over settles the play. Because ticksAtEnd stays at or above 0
        // afterwards, later calls change nothing. A game over records 0 ticks.
        if (ui.outcome == kCleared || ui.outcome == kGameOver) {
            if (ticksAtEnd < 0) {
                ticksAtEnd = ui.outcome == kCleared ? timer.ticks : 0;
                msAtEnd = host.Now();
                host.SetPlayWatch(nullptr);
                if (!host.Ended()) host.GameExit();
            }
        }
    }
    bool Over() const { return ticksAtEnd >= 0; }
};

std::unique_ptr<Play> play;
std::string error;

}  // namespace
}  // namespace plimo::web

using namespace plimo;
using plimo::web::play;

// The previous play is destroyed before the new one is built. Returns 1 when the stage started or
// settled at once. Returns 0, with the host's last message as the error, when the body's stage
// index isn't the one asked for.
std::int32_t maker_play_start(const char* path, std::int32_t stage, std::uint32_t seed) {
    play.reset();
    play = std::make_unique<web::Play>();
    play->host.SetPlayArea(kPlayAreaWidth, kPlayAreaHeight);
    play->host.PlayFromStage(Progress{}, path, stage, seed);
    play->Settle();
    if (play->Over()) return 1;
    if (play->host.State().body.StageIndex != stage) {  // nothing started
        web::error = play->ui.message;
        play.reset();
        return 0;
    }
    return 1;
}

const char* maker_play_error() { return web::error.c_str(); }

// Ignored once settled, or when the code maps to no game key.
void maker_play_key(std::int32_t down, std::int32_t code) {
    if (!play || play->Over()) return;
    const auto key = replay::GameKeyOfCode(code);
    if (!key) return;
    if (down)
        play->host.KeyDown(*key);
    else
        play->host.KeyUp(*key);
    play->Settle();
}

// Returns the host's time for input arriving at now; once there is no running play, now comes back
// unchanged.
double maker_play_stamp(double now) {
    if (!play || play->Over()) return now;
    return static_cast<double>(play->host.InputAt(static_cast<std::int64_t>(now), true));
}

// Timers don't run while a message waits for its answer, which keeps the game paused as on the
// desktop.
void maker_play_run(double now) {
    if (!play || play->Over() || play->ui.outcome == web::kMessage) return;
    play->host.RunTimers(static_cast<std::int64_t>(now), true);
    play->Settle();
}

// 0 when there is no play.
double maker_play_next_due() { return play ? static_cast<double>(play->host.NextDue()) : 0; }

// The outcome is reset before Answer, so a message the host shows during Answer sets a new outcome
// instead of being overwritten.
void maker_play_answer() {
    if (!play || play->ui.outcome != web::kMessage) return;
    play->ui.outcome = web::kRunning;
    play->host.Answer(MessageAnswer::Accepted);
    play->Settle();
}

std::int32_t maker_play_outcome() { return play ? play->ui.outcome : web::kNotStarted; }
// After the play settles, both ticks and ms return the values frozen by Settle.
double maker_play_ticks() { return play ? static_cast<double>(play->Over() ? play->ticksAtEnd : play->timer.ticks) : 0; }
double maker_play_ms() { return play ? static_cast<double>(play->Over() ? play->msAtEnd : play->host.Now()) : 0; }
const char* maker_play_message() { return play ? play->ui.message.c_str() : ""; }
const char* maker_play_caption() { return play ? play->ui.caption.c_str() : ""; }
const char* maker_play_tile_bitmap() { return play ? play->ui.tileBitmap.c_str() : ""; }
// These pointers stay valid only until the next maker_play_start or maker_play_stop.
const std::int32_t* maker_play_view() { return play ? play->ui.view.data() : nullptr; }
const std::uint8_t* maker_play_tiles() { return play ? play->ui.tiles.data() : nullptr; }
// Field 0 is the game mode, 1 the stage index, 2 the lives and 3 the bananas left. Any other
// field, or having no play, gives -1.
std::int32_t maker_play_state(std::int32_t field) {
    if (!play) return -1;
    const PlayerBody& b = play->host.State().body;
    switch (field) {
        case 0: return play->host.State().gameMode;
        case 1: return b.StageIndex;
        case 2: return b.Lives;
        case 3: return play->host.State().bananasLeft;
        default: return -1;
    }
}
// Destroys the play, which exits a game that hasn't ended.
void maker_play_stop() { play.reset(); }

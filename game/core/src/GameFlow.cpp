// The course of a game: new game, stage start, miss, game over and continue,
// stage clear, all clear and the endings.
#include "Arithmetic.h"
#include "ModalScope.h"
#include "game/core/Cleater.h"

#include "stage/StageFile.h"

#include <exception>
#include <utility>

namespace plimo {

// `pathBeforeOpen` is given by the open command: the stage path it replaced,
// restored when the chosen file cannot be read.
Flow Cleater::NewGame(const std::string* pathBeforeOpen) {
    BuildStageSet(pathBeforeOpen);
    if (ended_) co_return;
    FillStageMenu();
    state_.body.Lives = set_.lives;
    ClearCells(set_);
    DecodeRows(set_, rows_);
    RefreshStageView();
    co_await StartStage(state_.body.StageIndex);
    if (ended_) co_return;
    field_.SetBackColour(set_.backColour);
}

// The stage file when one is in use, else the sample set. A file that cannot
// be read is reported and the set in use stays, whole.
void Cleater::BuildStageSet(const std::string* pathBeforeOpen) {
    if (stagePath_.empty()) {
        BuildSampleSet(set_, rows_);
        state_.body.Friction = set_.friction;
        return;
    }
    StageFileError error;
    if (ReadGameStageFile(stagePath_, set_, rows_, error)) {
        state_.body.Friction = set_.friction;
        const std::string bitmap = ResolveTileBitmapPath(stagePath_, set_.bitmapPath);
        if (!bitmap.empty()) field_.LoadTileBitmap(bitmap);  // a failed load keeps the old picture
        return;
    }
    if (pathBeforeOpen) stagePath_ = *pathBeforeOpen;
    Modal([&] { window_.ShowError("\"" + error.path + "\" を読み込めません。\n" + error.text()); });
}

void Cleater::SetPlayCaption() {
    window_.SetCaption(CurrentStage().title + "(残り" + std::to_string(state_.body.Lives) + ")");
}

Flow Cleater::StartStage(std::int16_t n) {
    if (n < 0 || n >= kStageSlots) co_return;
    if (state_.gameMode != ModeEndingDemo && state_.gameMode != ModeFreeMode) state_.gameMode = ModePlaying;
    const std::int16_t startMode = state_.gameMode;
    const GameStageInfo& stage = set_.stages[static_cast<std::size_t>(n)];

    field_.SetStageVisible(false);
    if (state_.gameMode == ModePlaying) {
        window_.SetCaption(stage.title + "(残り" + std::to_string(state_.body.Lives) + ")");
    }
    field_.SizeStage((stage.maxX + 1) * 32, (stage.maxY + 1) * 32);
    state_.bananas &= 1u;  // bananas 2 to 5 hidden
    DrawStage(stage);
    PlaceBananas(stage);
    state_.bananasLeft = stage.bananaCount;
    state_.body.StageIndex = n;
    RefreshStageView();

    state_.vSpeed = 0;
    state_.hSpeed = 0;
    state_.SetFlag(kFlagJumpHeld, false);
    state_.SetFlag(kFlagDownHeld, false);
    state_.heldDirection = HeldNone;
    state_.body.Action = ActStanding;
    co_await PlaceCharacter(stage.startX * 32 + 2, stage.startY * 32 - 4);
    if (ended_) co_return;

    field_.SetStageVisible(true);
    // A start whose own placement ended play (game over, or the set's ending
    // after a clear) keeps that ending's music.
    if (state_.gameMode == startMode) PlayMusic(MusicSlot::Playing);
}

void Cleater::DrawStage(const GameStageInfo& stage) {
    for (int x = 0; x <= stage.maxX; ++x) {
        for (int y = 0; y <= stage.maxY; ++y) field_.CopyTile(stage.cells.at(x, y), x * 32, y * 32);
    }
}

void Cleater::PlaceBananas(const GameStageInfo& stage) {
    const int count = Clamp(stage.bananaCount, 0, kBananaSlots);
    for (int i = 1; i <= count; ++i) {
        const BananaSlot& slot = stage.banana(i);
        field_.MoveFood(i, slot.X * 32, slot.Y * 32);
        state_.bananas |= static_cast<std::uint8_t>(1u << (i - 1));
    }
}

Flow Cleater::LoseLife() {
    state_.body.Lives = Saturate16(state_.body.Lives - 1);
    SetPicture(Picture::Dying);
    if (state_.body.Lives > 0) {
        state_.gameMode = ModeMissed;
        PlayMusic(MusicSlot::Missing);
        SetPlayCaption();
        co_await ShowMessage("Miss!", FaceDying);
        if (ended_) co_return;
        co_await StartStage(state_.body.StageIndex);
        co_return;
    }
    state_.gameMode = ModeGameOver;
    PlayMusic(MusicSlot::GameOver);
    window_.SetCaption("ゲームオーバー");
    co_await ShowMessage("Game Over!", FaceDying);
    if (ended_) co_return;
    if (state_.total >= 10) co_await ShowMessage("Continue?", FaceContinue);
}

Flow Cleater::ClearStage() {
    SetPicture(Picture::Happy);
    PlayMusic(MusicSlot::Clear);
    window_.SetCaption("ステージクリア");
    co_await ShowMessage("Clear!", FaceHappy);
    if (ended_) co_return;
    if (state_.body.StageIndex == set_.count) {
        co_await AllClear();
        co_return;
    }
    co_await StartStage(static_cast<std::int16_t>(state_.body.StageIndex + 1));
    if (ended_) co_return;
    // Playing goes on, unless the new stage's own start ended it: a game
    // over, or the set's ending when its start took the last banana.
    const bool playEnded = state_.gameMode == ModeGameOver || state_.gameMode == ModeFinished ||
                           state_.gameMode == ModeEndingDemo || state_.gameMode == ModeFreeMode;
    if (!playEnded) state_.gameMode = ModePlaying;
}

Flow Cleater::AllClear() {
    window_.SetCaption("オールクリア");
    state_.demoTicks = 0;
    switch (set_.endingType) {
        case 0:
            SetPicture(Picture::Happy);
            PlayMusic(MusicSlot::Ending);
            co_await ShowMessage("All Clear!", FaceHappy);
            if (ended_) co_return;
            state_.gameMode = ModeFinished;
            break;
        case 1:
            co_await StartEndingDemo();
            if (ended_) co_return;
            break;
        case 2:
            state_.gameMode = ModeFreeMode;
            break;
        default:  // play goes on in the emptied last stage
            break;
    }
    co_await CheckUnlocks();
}

Flow Cleater::StartEndingDemo() {
    BuildDemoStage(set_, rows_);
    RefreshStageView();
    state_.gameMode = ModeEndingDemo;
    co_await StartStage(0);
    if (ended_) co_return;
    StopMusic();
}

// Waits for the answer of the message shown: the course stops here and goes
// on at Answer (or at once when the driver answered inside ShowMessage).
struct Cleater::MessageWait {
    Cleater& engine;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> here) {
        engine.waiting_ = here;
        engine.messagePending_ = true;
        engine.answeredInShow_ = false;
        engine.showing_ = true;
        engine.window_.ShowMessage(engine.messageText_, engine.messageFace_);
        engine.showing_ = false;
        if (engine.ended_ || !engine.answeredInShow_) return true;
        engine.waiting_ = {};
        return false;
    }
    MessageAnswer await_resume() const noexcept { return engine.answer_; }
};

// The message box, and its accept action: on the continue offer (its label
// begins with "Continue") the game goes on. The box has closed by then.
Flow Cleater::ShowMessage(std::string text, MessageFace face) {
    const bool continueOffer =
        face == FaceContinue || std::string_view(text).substr(0, 8) == "Continue";
    Present();  // the window shows the state the message opens on
    messageText_ = std::move(text);
    messageFace_ = face;
    const MessageAnswer answer = co_await MessageWait{*this};
    if (ended_) co_return;
    if (answer == MessageAnswer::Accepted && continueOffer) co_await AcceptContinue();
}

Flow Cleater::AcceptContinue() {
    state_.body.Lives = set_.lives;
    state_.total = static_cast<std::int16_t>(state_.total >= 10 ? state_.total - 10 : 0);
    co_await StartStage(state_.body.StageIndex);
}

void Cleater::Answer(MessageAnswer answer) {
    if (ended_ || !messagePending_) return;
    messagePending_ = false;
    answer_ = answer;
    if (showing_) {
        answeredInShow_ = true;
        return;
    }
    Continue(std::exchange(waiting_, {}));
    if (!ended_ && !messagePending_) Present();
}

void Cleater::Run(Flow flow) {
    flow_ = std::move(flow);
    Continue({});
}

// A course dropped by the end of the program runs no further.
void Cleater::Continue(std::coroutine_handle<> where) {
    if (where)
        where.resume();
    else
        flow_.Start();
    const std::exception_ptr error = flow_.Error();
    if (flow_.Done() || ended_) {
        waiting_ = {};
        messagePending_ = false;
        flow_.Reset();
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace plimo

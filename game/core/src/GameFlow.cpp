// The course of a game: new game, stage start, miss, game over and continue,
// stage clear, all clear and the endings.
#include "Arithmetic.h"
#include "ModalScope.h"
#include "game/core/Cleater.h"
#include "game/core/Course.h"

#include "common/Texts.h"
#include "stage/StageFile.h"

#include <exception>
#include <utility>

namespace plimo {

namespace {

// The caption while a stage is played: its title and the lives left.
std::string PlayCaption(const std::string& title, int lives) {
    return TextArg(PLIMO_TR("Engine", "%1(残り%2)"), {title, std::to_string(lives)});
}

}  // namespace

// `pathBeforeOpen` is given by the open command: the stage path it replaced,
// restored when the chosen file cannot be read.
Flow Cleater::NewGame(const std::string* pathBeforeOpen) {
    BuildStageSet(pathBeforeOpen);
    if (ended_) co_return;
    FillStageMenu();
    BeginNewGame(state_, set_);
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
        watch_.SetRead(stagePath_);
        return;
    }
    StageFileError error;
    if (ReadGameStageFile(stagePath_, set_, rows_, error)) {
        state_.body.Friction = set_.friction;
        const std::string bitmap = ResolveTileBitmapPath(stagePath_, set_.bitmapPath);
        if (!bitmap.empty()) field_.LoadTileBitmap(bitmap);  // a failed load keeps the old picture
        watch_.SetRead(stagePath_);
        return;
    }
    if (pathBeforeOpen) stagePath_ = *pathBeforeOpen;
    Modal([&] {
        messages_.ShowError(TextArg(PLIMO_TR("Engine", "\"%1\" を読み込めません。\n%2"), {error.path, error.text()}));
    });
}

void Cleater::SetPlayCaption() {
    window_.SetCaption(PlayCaption(CurrentStage().title, state_.body.Lives));
}

// The stage is drawn, then started (Course.h); a placement that meets an
// outcome runs it at once.
Flow Cleater::StartStage(std::int16_t n) {
    if (n < 0 || n >= kStageSlots) co_return;
    const bool entersPlay = StartEntersPlay(state_);
    const std::int16_t startMode = entersPlay ? std::int16_t(ModePlaying) : state_.gameMode;
    const GameStageInfo& stage = set_.stages[static_cast<std::size_t>(n)];

    field_.SetStageVisible(false);
    if (entersPlay) window_.SetCaption(PlayCaption(stage.title, state_.body.Lives));
    field_.SizeStage((stage.maxX + 1) * 32, (stage.maxY + 1) * 32);
    DrawStage(stage);
    const int bananas = Clamp(stage.bananaCount, 0, kBananaSlots);
    for (int i = 1; i <= bananas; ++i) field_.MoveFood(i, stage.banana(i).X * 32, stage.banana(i).Y * 32);
    plimo::StartStage(state_, set_, n, view_);
    if (entersPlay) watch_.StageStarted(n);
    if (state_.pending != Outcome::None) co_await RunOutcomes();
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

Flow Cleater::LoseLife() {
    const AfterMiss after = plimo::LoseLife(state_);
    if (after == AfterMiss::StartAgain) {
        PlayMusic(MusicSlot::Missing);
        SetPlayCaption();
        co_await ShowMessage("Miss!", FaceDying);
        if (ended_) co_return;
        co_await StartStage(state_.body.StageIndex);
        co_return;
    }
    PlayMusic(MusicSlot::GameOver);
    window_.SetCaption(PLIMO_TR("Engine", "ゲームオーバー"));
    co_await ShowMessage("Game Over!", FaceDying);
    if (ended_) co_return;
    if (ContinueOffered(state_)) co_await ShowMessage("Continue?", FaceContinue);
}

Flow Cleater::ClearStage() {
    watch_.StageCleared(state_.body.StageIndex);
    const AfterClear after = plimo::ClearStage(state_, set_);
    PlayMusic(MusicSlot::Clear);
    window_.SetCaption(PLIMO_TR("Engine", "ステージクリア"));
    co_await ShowMessage("Clear!", FaceHappy);
    if (ended_) co_return;
    if (after == AfterClear::AllClear) {
        co_await AllClear();
        co_return;
    }
    co_await StartStage(static_cast<std::int16_t>(state_.body.StageIndex + 1));
    if (ended_) co_return;
    GoOnPlaying(state_);
}

Flow Cleater::AllClear() {
    window_.SetCaption(PLIMO_TR("Engine", "オールクリア"));
    switch (plimo::AllClear(state_, set_)) {
        case Ending::Message:
            PlayMusic(MusicSlot::Ending);
            co_await ShowMessage("All Clear!", FaceHappy);
            if (ended_) co_return;
            FinishAllClear(state_);
            break;
        case Ending::Demo:
            co_await StartEndingDemo();
            if (ended_) co_return;
            break;
        case Ending::FreeMode:
        case Ending::PlayOn:
            break;
    }
    co_await CheckUnlocks();
}

Flow Cleater::StartEndingDemo() {
    BuildDemoStage(set_, rows_);
    RefreshStageView();
    EnterEndingDemo(state_);
    co_await StartStage(0);
    if (ended_) co_return;
    StopMusic();
}

// Waits for the answer of the message shown: the course stops here and goes
// on at Answer, which the driver gives after ShowMessage has returned.
struct Cleater::MessageWait {
    Cleater& engine;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> here) {
        engine.waiting_ = here;
        engine.messagePending_ = true;
        engine.messages_.ShowMessage(engine.messageText_, engine.messageFace_);
    }
    MessageAnswer await_resume() const noexcept { return engine.answer_; }
};

// The message box, and its accept action: on the continue offer (known by
// its face, never by its text) the game goes on. The box has closed by then.
Flow Cleater::ShowMessage(std::string text, MessageFace face) {
    const bool continueOffer = face == FaceContinue;
    Present();  // the window shows the state the message opens on
    messageText_ = std::move(text);
    messageFace_ = face;
    const MessageAnswer answer = co_await MessageWait{*this};
    if (ended_) co_return;
    if (answer == MessageAnswer::Accepted && continueOffer) co_await AcceptContinue();
}

Flow Cleater::AcceptContinue() {
    plimo::AcceptContinue(state_, set_);
    co_await StartStage(state_.body.StageIndex);
}

void Cleater::Answer(MessageAnswer answer) {
    if (ended_ || !messagePending_) return;
    messagePending_ = false;
    answer_ = answer;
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

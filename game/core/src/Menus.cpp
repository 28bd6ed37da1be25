// Start-up, the menu commands, pause and resume, and the stage menu.
#include "ModalScope.h"
#include "game/core/Cleater.h"

#include "common/Texts.h"

#include <algorithm>

namespace plimo {

void Cleater::StartUp(const Progress& progress) {
    HandleEvent([&] { Run(StartUpFlow(progress)); });
}

Flow Cleater::StartUpFlow(Progress progress) {
    progress_ = progress;
    state_.total = progress.total;
    state_.SetFlag(kFlagSmile, progress.smile);
    state_.gravityLevel = 2;
    window_.SetOptionMenusVisible(progress_.speedSet, progress_.stageSelect, progress_.gravitySet,
                                  progress_.reverse);
    co_await NewGame();
    if (ended_) co_return;
    window_.CentreAndShowPlayWindow();
    co_await ShowMessage(PLIMO_TR("Engine", "ぷりも"), FaceStanding);
}

void Cleater::MenuStart() {
    HandleEvent([this] { Run(NewGame()); });
}

void Cleater::MenuStageItem(int index) {
    HandleEvent([&] {
        if (index < 1 || index > stageMenuCount_) return;
        Run(StageItemFlow(index));
    });
}

Flow Cleater::StageItemFlow(int index) {
    co_await NewGame();
    if (ended_) co_return;
    if (index <= set_.count) co_await StartStage(static_cast<std::int16_t>(index));
}

void Cleater::MenuSpeed(int interval) {
    HandleEvent([&] {
        if (interval != 25 && interval != 50 && interval != 100) return;
        window_.MarkSpeedItem(interval);
        tickInterval_ = interval;
        policy_.SetTickInterval(interval);
    });
}

void Cleater::MenuGravity(int level) {
    HandleEvent([&] {
        if (level < 0 || level > 3) return;
        state_.gravityLevel = static_cast<std::int16_t>(level);
        window_.MarkGravityItem(level);
    });
}

void Cleater::MenuReverse() {
    HandleEvent([this] {
        state_.SetFlag(kFlagReverse, !state_.Reverse());
        window_.SetReverseChecked(state_.Reverse());
    });
}

// The game stays paused after the dialog.
void Cleater::MenuMusic() {
    HandleEvent([this] {
        PauseGame();
        Modal([this] { window_.ShowMusicDialog(progress_); });
    });
}

void Cleater::MenuPause() {
    HandleEvent([this] {
        if (state_.gameMode == ModePlaying)
            PauseGame();
        else if (state_.gameMode == ModePaused)
            ResumeGame();
    });
}

void Cleater::Death() {
    HandleEvent([this] {
        if (state_.gameMode == ModePlaying) Run(LoseLife());
    });
}

void Cleater::MenuOpen() {
    HandleEvent([this] {
        PauseGame();
        const auto choice = Modal([this] { return window_.ChooseStageFile(stageFolder_); });
        if (ended_) return;
        Run(OpenStage(choice));
    });
}

void Cleater::OpenStageFile(const std::string& path) {
    HandleEvent([&] {
        PauseGame();
        Run(OpenStage(path));
    });
}

// No choice plays the sample set; a chosen file that cannot be read leaves
// the stage path and the set as they were.
Flow Cleater::OpenStage(std::optional<std::string> choice) {
    const std::string before = stagePath_;
    stagePath_ = choice ? *choice : std::string();
    co_await NewGame(&before);
}

// Also while a modal window is open: the flow that opened it stops when it
// returns. While a message waits, the course that showed it is dropped: it
// never goes on (it is kept, not run, since the driver's ShowMessage may
// still be on the stack under this call).
void Cleater::GameExit() {
    if (ended_) return;
    UnloadPlayWindow();
    if (messagePending_) {
        waiting_ = {};
        messagePending_ = false;
        dropped_ = std::move(flow_);
    }
}

void Cleater::MenuAbout() {
    HandleEvent([this] {
        PauseGame();
        Modal([this] { window_.ShowAbout(); });
        if (ended_) return;
        ResumeGame();
    });
}

void Cleater::Minimized() {
    HandleEvent([this] {
        if (state_.gameMode == ModePlaying) PauseGame();
    });
}

void Cleater::PauseGame() {
    if (state_.gameMode != ModePlaying) return;
    state_.gameMode = ModePaused;
    StopMusic();
    const bool left = state_.hSpeed < 0, right = state_.hSpeed > 0;
    switch (state_.body.Action) {
        case ActRising:
            SetPicture(left ? Picture::JumpingUpLG : right ? Picture::JumpingUpRG : Picture::JumpingUpG);
            break;
        case ActFalling:
            SetPicture(left    ? Picture::JumpingDownLG
                       : right ? Picture::JumpingDownRG
                               : Picture::JumpingDownG);
            break;
        case ActSmiling:
            break;
        default:
            SetPicture(Picture::StandingG);
            state_.body.Action = ActStanding;
            break;
    }
}

// The normal picture comes back with the next placement.
void Cleater::ResumeGame() {
    if (state_.gameMode != ModePaused) return;
    state_.gameMode = ModePlaying;
    PlayMusic(MusicSlot::Playing);
}

void Cleater::FillStageMenu() {
    state_.body.StageIndex = 1;
    stageMenuCount_ = std::clamp<int>(set_.count, 0, kMaxStages);
    if (!progress_.stageSelect) return;
    for (int i = 2; i <= kMaxStages; ++i) window_.SetStageMenuItemVisible(i, false);
    for (int i = 1; i <= stageMenuCount_; ++i)
        window_.SetStageMenuItem(i, set_.stages[static_cast<std::size_t>(i)].title, true);
}

}  // namespace plimo

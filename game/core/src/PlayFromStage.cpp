// A game that begins at one stage of a stage file, for the editor's
// test-play: the steps of NewGame, with the stage chosen before any start.
#include "game/core/Cleater.h"

namespace plimo {

void Cleater::PlayFromStage(const Progress& progress, const std::string& path, int index) {
    HandleEvent([&] { Run(PlayFromStageFlow(progress, path, index)); });
}

Flow Cleater::PlayFromStageFlow(Progress progress, std::string path, int index) {
    progress_ = progress;
    state_.total = progress.total;
    state_.SetFlag(kFlagSmile, progress.smile);
    state_.gravityLevel = 2;
    stagePath_ = path;
    BuildStageSet(nullptr);
    if (index < 1 || index > set_.count) co_return;
    FillStageMenu();
    state_.body.Lives = set_.lives;
    ClearCells(set_);
    DecodeRows(set_, rows_);
    RefreshStageView();
    field_.SetBackColour(set_.backColour);
    co_await StartStage(static_cast<std::int16_t>(index));
}

}  // namespace plimo

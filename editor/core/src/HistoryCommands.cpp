// Undo and redo: recording the edits and showing the document after a step.
#include "editor/core/Editor.h"

#include "editor/core/StageList.h"

#include <algorithm>

namespace plimo::mod1 {

// Pushes and then refreshes Dirty and the Edit menu's names; PaintStroke pushes directly so that
// it can skip this refresh when cells merge.
void Editor::Push(std::unique_ptr<EditCommand> command, bool mayMerge) {
    doc_.history.Push(doc_, std::move(command), mayMerge);
    ShowHistory();
}

void Editor::ShowHistory() {
    doc_.dirty = !doc_.history.IsClean();
    ui_.ShowHistory(doc_.history.UndoName(), doc_.history.RedoName());
}

// A stroke or rectangle under way is dropped along with the history, so a later release pushes
// nothing.
void Editor::ForgetHistory() {
    painting_ = false;
    rectangleFrom_.reset();
    doc_.history.Clear();
    ShowHistory();
}

void Editor::EndMerging() { doc_.history.CloseMerge(); }

void Editor::Undo() {
    painting_ = false;
    rectangleFrom_.reset();
    AfterStep(doc_.history.Undo(doc_), true);
}

void Editor::Redo() {
    painting_ = false;
    rectangleFrom_.reset();
    AfterStep(doc_.history.Redo(doc_), false);
}

void Editor::AfterStep(const EditCommand* command, bool undone) {
    if (command == nullptr) return;
    const int stage = undone ? command->StageBefore() : command->StageAfter();
    if (stage != 0) doc_.currentStage = stage;
    ShowHistory();
    ShowDocument();
}

void Editor::ShowTiles(const TileBitmapSource& tiles) {
    // An unchanged source is not loaded again.
    if (tiles == shownTiles_) return;
    switch (tiles.kind) {
        case TileBitmapSource::Kind::BuiltIn: ui_.ShowBuiltInTileBitmap(); break;
        case TileBitmapSource::Kind::None: ui_.ClearTileBitmap(); break;
        case TileBitmapSource::Kind::File:
            // A file that has gone or is no picture since shows no picture.
            if (!ui_.LoadTileBitmap(tiles.file)) ui_.ClearTileBitmap();
            break;
    }
    shownTiles_ = tiles;
}

void Editor::ShowDocument() {
    // A count from a file may be 0 or too large, and clamping keeps the list and selection in
    // range. For example, after undoing an added stage while stage 4 of 4 was current, stage 3 is
    // shown.
    const int count = std::clamp<int>(doc_.set.count, 1, kMaxStages);
    doc_.currentStage = std::clamp(doc_.currentStage, 1, count);
    ui_.ShowFriction(FrictionBarValue(doc_.set.friction), FrictionMenuItem(doc_.set.friction));
    ui_.ShowLives(doc_.set.lives);
    ApplyBackColor();
    ShowTiles(doc_.tiles);
    ui_.RefreshPalette();
    // The list and SelectStage take 0-based indexes.
    ui_.ShowStageList(StageTitles(doc_.set), doc_.currentStage - 1);
    SelectStage(doc_.currentStage - 1);
}

}  // namespace plimo::mod1

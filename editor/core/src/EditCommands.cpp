/*
 * Implements the undoable edits: each command keeps the values from before and after the edit and
 * writes one or the other into the Document. Stage numbers pass through StageOf, which clamps them
 * into 1 to kMaxStages before indexing the set. The added and removed stage commands redo by
 * calling AddStage and RemoveStage again, and undo by shifting slots back by hand.
 */
#include "editor/core/EditCommands.h"

#include "editor/core/StageList.h"

#include <algorithm>

namespace plimo::mod1 {

namespace {
EditorStageInfo& StageOf(Document& doc, int stage) { return doc.set.stages[std::clamp(stage, 1, kMaxStages)]; }
}  // namespace

CellsCommand::CellsCommand(std::string name, int stage, std::vector<CellChange> changes, Kind kind)
    : name_(std::move(name)), stage_(stage), changes_(std::move(changes)), kind_(kind) {}

bool CellsCommand::MergeWith(const EditCommand& next) {
    // The downcast relies on History merging only commands with equal Id(); a stroke on another
    // stage stays a separate step.
    const auto& more = static_cast<const CellsCommand&>(next);
    if (more.stage_ != stage_) return false;
    changes_.insert(changes_.end(), more.changes_.begin(), more.changes_.end());
    return true;
}

void CellsCommand::Undo(Document& doc) const {
    EditorStageInfo& stage = StageOf(doc, stage_);
    // Reverse order matters when one merged stroke changed a cell twice, e.g. 0 to 5 and then 5 to
    // 0: writing 5 and then 0 leaves the cell's first value.
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        stage.cells.set(change->column, change->row, change->before);
    }
}

void CellsCommand::Redo(Document& doc) const {
    EditorStageInfo& stage = StageOf(doc, stage_);
    for (const CellChange& change : changes_) stage.cells.set(change.column, change.row, change.after);
}

MarkerCommand::MarkerCommand(int stage, const Marker& marker, const Cell& before, const Cell& after)
    : stage_(stage), marker_(marker), before_(before), after_(after) {}

std::string MarkerCommand::Name() const {
    return marker_.kind == Marker::Kind::Start ? PLIMO_TEXT("EditorCore", "スタート位置の移動")
                                                : PLIMO_TEXT("EditorCore", "バナナの移動");
}

void MarkerCommand::Put(Document& doc, const Cell& cell) const {
    EditorStageInfo& stage = StageOf(doc, stage_);
    const auto column = static_cast<std::int16_t>(cell.column);
    const auto row = static_cast<std::int16_t>(cell.row);
    if (marker_.kind == Marker::Kind::Start) {
        stage.startX = column;
        stage.startY = row;
    } else if (marker_.index >= 0 && marker_.index < kBananaSlots) {
        stage.banana(marker_.index + 1) = {column, row};
    }
}

void MarkerCommand::Undo(Document& doc) const { Put(doc, before_); }
void MarkerCommand::Redo(Document& doc) const { Put(doc, after_); }

AddedStageCommand::AddedStageCommand(int after, std::int16_t countBefore, const EditorStageInfo& lastSlot)
    : after_(after), countBefore_(countBefore), lastSlot_(lastSlot) {}

void AddedStageCommand::Undo(Document& doc) const {
    // A negative count from a file counts as zero. Example: countBefore 3, after 1: the new stage
    // sat in slot 2 and the old stages 2 and 3 in slots 3 and 4. The loop moves them back to 2 and
    // 3, and slot 4 gets back the record AddStage overwrote.
    const int count = std::max<int>(countBefore_, 0);
    for (int s = after_ + 1; s <= count; ++s) doc.set.stages[s] = doc.set.stages[s + 1];
    doc.set.stages[count + 1] = lastSlot_;
    doc.set.count = countBefore_;
}

void AddedStageCommand::Redo(Document& doc) const { AddStage(doc.set, after_); }

RemovedStageCommand::RemovedStageCommand(int stage, std::int16_t countBefore, const EditorStageInfo& removed)
    : stage_(stage), countBefore_(countBefore), removed_(removed) {}

void RemovedStageCommand::Undo(Document& doc) const {
    // Example: countBefore 4, stage 2: slots 3 and 2 move to 4 and 3, undoing RemoveStage's shift
    // and overwriting the empty record it left in slot 4. Slot 2 then gets the removed stage back.
    for (int s = countBefore_; s > stage_; --s) doc.set.stages[s] = doc.set.stages[s - 1];
    doc.set.stages[stage_] = removed_;
    doc.set.count = countBefore_;
}

void RemovedStageCommand::Redo(Document& doc) const { RemoveStage(doc.set, stage_); }

void MovedStageCommand::Redo(Document& doc) const { std::swap(StageOf(doc, from_), StageOf(doc, to_)); }

StageSizeCommand::StageSizeCommand(int stage, const StageShape& before, const StageShape& after)
    : stage_(stage), before_(before), after_(after) {}

// Only the size and banana count change; cells outside a smaller size are not cleared, so undoing
// a shrink shows them again.
void StageSizeCommand::Put(Document& doc, const StageShape& shape) const {
    EditorStageInfo& stage = StageOf(doc, stage_);
    stage.maxX = shape.maxX;
    stage.maxY = shape.maxY;
    stage.bananaCount = shape.bananaCount;
}

void StageSizeCommand::Undo(Document& doc) const { Put(doc, before_); }
void StageSizeCommand::Redo(Document& doc) const { Put(doc, after_); }

TitleCommand::TitleCommand(int stage, std::string before, std::string after)
    : stage_(stage), before_(std::move(before)), after_(std::move(after)) {}

void TitleCommand::Undo(Document& doc) const { StageOf(doc, stage_).title = before_; }
void TitleCommand::Redo(Document& doc) const { StageOf(doc, stage_).title = after_; }

// Keeps its own before_ and takes the later after_, so typing "a", "ab", "abc" becomes one step
// from the old title to "abc".
bool TitleCommand::MergeWith(const EditCommand& next) {
    const auto& title = static_cast<const TitleCommand&>(next);
    if (title.stage_ != stage_) return false;
    after_ = title.after_;
    return true;
}

BitmapPathCommand::BitmapPathCommand(State before, State after)
    : before_(std::move(before)), after_(std::move(after)) {}

void BitmapPathCommand::Undo(Document& doc) const {
    doc.set.bitmapPath = before_.path;
    doc.tiles = before_.tiles;
}

void BitmapPathCommand::Redo(Document& doc) const {
    doc.set.bitmapPath = after_.path;
    doc.tiles = after_.tiles;
}

}  // namespace plimo::mod1

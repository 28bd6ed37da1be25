// The edits of the document as commands of its history. Each holds what it
// needs to go back and forth; its Redo is the edit, carried out when the
// editor pushes it. No toolkit.
#pragma once

#include "editor/core/Document.h"
#include "editor/core/Fills.h"
#include "editor/core/History.h"
#include "editor/core/StageEdits.h"

#include <string>
#include <vector>

namespace plimo::mod1 {

// The ids of the commands that merge (EditCommand::Id).
enum CommandId : int {
    kStrokeCommand = 1,
    kTitleCommand,
    kFrictionCommand,
    kLivesCommand,
    kBackColourCommand,
};

// Cells of one stage: a stroke (from press to release), a rectangle or a
// flood fill. A stroke grows while the button is held: the cells painted
// after its press merge into it.
class CellsCommand : public EditCommand {
public:
    enum class Kind { Fill, Stroke };
    CellsCommand(std::string name, int stage, std::vector<CellChange> changes, Kind kind = Kind::Fill);

    std::string Name() const override { return name_; }
    void Undo(Document& doc) const override;
    void Redo(Document& doc) const override;
    int Id() const override { return kind_ == Kind::Stroke ? kStrokeCommand : -1; }
    bool MergeWith(const EditCommand& next) override;
    int StageBefore() const override { return stage_; }

private:
    std::string name_;
    int stage_;
    std::vector<CellChange> changes_;
    Kind kind_;
};

// The start marker or a banana dropped on a cell (also on its own cell).
class MarkerCommand : public EditCommand {
public:
    MarkerCommand(int stage, const Marker& marker, const Cell& before, const Cell& after);
    std::string Name() const override;
    void Undo(Document& doc) const override;
    void Redo(Document& doc) const override;
    int StageBefore() const override { return stage_; }

private:
    void Put(Document& doc, const Cell& cell) const;
    int stage_;
    Marker marker_;
    Cell before_, after_;
};

// A stage added after stage `after` as stage `after` + 1.
class AddedStageCommand : public EditCommand {
public:
    // `lastSlot` is what the slot past the last stage held before the stages
    // behind the new one moved down into it.
    AddedStageCommand(int after, std::int16_t countBefore, const EditorStageInfo& lastSlot);
    std::string Name() const override { return PLIMO_TEXT("EditorCore", "ステージの追加"); }
    void Undo(Document& doc) const override;
    void Redo(Document& doc) const override;
    int StageBefore() const override { return after_; }
    int StageAfter() const override { return after_ + 1; }

private:
    int after_;
    std::int16_t countBefore_;
    EditorStageInfo lastSlot_;
};

// Stage `stage` taken out of the set: the stages behind it move one place
// up and the slot the last one leaves is emptied.
class RemovedStageCommand : public EditCommand {
public:
    RemovedStageCommand(int stage, std::int16_t countBefore, const EditorStageInfo& removed);
    std::string Name() const override { return PLIMO_TEXT("EditorCore", "ステージの削除"); }
    void Undo(Document& doc) const override;
    void Redo(Document& doc) const override;
    int StageBefore() const override { return stage_; }
    int StageAfter() const override { return stage_ < countBefore_ ? stage_ : stage_ - 1; }

private:
    int stage_;
    std::int16_t countBefore_;
    EditorStageInfo removed_;
};

// Stage `from` and its neighbour `to` change places.
class MovedStageCommand : public EditCommand {
public:
    MovedStageCommand(int from, int to) : from_(from), to_(to) {}
    std::string Name() const override { return PLIMO_TEXT("EditorCore", "ステージの移動"); }
    void Undo(Document& doc) const override { Redo(doc); }
    void Redo(Document& doc) const override;
    int StageBefore() const override { return from_; }
    int StageAfter() const override { return to_; }

private:
    int from_, to_;
};

// The stage size dialog's OK: size and banana count.
struct StageShape {
    std::int16_t maxX = 0, maxY = 0, bananaCount = 0;
    static StageShape Of(const EditorStageInfo& stage) { return {stage.maxX, stage.maxY, stage.bananaCount}; }
};
class StageSizeCommand : public EditCommand {
public:
    StageSizeCommand(int stage, const StageShape& before, const StageShape& after);
    std::string Name() const override { return PLIMO_TEXT("EditorCore", "ステージのサイズ変更"); }
    void Undo(Document& doc) const override;
    void Redo(Document& doc) const override;
    int StageBefore() const override { return stage_; }

private:
    void Put(Document& doc, const StageShape& shape) const;
    int stage_;
    StageShape before_, after_;
};

// A title; typing into the title box of one stage merges into one step.
class TitleCommand : public EditCommand {
public:
    TitleCommand(int stage, std::string before, std::string after);
    std::string Name() const override { return PLIMO_TEXT("EditorCore", "タイトルの変更"); }
    void Undo(Document& doc) const override;
    void Redo(Document& doc) const override;
    int Id() const override { return kTitleCommand; }
    bool MergeWith(const EditCommand& next) override;
    bool Obsolete() const override { return before_ == after_; }
    int StageBefore() const override { return stage_; }

private:
    int stage_;
    std::string before_, after_;
};

// A value of the whole set: friction, lives or the background colour, each
// with its own id. Changes of the same value made while a scroll bar's thumb
// is dragged merge.
template <typename T>
class SetValueCommand : public EditCommand {
public:
    SetValueCommand(CommandId id, std::string name, T EditorStageSet::*field, T before, T after)
        : id_(id), name_(std::move(name)), field_(field), before_(before), after_(after) {}
    std::string Name() const override { return name_; }
    void Undo(Document& doc) const override { doc.set.*field_ = before_; }
    void Redo(Document& doc) const override { doc.set.*field_ = after_; }
    int Id() const override { return id_; }
    bool MergeWith(const EditCommand& next) override {
        after_ = static_cast<const SetValueCommand&>(next).after_;
        return true;
    }
    bool Obsolete() const override { return before_ == after_; }

private:
    CommandId id_;
    std::string name_;
    T EditorStageSet::*field_;
    T before_, after_;
};
using FrictionCommand = SetValueCommand<std::int16_t>;
using LivesCommand = SetValueCommand<std::int16_t>;
using BackColourCommand = SetValueCommand<std::int32_t>;

// The tile-bitmap dialog's OK: the path the file names and the picture shown.
class BitmapPathCommand : public EditCommand {
public:
    struct State {
        std::string path;
        TileBitmapSource tiles;
    };
    BitmapPathCommand(State before, State after);
    std::string Name() const override { return PLIMO_TEXT("EditorCore", "ﾋﾞｯﾄﾏｯﾌﾟの変更"); }
    void Undo(Document& doc) const override;
    void Redo(Document& doc) const override;

private:
    State before_, after_;
};

}  // namespace plimo::mod1

/*
 * Keeps the commands in a vector, with index_ splitting the ones carried out from the ones undone.
 * clean_ marks the index that matches the saved file, and Push, Undo and Redo move index_ around
 * it.
 */
#include "editor/core/History.h"

#include "common/Texts.h"

namespace plimo::mod1 {

bool History::Push(Document& doc, std::unique_ptr<EditCommand> command, bool mayMerge) {
    // The command runs before any bookkeeping, so the document shows the edit even when the
    // command merges.
    command->Redo(doc);
    const bool redoLost = index_ < commands_.size();
    if (redoLost) {
        // A saved state among the dropped redo steps can no longer be reached, so no index counts
        // as clean.
        if (clean_ && *clean_ > index_) clean_.reset();
        commands_.resize(index_);
    }
    // A merge never reaches into the state last saved: the saved document
    // would change under the clean mark.
    if (mayMerge && mergeOpen_ && !redoLost && index_ > 0 && clean_ != index_ && command->Id() != -1 &&
        commands_[index_ - 1]->Id() == command->Id() && commands_[index_ - 1]->MergeWith(*command)) {
        // A merge that cancels itself out removes the whole step and closes the merge.
        if (commands_[index_ - 1]->Obsolete()) {
            commands_.pop_back();
            --index_;
            mergeOpen_ = false;
        }
        return true;
    }
    commands_.push_back(std::move(command));
    index_ = commands_.size();
    mergeOpen_ = mayMerge;
    return false;
}

std::optional<std::string> History::UndoName() const {
    if (!CanUndo()) return std::nullopt;
    return TranslatedText("EditorCore", commands_[index_ - 1]->Name().c_str());
}

std::optional<std::string> History::RedoName() const {
    if (!CanRedo()) return std::nullopt;
    return TranslatedText("EditorCore", commands_[index_]->Name().c_str());
}

const EditCommand* History::Undo(Document& doc) {
    // Any step ends merging, so a stroke that resumes after it starts a step of its own.
    mergeOpen_ = false;
    if (!CanUndo()) return nullptr;
    --index_;
    commands_[index_]->Undo(doc);
    return commands_[index_].get();
}

const EditCommand* History::Redo(Document& doc) {
    mergeOpen_ = false;
    if (!CanRedo()) return nullptr;
    commands_[index_]->Redo(doc);
    ++index_;
    return commands_[index_ - 1].get();
}

void History::SetClean() {
    clean_ = index_;
    mergeOpen_ = false;
}

void History::Clear() {
    commands_.clear();
    index_ = 0;
    clean_ = 0;
    mergeOpen_ = false;
}

}  // namespace plimo::mod1

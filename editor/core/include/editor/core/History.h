// The document's undo history: every change the saved file carries is a
// small command that can be undone and redone. No toolkit.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plimo::mod1 {

struct Document;

class EditCommand {
public:
    virtual ~EditCommand() = default;

    // What the command changes, as the Edit menu names it ("ペイント", ...).
    virtual std::string Name() const = 0;
    // Puts the document back as it was before the command, or carries the
    // command out: Redo is the edit itself, run when the command is pushed.
    virtual void Undo(Document& doc) const = 0;
    virtual void Redo(Document& doc) const = 0;
    // Commands of one kind that may merge share an id; -1: never merges.
    virtual int Id() const { return -1; }
    // Takes `next`, a command of the same id carried out right after this
    // one, into this one. False when the two stay separate steps.
    virtual bool MergeWith(const EditCommand& /*next*/) { return false; }
    // True when the command, merged, no longer changes anything and may be
    // dropped from the history.
    virtual bool Obsolete() const { return false; }
    // The stage shown after an undo (before) or a redo (after); 0 leaves the
    // current stage as it is.
    virtual int StageBefore() const { return 0; }
    virtual int StageAfter() const { return StageBefore(); }
};

class History {
public:
    // Carries the command out on `doc` and records it. Commands that were
    // undone are dropped. When `mayMerge` is set and the merge is still open,
    // the command is taken into the last one where it can be (the same id),
    // and the merge stays open for the next. True when it merged.
    bool Push(Document& doc, std::unique_ptr<EditCommand> command, bool mayMerge = false);

    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return index_ < commands_.size(); }
    // The names of the commands an undo or a redo would take back or repeat,
    // in the language shown.
    std::optional<std::string> UndoName() const;
    std::optional<std::string> RedoName() const;

    // Steps back or forward; the command that was undone or redone, or null
    // when there was none.
    const EditCommand* Undo(Document& doc);
    const EditCommand* Redo(Document& doc);

    // The document as it stands now is the one saved or opened.
    void SetClean();
    // True when the document stands where it was saved or opened.
    bool IsClean() const { return clean_ == index_; }
    // Ends merging: the next command starts a step of its own.
    void CloseMerge() { mergeOpen_ = false; }
    // Forgets every command; the document as it stands is clean.
    void Clear();

    std::size_t Count() const { return commands_.size(); }
    std::size_t Index() const { return index_; }

private:
    std::vector<std::unique_ptr<EditCommand>> commands_;
    std::size_t index_ = 0;  // commands before the index are carried out
    // Where the document was saved, or nothing when that state was dropped.
    std::optional<std::size_t> clean_ = 0;
    bool mergeOpen_ = false;
};

}  // namespace plimo::mod1

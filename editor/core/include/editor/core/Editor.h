// The editor's document commands (module mod1): what the menus, the map, the
// tool box, the stage list and the settings palette do to the document.
// Windows call these and show what the EditorUi is told.
#pragma once

#include "editor/core/Document.h"
#include "editor/core/EditCommands.h"
#include "editor/core/EditorUi.h"
#include "editor/core/Fills.h"
#include "editor/core/StageEdits.h"
#include "editor/core/StageSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plimo::mod1 {

enum class MouseButton { Left, Right, Middle };

// What a press on the stage starts: a stroke, a rectangle (Shift+drag) or a
// flood fill (Ctrl+click).
enum class PressKind { Paint, Rectangle, Flood };

// The buttons held during a mouse move.
struct HeldButtons {
    bool left = false, right = false, middle = false;
    bool onlyLeft() const { return left && !right && !middle; }
};

class Editor {
public:
    explicit Editor(EditorUi& ui);

    Document& document() { return doc_; }
    const Document& document() const { return doc_; }

    // --- Document commands ---------------------------------------------------
    // The new-document command: asks first when there are unsaved changes.
    void NewDocumentCommand();
    // Empties the document: one stage "ステージ1", friction 10, untitled.
    void NewDocument();
    // The open command: asks about unsaved changes, then the open dialog.
    void Open();
    // Reads a stage file into the document. A file that cannot be read
    // leaves the document as it was and says why.
    bool ReadStageFile(const std::string& path);
    // Save; an untitled document goes to save as. True when a file was written.
    bool Save();
    // Save as: writes the chosen file; the document path stays.
    bool SaveAs();
    // Writes the document to `path`; a failure is reported and the document
    // stays changed.
    bool WriteStageFile(const std::string& path);
    // Closing the main window: true when the editor may close.
    bool QueryClose();
    // The closing question, shared by new and open: true when the command
    // may go on (nothing to save, saved, or the changes given up).
    bool ConfirmDiscard();

    // --- Edit menu -----------------------------------------------------------
    // Take back the last change, or carry out again the last one taken back;
    // the windows then show the document as it stands.
    void Undo();
    void Redo();
    // The title box lost the focus, or a scroll bar's thumb was taken or let
    // go: the next change is a step of its own.
    void EndMerging();

    // --- Map window ----------------------------------------------------------
    void RedrawStage();
    // The stage picture's size in pixels.
    int PictureWidth() const;
    int PictureHeight() const;
    // A press with the left button paints the selected tile, any other
    // button tile 0: into the cells a stroke crosses, into the rectangle
    // between press and release, or into the area joined to the pressed cell.
    void PressOnStage(int x, int y, MouseButton button, PressKind kind = PressKind::Paint);
    void MoveOnStage(int x, int y, HeldButtons held);
    void ReleaseOnStage();
    // A release at (x, y): ends a rectangle there.
    void ReleaseOnStage(int x, int y);
    bool painting() const { return painting_; }
    // The cells of a rectangle being dragged out.
    std::optional<CellRange> PendingRectangle() const;
    // A drop of a dragged marker at (x, y) of the stage picture; a drop on a
    // marker counts as a drop at that marker's top-left corner.
    void DropOnStage(const Marker& marker, int x, int y);

    // --- Tool box ------------------------------------------------------------
    void PressOnPalette(int tile, MouseButton button);
    // The tile-bitmap commands (menu, palette button, palette double-click):
    // the dialog, then the palette and the map are drawn again.
    void TileBitmapCommand();
    // The dialog's OK with the text of its path box. True when the dialog
    // closes.
    bool AcceptTileBitmapPath(const std::string& text);
    const std::string& tileBitmapPath() const { return doc_.set.bitmapPath; }

    // --- Stage information window ---------------------------------------------
    void FillStageList();
    void SelectStage(int entry);
    // A title typed into the title box. Returns the text the box should hold
    // (the typed text made savable, or the previous title when refused).
    std::string EditTitle(const std::string& typed);
    void AddStageCommand();
    // Takes the selected stage out of the set (never the only one); the
    // stage after it, or the new last one, is selected.
    void RemoveStageCommand();
    // Moves the selected stage one place up (`by` -1) or down (+1); it stays
    // selected.
    void MoveStageCommand(int by);
    StageSize StageSizeDialogValues() const;
    void AcceptStageSize(const StageSize& size);

    // --- Settings palette ----------------------------------------------------
    void SetFriction(int friction);
    // `dragging`: the scroll bar's thumb is held; such changes are one step.
    void FrictionBarMoved(int value, bool dragging = false);
    void LivesChanged(int lives, bool dragging = false);
    void ChooseBackColor();

private:
    void ApplyBackColor();
    // Sets the friction outside the history (a new or opened document).
    void ApplyFriction(int friction);
    void ChangeFriction(int friction, bool dragging);
    bool ShowTileBitmapOf(const std::string& stageFilePath);
    // Shows the tiles of a source when they are not those shown.
    void ShowTiles(const TileBitmapSource& tiles);
    // The change painting at (x, y) would make, or none.
    std::optional<CellChange> PaintChange(int x, int y, bool left) const;
    // Paints at (x, y) as a step of the stroke, and every cell on the line
    // from the stroke's last position; or as the stroke's first step
    // (`first`: the press, a step even when no cell changes).
    void PaintStroke(int x, int y, bool first);
    void PushCells(const char* name, std::vector<CellChange> changes, bool left);
    // Carries out an edit and records it; Dirty and the Edit menu follow.
    void Push(std::unique_ptr<EditCommand> command, bool mayMerge = false);
    // Dirty and the Edit menu after the history changed.
    void ShowHistory();
    // Everything the windows show, drawn again from the document.
    void ShowDocument();
    void AfterStep(const EditCommand* command, bool undone);
    void ForgetHistory();

    EditorUi& ui_;
    Document doc_;
    bool painting_ = false;
    bool strokeLeft_ = true;
    // The cell of the stroke's last position in the picture; none after a
    // move outside it.
    std::optional<Cell> strokeCell_;
    // A rectangle being dragged out: its first corner and the button.
    std::optional<Cell> rectangleFrom_;
    Cell rectangleTo_;
    bool rectangleLeft_ = true;
    // Where the tiles the windows show now come from.
    TileBitmapSource shownTiles_;
};

}  // namespace plimo::mod1

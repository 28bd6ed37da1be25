// What the editor's document commands need of its windows. The windows
// implement it; the commands hold the logic and the windows only show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plimo::mod1 {

// The picture a painted cell is copied from: the tool box's preview of the
// selected tile, or its palette entry of tile 0.
enum class TileSource { Preview, OpenSpace };

enum class MessageIcon { None, Error, Warning };

// The answer to the question whether to save the changes first.
enum class SaveAnswer { Yes, No, Cancel };

class EditorUi {
public:
    virtual ~EditorUi() = default;

    // Map window.
    // Sizes the stage picture to the current stage, shows the banana markers
    // of the map and the tool box up to the banana count, draws every cell
    // from the tile bitmap, places every marker and refreshes the picture.
    virtual void DrawStage() = 0;
    // Copies one picture into one cell of the stage picture and refreshes it.
    virtual void DrawCell(int column, int row, TileSource source) = 0;
    // Moves the start and banana markers to their cells.
    virtual void PlaceMarkers() = 0;
    virtual void SetMapCaption(const std::string& caption) = 0;

    // Tool box.
    // Copies tiles 0 to 9 of the tile bitmap into the palette and the
    // selected tile into the preview.
    virtual void RefreshPalette() = 0;
    // Copies palette entry `tile` into the preview.
    virtual void ShowSelectedTile(int tile) = 0;

    // Stage information window.
    virtual void ShowStageList(const std::vector<std::string>& titles, int selectedEntry) = 0;
    virtual void SetStageEntry(int entry, const std::string& title) = 0;
    virtual void ShowTitle(const std::string& title) = 0;
    virtual void ShowStartPosition(const std::string& text) = 0;

    // Settings palette.
    // Friction: the scroll bar and its label move to `barValue` when given,
    // and only menu item `checkedItem` (if any) carries a check mark.
    virtual void ShowFriction(std::optional<int> barValue, std::optional<int> checkedItem) = 0;
    virtual void ShowLives(int lives) = 0;
    // The palette's background colour and the colour of its two labels.
    virtual void ApplyBackColor(std::int32_t colour, std::int32_t labelColour) = 0;
    // Makes the picture of a bitmap file the tile bitmap. False when the file
    // is no picture; the tiles then show as with no picture.
    virtual bool LoadTileBitmap(const std::string& path) = 0;
    // Leaves the editor without a tile bitmap picture.
    virtual void ClearTileBitmap() = 0;
    // Shows the built-in tile bitmap the editor starts with again.
    virtual void ShowBuiltInTileBitmap() = 0;

    // Edit menu: the names of the steps an undo and a redo would take, or
    // nothing when there is none.
    virtual void ShowHistory(const std::optional<std::string>& undoName,
                             const std::optional<std::string>& redoName) = 0;

    // Dialogs and messages (modal).
    virtual std::optional<std::string> ChooseStageFileToOpen() = 0;
    virtual std::optional<std::string> ChooseStageFileToSave() = 0;
    virtual std::optional<std::int32_t> ChooseColour(std::int32_t current) = 0;
    // The tile-bitmap dialog; returns when it has closed.
    virtual void ShowTileBitmapDialog() = 0;
    virtual SaveAnswer Ask(const std::string& text, const std::string& title) = 0;
    // A message with an OK button and the application's title.
    virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
};

}  // namespace plimo::mod1

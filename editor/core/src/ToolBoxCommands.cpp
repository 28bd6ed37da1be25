// Selecting a tile and the tile-bitmap dialog.
#include "editor/core/Editor.h"

#include "common/Misc.h"
#include "editor/core/StageList.h"

namespace plimo::mod1 {

void Editor::PressOnPalette(int tile, MouseButton button) {
    // Right and middle presses, and indices outside 0..kTileCount-1, keep the current tile.
    if (button != MouseButton::Left || tile < 0 || tile >= kTileCount) return;
    ui_.ShowSelectedTile(tile);
    doc_.selectedTile = tile;
}

void Editor::TileBitmapCommand() {
    ui_.ShowTileBitmapDialog();
    // Palette and map are refreshed after the dialog returns, since the tiles may have changed.
    ui_.RefreshPalette();
    RedrawStage();
}

bool Editor::AcceptTileBitmapPath(const std::string& text) {
    // Captures the path and the shown tiles so the command can restore both.
    const BitmapPathCommand::State before{doc_.set.bitmapPath, doc_.tiles};
    const std::string& path = doc_.set.bitmapPath;
    if (text.empty()) {
        // The tiles shown stay; the file will name no bitmap.
        if (path.empty()) return true;
        // Only the path is cleared; doc_.tiles goes into the after state unchanged.
        Push(std::make_unique<BitmapPathCommand>(before, BitmapPathCommand::State{{}, doc_.tiles}));
        return true;
    }
    // The checks run in this order, and each failure returns false before anything is pushed.
    if (Misc::ExistingPath(text).empty()) {
        ui_.ShowMessage(TextArg(PLIMO_TR("EditorCore", "\"%1\"は存在しません。"), {text}), MessageIcon::Error);
        return false;
    }
    if (const auto problem = TextFieldProblem(text)) {
        ui_.ShowMessage(
            TextArg(PLIMO_TR("EditorCore", "\"%1\"はステージファイルに書き込めないパスです（%2）。"), {text, *problem}),
            MessageIcon::Error);
        return false;
    }
    // An existing file that will not load is still accepted: the path is kept, the tiles are
    // recorded as None, and a warning follows the push.
    const bool loaded = ui_.LoadTileBitmap(text);
    shownTiles_ = loaded ? TileBitmapSource{TileBitmapSource::Kind::File, text}
                         : TileBitmapSource{TileBitmapSource::Kind::None, {}};
    Push(std::make_unique<BitmapPathCommand>(before, BitmapPathCommand::State{text, shownTiles_}));
    if (!loaded) {
        ui_.ShowMessage(
            TextArg(PLIMO_TR("EditorCore", "\"%1\"はﾋﾞｯﾄﾏｯﾌﾟとして読み込めません。\nﾀｲﾙは絵なしで表示されます。"), {text}),
            MessageIcon::Warning);
    }
    return true;
}

}  // namespace plimo::mod1

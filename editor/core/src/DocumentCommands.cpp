// New, open, save, save as and the closing question.
#include "editor/core/Editor.h"

#include "editor/core/StageSettings.h"
#include "common/Texts.h"
#include "stage/StageFile.h"

namespace plimo::mod1 {

namespace {
constexpr const char* kCloseQuestionTitle = PLIMO_TEXT("EditorCore", "終了の前にちょっと確認させていただきたく存じ上げます");

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

Editor::Editor(EditorUi& ui) : ui_(ui) {}

void Editor::NewDocumentCommand() {
    if (!ConfirmDiscard()) return;
    NewDocument();
}

void Editor::NewDocument() {
    NewDocumentData(doc_.set);
    ApplyFriction(10);
    doc_.documentPath = kUntitled;
    doc_.savedAs.clear();
    // A new document names no tile bitmap: the game's own tiles are shown.
    doc_.tiles = {TileBitmapSource::Kind::BuiltIn, {}};
    shownTiles_ = doc_.tiles;
    ui_.ShowBuiltInTileBitmap();
    ForgetHistory();
    FillStageList();
}

void Editor::Open() {
    if (!ConfirmDiscard()) return;
    const auto path = ui_.ChooseStageFileToOpen();
    if (!path || path->empty()) return;
    ReadStageFile(*path);
}

bool Editor::ReadStageFile(const std::string& path) {
    // The reader writes only the fields the file names, and nothing at all
    // when the file cannot be read: the document stays whole.
    StageFileError error;
    if (!ReadEditorStageFile(path, doc_.set, error)) {
        ui_.ShowMessage(TextArg(PLIMO_TR("EditorCore", "%1 を読み込めません。\n%2"), {Quoted(path), error.text()}),
                        MessageIcon::Error);
        return false;
    }
    doc_.documentPath = path;
    doc_.savedAs.clear();
    ApplyFriction(doc_.set.friction);
    const bool bitmapShown = ShowTileBitmapOf(path);
    doc_.set.lives = static_cast<std::int16_t>(ClampLives(doc_.set.lives));
    ui_.ShowLives(doc_.set.lives);
    ApplyBackColor();
    ForgetHistory();
    FillStageList();
    if (!bitmapShown) {
        ui_.ShowMessage(TextArg(PLIMO_TR("EditorCore",
                                         "ﾋﾞｯﾄﾏｯﾌﾟ %1 が見つからないか、ﾋﾞｯﾄﾏｯﾌﾟとして読み込めません。\n"
                                         "ﾀｲﾙは絵なしで表示されます（ﾌｧｲﾙ名はそのまま保存されます）。"),
                                {Quoted(doc_.set.bitmapPath)}),
                        MessageIcon::Warning);
    }
    return true;
}

// Loads the tile bitmap a stage file names, looked for beside the stage file
// when the path does not name a file as written. The path stays as written
// whatever is found, so that a save keeps it. False when a named bitmap could
// not be shown.
bool Editor::ShowTileBitmapOf(const std::string& stageFilePath) {
    const std::string& written = doc_.set.bitmapPath;
    bool shown = true;
    shownTiles_ = {TileBitmapSource::Kind::None, {}};
    if (written.empty()) {
        // No bitmap named: the game draws its own tiles, and so does the editor.
        shownTiles_ = {TileBitmapSource::Kind::BuiltIn, {}};
        ui_.ShowBuiltInTileBitmap();
    } else {
        const std::string found = ResolveTileBitmapPath(stageFilePath, written);
        shown = !found.empty() && ui_.LoadTileBitmap(found);
        if (shown) {
            shownTiles_ = {TileBitmapSource::Kind::File, found};
        } else {
            ui_.ClearTileBitmap();
        }
    }
    doc_.tiles = shownTiles_;
    ui_.RefreshPalette();
    return shown;
}

bool Editor::Save() {
    if (!doc_.untitled()) return WriteStageFile(doc_.documentPath);
    return SaveAs();
}

bool Editor::SaveAs() {
    const auto path = ui_.ChooseStageFileToSave();
    if (!path || path->empty()) return false;
    if (!WriteStageFile(*path)) return false;
    doc_.savedAs = *path;
    return true;
}

bool Editor::WriteStageFile(const std::string& path) {
    StageFileError error;
    if (!plimo::WriteStageFile(path, doc_.set, doc_.set.lives, error)) {
        ui_.ShowMessage(TextArg(PLIMO_TR("EditorCore", "%1 に保存できません。\n%2"), {Quoted(path), error.message}),
                        MessageIcon::Error);
        return false;
    }
    doc_.history.SetClean();
    ShowHistory();
    return true;
}

bool Editor::ConfirmDiscard() {
    if (!doc_.dirty) return true;
    const std::string question = TextArg(
        PLIMO_TR("EditorCore", "%1の内容は変更されているらしいです。\r\n保存するんですか？"), {Quoted(doc_.untitled() ? TranslatedText("EditorCore", kUntitled) : doc_.documentPath)});
    switch (ui_.Ask(question, TranslatedText("EditorCore", kCloseQuestionTitle))) {
        case SaveAnswer::Yes: return Save();
        case SaveAnswer::No: return true;
        case SaveAnswer::Cancel: return false;
    }
    return false;
}

bool Editor::QueryClose() { return ConfirmDiscard(); }

}  // namespace plimo::mod1

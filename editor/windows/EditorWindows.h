// The editor's five windows as one user interface of the document commands:
// it creates them, runs the start-up sequence, and shows what the commands
// tell it.
#pragma once

#include "editor/core/Editor.h"
#include "editor/core/EditorUi.h"
#include "editor/windows/Dialogs.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace plimo::editor {

class FormMain;
class FormMap;
class FormToolBox;
class FormPict;
class FormOption;

class EditorWindows : public mod1::EditorUi {
public:
    explicit EditorWindows(Dialogs& dialogs);
    ~EditorWindows() override;

    // Creates the windows, starts a new document and shows them around the
    // main window.
    void StartUp();

    mod1::Editor& editor() { return editor_; }
    Dialogs& dialogs() { return dialogs_; }
    CommonDialog& commonDialog() { return commonDialog_; }
    // The first folder of the open and save-as dialogs, ending in "/".
    const QString& stageFolder() const { return stageFolder_; }

    FormMain* main() const { return main_.get(); }
    FormMap* map() const { return map_; }
    FormToolBox* toolBox() const { return toolBox_; }
    FormPict* pict() const { return pict_; }
    FormOption* option() const { return option_; }

    // Whether windows may place themselves (not on Wayland).
    static bool CanPlaceWindows();

    // A message with OK and the application's title, owned by `owner` (the
    // main window when null).
    void Tell(const QString& text, QMessageBox::Icon icon, QWidget* owner = nullptr);

    // Closes every other window, last opened first (the editor is exiting).
    void CloseToolWindows();

    // The web page command: the document's set, as a save would write it,
    // inside one HTML file of the browser player, which plays it from disk.
    // The page is the one beside the program (or in `programFolder`, ending
    // in "/", when set).
    void ExportWebPage();
    void SetProgramFolder(const QString& programFolder) { programFolder_ = programFolder; }

    // EditorUi.
    void DrawStage() override;
    void DrawCell(int column, int row, mod1::TileSource source) override;
    void PlaceMarkers() override;
    void SetMapCaption(const std::string& caption) override;
    void RefreshPalette() override;
    void ShowSelectedTile(int tile) override;
    void ShowStageList(const std::vector<std::string>& titles, int selectedEntry) override;
    void SetStageEntry(int entry, const std::string& title) override;
    void ShowTitle(const std::string& title) override;
    void ShowStartPosition(const std::string& text) override;
    void ShowFriction(std::optional<int> barValue, std::optional<int> checkedItem) override;
    void ShowLives(int lives) override;
    void ApplyBackColor(std::int32_t colour, std::int32_t labelColour) override;
    bool LoadTileBitmap(const std::string& path) override;
    void ClearTileBitmap() override;
    void ShowBuiltInTileBitmap() override;
    void ShowHistory(const std::optional<std::string>& undoName,
                     const std::optional<std::string>& redoName) override;
    std::optional<std::string> ChooseStageFileToOpen() override;
    std::optional<std::string> ChooseStageFileToSave() override;
    std::optional<std::int32_t> ChooseColour(std::int32_t current) override;
    void ShowTileBitmapDialog() override;
    mod1::SaveAnswer Ask(const std::string& text, const std::string& title) override;
    void ShowMessage(const std::string& text, mod1::MessageIcon icon) override;

private:
    class WindowGroup;
    // Where the outer top-left corners of the main window, the settings
    // palette, the tool box, the stage information and the map window go.
    std::vector<QPoint> Layout() const;
    void PlaceWindows();
    void GroupWindows();
    std::optional<std::string> ChooseStageFile(const QString& title, int flags, bool save);

    Dialogs& dialogs_;
    CommonDialog commonDialog_;
    mod1::Editor editor_{*this};
    QString stageFolder_;
    QString programFolder_;  // empty: the running program's
    QString lastExportFolder_;  // where the last web page went
    std::unique_ptr<FormMain> main_;
    FormMap* map_ = nullptr;
    FormToolBox* toolBox_ = nullptr;
    FormPict* pict_ = nullptr;
    FormOption* option_ = nullptr;
    WindowGroup* group_ = nullptr;
};

// Texts between the core (UTF-8) and Qt.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }
// Colour values with red in the low byte.
QColor ColourOf(std::int32_t colour);
std::int32_t ColourValue(const QColor& colour);

}  // namespace plimo::editor

// The editor's main window: a bar across the top of the screen with the
// menus and the toolbar. Closing it asks about unsaved changes and ends the
// editor with all its windows.
#pragma once

#include "stage/StageSet.h"

#include <QMainWindow>

#include <cstdint>
#include <map>
#include <optional>

class QAction;
class QTimer;

namespace plimo::editor {

class EditorWindows;
class FormSolve;

class FormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FormMain(EditorWindows& shell);

    // Start-up steps 1 and 2: the client size, then the top-left corner of
    // the screen at the screen's full width.
    void SizeAsBar();
    // Makes the outer width the screen's width, once the frame is known.
    void FitToScreenWidth();
    // From now on every move of the bar (and every restore from minimised)
    // brings it back to the corner; nothing runs while nothing happens.
    void StartKeepingInPlace();
    // Back to the top-left corner of the available area, unless minimised.
    void KeepInPlace();

    // Menu items, by role.
    QAction* mnuFileNew() const { return fileNew_; }
    QAction* mnuFileOpen() const { return fileOpen_; }
    QAction* mnuFileSave() const { return fileSave_; }
    QAction* mnuFileSaveAs() const { return fileSaveAs_; }
    QAction* mnuFileExportWeb() const { return fileExportWeb_; }
    QAction* mnuFileExit() const { return fileExit_; }
    QAction* mnuUndo() const { return undo_; }
    QAction* mnuRedo() const { return redo_; }
    QAction* mnuBackColor() const { return backColor_; }
    QAction* mnuOpenBMP() const { return openBmp_; }
    QAction* Frict(int index) const { return frict_.at(index); }
    QAction* mnuTestPlay() const { return testPlay_; }
    QAction* mnuSolve() const { return solve_; }
    QAction* mnuToolBox() const { return toolBox_; }
    QAction* mnuBlock() const { return block_; }
    QAction* mnuOption() const { return option_; }
    QAction* mnuGrid() const { return grid_; }
    QAction* mnuZoomIn() const { return zoomIn_; }
    QAction* mnuZoomOut() const { return zoomOut_; }
    QAction* mnuZoomNormal() const { return zoomNormal_; }
    QAction* mnuHelpContents() const { return helpContents_; }
    QAction* mnuHelpAbout() const { return helpAbout_; }
    // The toolbar button of a key ("新規作成", "開く", "上書き保存",
    // "ﾎﾟｯﾌﾟｱｯﾌﾟ ﾋﾝﾄ", "ﾍﾙﾌﾟ").
    QAction* Button(const QString& key) const;
    // What a toolbar button does, by its key; other keys do nothing.
    void ButtonClick(const QString& key);

    // The Edit menu's items name the steps an undo and a redo would take,
    // and are disabled when there is none.
    void ShowHistory(const std::optional<QString>& undoName, const std::optional<QString>& redoName);

    // Plays the selected stage at once, as the game would play the saved
    // file, and tells how it ended. The document stays as it is.
    void TestPlay();
    // Finds out in the background whether the selected stage can be cleared,
    // in a small window of its own, and shows the answer on the map. The
    // document stays as it is.
    void SolveStage();
    // That window, once opened.
    FormSolve* solveWindow() const { return solveWindow_; }

    void ShowHelpContents();
    void ShowVersion();

    bool keepingInPlace() const { return keepingInPlace_; }
    // True once the closing question has let the editor end.
    bool closing() const { return closing_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ScheduleKeepInPlace();
    void BuildMenus();
    void BuildToolBar();

    EditorWindows& shell_;
    QAction *fileNew_, *fileOpen_, *fileSave_, *fileSaveAs_, *fileExportWeb_, *fileExit_;
    QAction *undo_, *redo_;
    QAction *backColor_, *openBmp_;
    std::map<int, QAction*> frict_;
    QAction* testPlay_;
    QAction* solve_;
    FormSolve* solveWindow_ = nullptr;
    // The stage F6 searched last, as it was, and its fewest ticks once the
    // search proved them: the par a test-play of that very stage shows.
    struct ProvenPar {
        int stage = 0;
        int gravity = 2;  // of the search (test-play plays at normal gravity)
        std::int16_t friction = 10;
        EditorStageInfo info;
        std::int64_t ticks = -1;
    };
    ProvenPar solving_;
    std::optional<ProvenPar> par_;
    // The par of the current stage, when F6 proved it and nothing that
    // moves the character has changed since (-1: none).
    std::int64_t CurrentPar() const;
    QAction *toolBox_, *block_, *option_;
    QAction *grid_, *zoomIn_, *zoomOut_, *zoomNormal_;
    QAction *helpContents_, *helpAbout_;
    std::map<QString, QAction*> buttons_;
    bool keepingInPlace_ = false;
    bool keepScheduled_ = false;
    bool closing_ = false;
};

}  // namespace plimo::editor

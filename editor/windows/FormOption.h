// The stage information window: the stage list, the title box, the start
// label, and the buttons that add a stage and open the stage size dialog.
#pragma once

#include "editor/windows/ToolWindow.h"

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace plimo::mod1 {
class Editor;
}

namespace plimo::editor {

class FormOption : public ToolWindow {
    Q_OBJECT
public:
    FormOption(mod1::Editor& editor, QWidget* owner);
    // The title box loses the focus as it is destroyed with this window; its
    // editingFinished must not reach a window that is already gone.
    ~FormOption() override;

    QListWidget* StageSelect() const { return stageSelect_; }
    QLineEdit* StageTitle() const { return stageTitle_; }
    QLabel* Label3() const { return label3_; }
    QPushButton* AddStage() const { return addStage_; }
    QPushButton* CmdStageSize() const { return cmdStageSize_; }

    // What the commands show, without running the controls' change rules.
    void ShowStageList(const std::vector<std::string>& titles, int selectedEntry);
    void SetStageEntry(int entry, const std::string& title);
    void ShowTitle(const std::string& title);
    void ShowStartPosition(const std::string& text);

    // The stage size dialog, modal, owned by this window.
    void ShowStageSizeDialog();

protected:
    // The start position's text is composed: it is composed again in the
    // language now shown.
    void changeEvent(QEvent* event) override;

private:
    void TitleEdited(const QString& text);

    mod1::Editor& editor_;
    QListWidget* stageSelect_;
    QLineEdit* stageTitle_;
    QLabel* label3_;
    QPushButton* addStage_;
    QPushButton* cmdStageSize_;
};

}  // namespace plimo::editor

// A tool window of the editor (tool box, settings palette, stage
// information): closing it by its close box only hides it; the editor closes
// it for good when it exits.
#pragma once

#include <QWidget>

namespace plimo::editor {

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ToolWindow(QWidget* owner, const QString& caption, int clientWidth, int clientHeight);

    // Closes the window for good (the editor is exiting).
    void CloseForGood();

signals:
    // The user's or the system's close request hid the window.
    void hiddenByClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool closingForGood_ = false;
};

}  // namespace plimo::editor

/*
 * A fixed-size tool window whose close box only hides it and emits hiddenByClose. CloseForGood is
 * the only path that lets a close through.
 */
#include "editor/windows/ToolWindow.h"

#include "ui/WindowMisc.h"

#include <QCloseEvent>

namespace plimo::editor {

ToolWindow::ToolWindow(QWidget* owner, const QString& caption, int clientWidth, int clientHeight)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
    WidenForCaption(this);
}

void ToolWindow::CloseForGood() {
    // The flag is set before close() so that the closeEvent it sends is accepted.
    closingForGood_ = true;
    close();
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    if (closingForGood_) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
    emit hiddenByClose();
}

}  // namespace plimo::editor

// plimoMaker, the stage editor.
#include "editor/windows/Dialogs.h"
#include "editor/windows/EditorWindows.h"
#include "ui/Artwork.h"
#include "ui/Japanese.h"
#include "ui/StartupProbe.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    plimo::InstallStartupProbe(app, 5);
    QApplication::setApplicationName(QStringLiteral("plimoMaker"));
    plimo::SetUpJapanese(app);
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    QApplication::setWindowIcon(QIcon(plimo::ResourcePixmap(":/icons/plimoMaker.xpm")));

    plimo::editor::QtDialogs dialogs;
    plimo::editor::EditorWindows windows(dialogs);
    windows.StartUp();
    return app.exec();
}

// plimoMaker, the stage editor.
#include "common/UserFolders.h"
#include "editor/windows/Dialogs.h"
#include "editor/windows/EditorWindows.h"
#include "ui/Artwork.h"
#include "ui/Japanese.h"
#include "ui/StartupProbe.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    plimo::InstallStartupProbe(app, 5);
    QApplication::setApplicationName(QStringLiteral("plimoMaker"));
    QApplication::setDesktopFileName(QStringLiteral("plimo-maker"));
    plimo::SetUpLanguage(app);
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    QApplication::setWindowIcon(QIcon(plimo::ResourcePixmap(":/icons/plimoMaker.xpm")));

    plimo::editor::QtDialogs dialogs;
    plimo::editor::EditorWindows windows(dialogs);
    windows.StartUp();
    // `plimoMaker FILE.stg` opens that file once the windows are up; one that
    // cannot be read is named in a message and the new document stays.
    // The file's name as its bytes (a Shift_JIS name too).
    if (argc > 1) {
        const std::string path = plimo::AbsolutePathBytes(argv[1]);
        QTimer::singleShot(0, &app, [&windows, path] { windows.editor().ReadStageFile(path); });
    }
    return app.exec();
}

// The yardstick of the start-up benchmark: a bare Qt main window with a
// menu bar, the size of the play window, reporting when it is first shown
// as the game does (PLIMO_LAUNCH_NS, see ui/StartupProbe.h).
#include "ui/StartupProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char* argv[]) {
    plimo::StartupPhase("main");
    QApplication app(argc, argv);
    plimo::StartupPhase("application");
    plimo::InstallStartupProbe(app, 1);
    QMainWindow window;
    window.menuBar()->setNativeMenuBar(false);
    window.menuBar()->addMenu(QStringLiteral("ゲーム(&G)"))->addAction(QStringLiteral("スタート(&S)"));
    window.menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    auto* area = new QWidget(&window);
    area->setFixedSize(341, 224);
    window.setCentralWidget(area);
    window.show();
    return QApplication::exec();
}

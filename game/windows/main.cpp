// plimo: the game.
#include "common/StageFolder.h"
#include "game/windows/FormMain.h"
#include "game/windows/PictureArt.h"
#include "settings/SettingsStore.h"
#include "ui/Japanese.h"
#include "ui/StartupProbe.h"
#include "ui/TerminationSignals.h"
#include "ui/WindowMisc.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QSessionManager>

#include <chrono>
#include <cstdint>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Pixel art scales by whole multiples only.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    plimo::StartupPhase("main");
    QApplication app(argc, argv);
    plimo::StartupPhase("application");
    plimo::InstallStartupProbe(app, 1);
    QApplication::setApplicationName(QStringLiteral("plimo"));
    QApplication::setDesktopFileName(QStringLiteral("plimo"));
    // The program ends when the play window unloads, never by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    plimo::SetUpJapanese(app);
    plimo::StartupPhase("translations and fonts");

    if (!plimo::EnsureSingleInstance(QStringLiteral("plimo"))) return 0;
    plimo::StartupPhase("single instance");

    QApplication::setWindowIcon(QIcon(plimo::ResourcePixmap(":/icons/plimo.xpm")));
    plimo::StartupPhase("icon");
    plimo::FormMain form(plimo::StageFolderOfThisProgram("plimoMaker/"));
    plimo::StartupPhase("play window built");

    // The end of the session unloads the play window, which saves the progress.
    plimo::OnTerminationSignal(&form, [&form] { form.EndProgram(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager&) { form.EndProgram(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&form] { form.EndProgram(); });

    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seed = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    // The game pads start once the window is up: SDL's look for devices
    // never delays it.
    form.StartGamePadsWhenShown();
    const plimo::Progress progress = plimo::LoadProgress();
    plimo::StartupPhase("progress read");
    form.Start(progress, seed);
    if (form.Unloaded()) return 0;  // ended during start-up (the greeting)

    // `plimo FILE.stg` plays that set, as if the open-stage dialog had chosen
    // it once the greeting is answered; a file that cannot be read leaves the
    // sample set.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const std::string path = QFileInfo(arguments.at(1)).absoluteFilePath().toStdString();
        form.AfterStartUp([&form, path] {
            form.Host().OpenStageFile(path);
            if (!form.Unloaded() && form.Engine().StagePath() != path)
                std::fprintf(stderr, "plimo: cannot play %s\n", path.c_str());
        });
    }
    return QApplication::exec();
}

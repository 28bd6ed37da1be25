// plimo: the game.
#include "common/StageFolder.h"
#include "common/UserFolders.h"
#include "game/windows/FormMain.h"
#include "game/view/PictureArt.h"
#include "settings/SettingsStore.h"
#include "ui/InstanceChannel.h"
#include "ui/Japanese.h"
#include "ui/StartupProbe.h"
#include "ui/TerminationSignals.h"
#include "ui/WindowMisc.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QSessionManager>
#include <QCoreApplication>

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
    plimo::SetUpLanguage(app);
    plimo::StartupPhase("translations and fonts");

    // `plimo FILE.stg` while the game runs hands the file to it (or says why
    // it cannot); a second start without a file ends at once, silently.
    // The file's name as its bytes (a Shift_JIS name too), never through a
    // text conversion that would change them.
    const std::string file = argc > 1 ? plimo::AbsolutePathBytes(argv[1]) : std::string();
    if (!plimo::EnsureSingleInstance(QStringLiteral("plimo"))) {
        if (file.empty()) return 0;
        const std::string why = plimo::InstanceChannel::HandOver(QStringLiteral("plimo"), file);
        if (why.empty()) return 0;
        std::fprintf(stderr, "plimo: %s: %s\n", file.c_str(), why.c_str());
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("main", "ぷりも"), QString::fromStdString(why), QMessageBox::Ok);
        box.setObjectName(QStringLiteral("HandOverBox"));
        box.exec();
        return 1;
    }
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
    // A settings file the reader refuses stays as it is: the game plays with
    // the defaults and says so.
    const std::string unreadable = plimo::UnreadableSettings();
    if (!unreadable.empty()) std::fprintf(stderr, "plimo: %s: playing with the defaults\n", unreadable.c_str());
    plimo::StartupPhase("progress read");
    form.Start(progress, seed);
    if (form.Unloaded()) return 0;  // ended during start-up (the greeting)

    // A second start hands its file over: opened as the open-stage command would.
    plimo::InstanceChannel channel(QStringLiteral("plimo"),
                                   [&form](const std::string& path) { return form.OpenHandedFile(path); });

    // Once the greeting is answered: `plimo FILE.stg` plays that set, as if
    // the open-stage dialog had chosen it (and is recorded so, so that its
    // replay plays it again); a file that cannot be read leaves the sample
    // set. A refused settings file is said.
    form.AfterStartUp([&form, file, unreadable] {
        if (!unreadable.empty()) {
            form.Notify(QCoreApplication::translate("main", "設定ファイルを読めないので、最初からの状態で遊びます。"
                                       "ファイルはそのまま残し、上書きしません。\n") +
                        QString::fromStdString(unreadable));
        }
        if (file.empty()) return;
        form.OpenStageFileAsChosen(file);
        if (!form.Unloaded() && form.Engine().StagePath() != file)
            std::fprintf(stderr, "plimo: cannot play %s\n", file.c_str());
    });
    return QApplication::exec();
}

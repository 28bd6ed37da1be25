/*
 * Times start-up against a launch stamp taken from the environment. InstallStartupProbe makes an
 * ExposeCounter a child of the application and installs it as an application-wide event filter.
 * The counter gathers distinct exposed windows; at the wanted count it logs an "exposed" phase,
 * prints the elapsed milliseconds, then removes and deletes itself. StartupPhase can be called at
 * any point to print the time since the same stamp.
 */
#include "ui/StartupProbe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSet>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace plimo {
namespace {

long long RealtimeNanoseconds() {
    timespec now{};
    // CLOCK_REALTIME, so the result counts nanoseconds since the epoch, the same scale as the
    // launch stamp.
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Counts the windows that have been exposed once; reports when enough have.
class ExposeCounter : public QObject {
public:
    ExposeCounter(long long launch, int windows, QObject* parent)
        : QObject(parent), launch_(launch), windows_(windows) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed()) return false;
        // A set, so a window that is exposed again is counted only once.
        exposed_.insert(window);
        if (exposed_.size() == windows_) {
            StartupPhase("exposed");
            std::fprintf(stderr, "startup: %d windows exposed after %lld ms\n", windows_,
                         (RealtimeNanoseconds() - launch_) / 1000000);
            qApp->removeEventFilter(this);
            deleteLater();
        }
        // The counter only watches: every event still reaches its window.
        return false;
    }

private:
    long long launch_;
    int windows_;
    QSet<QWindow*> exposed_;
};

long long Launch() {
    const char* launch = std::getenv("PLIMO_LAUNCH_NS");
    // An unset or empty variable gives 0, which StartupPhase takes as no launch stamp.
    return launch && *launch ? std::atoll(launch) : 0;
}

}  // namespace

void StartupPhase(const char* name) {
    // Decided at the first call only; later changes to the environment are not seen.
    static const bool wanted = std::getenv("PLIMO_STARTUP_PHASES") != nullptr && Launch() != 0;
    if (!wanted) return;
    std::fprintf(stderr, "startup-phase: %s after %.1f ms\n", name,
                 static_cast<double>(RealtimeNanoseconds() - Launch()) / 1e6);
}

void InstallStartupProbe(QGuiApplication& app, int windows) {
    const char* launch = std::getenv("PLIMO_LAUNCH_NS");
    if (!launch || !*launch) return;
    app.installEventFilter(new ExposeCounter(std::atoll(launch), windows, &app));
}

}  // namespace plimo

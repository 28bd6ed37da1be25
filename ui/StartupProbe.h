// Start-up measurement for the benchmark scripts. When the environment holds
// PLIMO_LAUNCH_NS (the launch time, nanoseconds of the realtime clock, as
// `date +%s%N` prints it), the program reports on standard error how long
// after the launch the given number of its windows were first shown on the
// screen: "startup: N windows exposed after M ms". Without it nothing is
// installed.
#pragma once

class QGuiApplication;

namespace plimo {

void InstallStartupProbe(QGuiApplication& app, int windows);

// Where start-up time goes: with PLIMO_STARTUP_PHASES set beside
// PLIMO_LAUNCH_NS, prints "startup-phase: NAME after M ms" on standard error.
void StartupPhase(const char* name);

}  // namespace plimo

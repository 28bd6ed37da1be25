/*
 * Runs a recorded game in the simulator and judges it. RunReplay loads the file and refuses one
 * whose stage files changed; PlayReplay then rebuilds the options from the recording. It runs the
 * simulation with an observer that checks each tick's state against the recorded digests and
 * captures the end state, then compares that end with the recorded one. It exits with 0 on a match
 * or an early stop, 1 on a difference, and 2 on an unreadable replay or lost output.
 */
#include "Replay.h"

#include "SimOptions.h"
#include "Simulation.h"
#include "common/OneLine.h"
#include "common/Texts.h"
#include "game/core/Cleater.h"
#include "game/host/Playback.h"

#include <filesystem>

namespace plimo::sim {

int RunReplay(const SimOptions& given, std::ostream& out, std::ostream& err) {
    replay::LoadedReplay loaded;
    std::string error;
    if (!replay::LoadReplay(*given.replayPath, loaded, error)) {
        err << "plimo-sim: " << OneLine(error) << '\n';
        return 2;
    }
    // Nothing runs on a stage file other than the one played.
    if (const auto changed = replay::ChangedStageFile(loaded.file)) {
        err << "plimo-sim: " << OneLine(changed->Describe()) << '\n';
        return 1;
    }
    return PlayReplay(loaded, given, out, err);
}

int PlayReplay(const replay::LoadedReplay& loaded, const SimOptions& given, std::ostream& out,
               std::ostream& err) {
    const replay::ReplayFile& recorded = loaded.file;
    const std::vector<replay::ScriptEvent>& events = loaded.events;
    SimOptions options;
    options.seed = recorded.seed;
    options.progress = recorded.progress;
    // With --ms the play stops at that time and the timers count as running at the end; otherwise
    // both come from the recorded end.
    options.ms = given.msGiven ? given.ms : recorded.end.time;
    options.timersAtEnd = given.msGiven || recorded.end.timers;
    // A replayed unlock renames nothing of the user's stage folder.
    options.stageFolder =
        (std::filesystem::temp_directory_path() / "plimo-replay-has-no-stage-folder").string();

    replay::RecordingCheck check(recorded.checks);
    replay::GameEnd reached;
    SimObserver observer;
    // Both lambdas capture check, reached and options by reference, which all outlive
    // RunSimulation, the only place they are called.
    observer.afterTick = [&](std::int64_t ticks, const Cleater& engine) { check.AfterTick(ticks, engine.State()); };
    observer.atEnd = [&](std::int64_t, const Cleater& engine) {
        reached = replay::GameEnd::Of(options.ms, options.timersAtEnd, engine.State());
    };
    RunSimulation(options, events, out, err, &observer);
    out.flush();
    if (!out) return 2;  // the play's lines were lost: no verdict (the caller says why)

    // A difference at a tick is reported before the end is compared, naming the first differing
    // check.
    if (const auto& firstDiffering = check.FirstDiffering()) {
        err << "plimo-sim: "
            << TextArg(SimText(PLIMO_TEXT("Sim", "プレイはティック %1 (t=%2) で初めて記録と違います")),
                       {std::to_string(firstDiffering->tick), std::to_string(firstDiffering->time)})
            << "\n";
        return 1;
    }
    if (given.msGiven && given.ms < recorded.end.time) return 0;  // the end was not reached
    if (!reached.Matches(recorded.end)) {
        err << "plimo-sim: "
            << TextArg(SimText(PLIMO_TEXT("Sim", "プレイの終わりは %1 で、記録の終わりは %2 です")),
                       {reached.Describe(), recorded.end.Describe()})
            << '\n';
        return 1;
    }
    return 0;
}

}  // namespace plimo::sim

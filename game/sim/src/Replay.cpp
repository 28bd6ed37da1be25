#include "Replay.h"

#include "SimOptions.h"
#include "Simulation.h"
#include "common/OneLine.h"
#include "common/Texts.h"
#include "game/core/Cleater.h"
#include "game/host/Playback.h"
#include "game/replay/Verdict.h"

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
    options.ms = given.msGiven ? given.ms : recorded.end.time;
    options.timersAtEnd = given.msGiven || recorded.end.timers;
    // A replayed unlock renames nothing of the user's stage folder.
    options.stageFolder =
        (std::filesystem::temp_directory_path() / "plimo-replay-has-no-stage-folder").string();

    options.messageOpenAtEnd = recorded.end.message;

    replay::Verdict verdict(recorded);
    SimObserver observer;
    observer.afterTick = [&](std::int64_t ticks, const Cleater& engine) { verdict.AfterTick(ticks, engine.State()); };
    observer.atEnd = [&](std::int64_t, const Cleater& engine) { verdict.End(engine.State()); };
    RunSimulation(options, events, out, err, &observer);
    out.flush();
    if (!out) return 2;  // the play's lines were lost: no verdict (the caller says why)

    const bool endReached = !(given.msGiven && given.ms < recorded.end.time);
    const replay::Verdict::Outcome outcome = verdict.Result();
    if (outcome == replay::Verdict::Outcome::DiffersAtTick ||
        (endReached && outcome == replay::Verdict::Outcome::DiffersAtEnd)) {
        err << "plimo-sim: " << verdict.Describe() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace plimo::sim

/*
 * Drives one run of the engine on a virtual clock. It builds a SimUi and a GameHost wired to it,
 * and when --records is given it loads the book and attaches a RecordKeeper as the host's play
 * watch. It then starts the game, opens the stage file if one is named, and hands the script to
 * replay::Playback up to options.ms. Playback's callbacks set the time that every printed line
 * carries and print a state line after each script event and each timer event. Tick counts also go
 * to the optional observer. The book is written back only when a new record was made.
 */
#include "Simulation.h"

#include "common/JsonLine.h"
#include "SimUi.h"
#include "common/Misc.h"
#include "common/OneLine.h"
#include "common/Texts.h"
#include "common/StageFolder.h"
#include "game/host/GameHost.h"
#include "game/host/Playback.h"
#include "game/records/Keeper.h"


namespace plimo::sim {

namespace {

class Simulation {
public:
    Simulation(const SimOptions& options, std::ostream& out, std::ostream& err,
               const SimObserver* observer)
        : options_(options),
          observer_(observer),
          out_(out),
          err_(err),
          ui_(out, err, StageFolder(options)),
          host_(GameOutside{.field = &ui_, .window = &ui_, .messages = &ui_, .audio = &ui_, .store = &ui_},
                HostSettings{ui_.StageFolder()}) {}

    // Returns 2 when the record book cannot be read, before anything runs, or cannot be written,
    // after the run. Otherwise it returns the status of RunEvents.
    int Run(const std::vector<replay::ScriptEvent>& events) {
        std::optional<records::RecordKeeper> keeper;
        bool recordMade = false;
        if (options_.recordsPath) {
            std::string error;
            if (!records::ReadRecords(*options_.recordsPath, book_, error)) {
                err_ << "plimo-sim: " << OneLine(TextArg(SimText(PLIMO_TEXT("Sim", "記録を読めません: %1")), {error})) << '\n';
                return 2;
            }
            keeper.emplace(host_, book_);
            // The callback only raises a flag, so the book is written at most once, after the
            // whole run.
            keeper->OnNewRecord([&](const records::RecordKey&, const records::Record&) { recordMade = true; });
            host_.SetPlayWatch(&*keeper);
        }
        const int status = RunEvents(events);
        // The keeper is destroyed when Run returns, so the host's pointer to it is cleared first.
        host_.SetPlayWatch(nullptr);
        if (observer_ && observer_->atEnd) observer_->atEnd(ticks_, host_.Engine());
        if (recordMade) {
            std::string error, note;
            if (!records::WriteRecords(*options_.recordsPath, book_, error, &note)) {
                err_ << "plimo-sim: " << OneLine(TextArg(SimText(PLIMO_TEXT("Sim", "記録を書けません: %1")), {error})) << '\n';
                return 2;
            }
            // A note from WriteRecords is reported on one line but leaves the status unchanged.
            if (!note.empty()) err_ << "plimo-sim: " << OneLine(note) << '\n';
        }
        return status;
    }

private:
    int RunEvents(const std::vector<replay::ScriptEvent>& events) {
        // Start can show messages; they are answered at once. If they end the game, the run
        // returns 0 before any "start" line is printed.
        host_.Start(options_.progress, options_.seed);
        AnswerMessages();
        if (host_.Ended()) return 0;
        PrintState("start", nullptr);
        if (options_.stageFile) {
            // As the open dialog would choose it: the stage file's full path.
            replay::ScriptEvent open;
            // The stage file is opened through the same Dispatch path a script "open" event takes,
            // so its result prints as an "open" state line at time 0.
            open.verb = replay::Verb::Open;
            open.arg = *options_.stageFile;
            replay::Dispatch(host_, open, options_.progress, ui_);
            AnswerMessages();
            if (host_.Ended()) return 0;
            PrintState("open", &*options_.stageFile);
        }

        replay::Playback playback(
            host_, events, options_.progress, ui_, options_.ms, options_.timersAtEnd,
            {[this](std::int64_t t) {
                 // Each callback of playback sets now_ and the UI's time together, so state lines
                 // and side events printed at one moment carry the same t.
                 now_ = t;
                 ui_.SetTime(t);
             },
             [this](const replay::ScriptEvent& e) { PrintState(e.verbText, e.arg ? &*e.arg : nullptr); },
             [this](TimerEvent e, std::int64_t ticks) {
                 ticks_ = ticks;
                 // ticks_ is updated for idle events too, but the observer sees only Tick events;
                 // atEnd later receives the last count.
                 if (e == TimerEvent::Tick && observer_ && observer_->afterTick)
                     observer_->afterTick(ticks_, host_.Engine());
                 PrintState(e == TimerEvent::Tick ? "tick" : "idle", nullptr);
             }});
        playback.RunUntil(options_.ms);
        return 0;
    }

    // A message takes no virtual time: each one the engine shows is answered
    // at once, by the script's answer mode.
    void AnswerMessages() { replay::AnswerMessages(host_, ui_); }

    static std::string StageFolder(const SimOptions& options) {
        // The trailing separator lets file names be appended straight onto the folder.
        if (options.stageFolder) return Misc::EnsureTrailingSeparator(*options.stageFolder);
        return StageFolderOfThisProgram("plimoMaker/");
    }

    void PrintState(const std::string& ev, const std::string* arg) {
        const Cleater& engine = host_.Engine();
        const PlayerBody& b = engine.Body();
        JsonLine line;
        // t and ev are written first; the tests find a state line by that exact prefix. A null arg
        // leaves the "arg" key out.
        line.Number("t", now_).Text("ev", ev);
        if (arg) line.Text("arg", *arg);
        line.Number("mode", engine.GameMode())
            .Number("stage", b.StageIndex)
            .Number("action", b.Action)
            .Number("x", b.X)
            .Number("y", b.Y)
            .Number("vs", engine.VSpeed())
            .Number("hs", engine.HSpeed())
            .Number("cx", b.CellX)
            .Number("cy", b.CellY)
            .Number("lives", b.Lives)
            .Number("left", engine.BananasLeft())
            .Number("total", engine.CurrentProgress().total)
            .Text("pic", PictureName(ui_.CurrentPicture()))
            .Text("caption", ui_.Caption());
        out_ << line.Close() << '\n';
    }

    const SimOptions& options_;
    const SimObserver* observer_;
    std::int64_t ticks_ = 0;
    std::ostream& out_;
    std::ostream& err_;
    records::RecordBook book_;
    // ui_ is declared before host_, and members are built in declaration order. host_'s
    // constructor takes pointers to ui_ and its stage folder, so it needs ui_ already built.
    SimUi ui_;
    GameHost host_;
    // Stays 0 until playback first sets the time, so the start and open lines print t 0.
    std::int64_t now_ = 0;
};

}  // namespace

int RunSimulation(const SimOptions& options, const std::vector<replay::ScriptEvent>& events,
                  std::ostream& out, std::ostream& err, const SimObserver* observer) {
    Simulation simulation(options, out, err, observer);
    return simulation.Run(events);
}

}  // namespace plimo::sim

#include "Simulation.h"

#include "common/JsonLine.h"
#include "SimUi.h"
#include "common/Misc.h"
#include "common/StageFolder.h"
#include "game/core/Cleater.h"
#include "game/core/Session.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

namespace plimo::sim {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// A dialog hands back a full path.
std::string FullPath(const std::string& path) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

class Simulation {
public:
    Simulation(const SimOptions& options, std::ostream& out, std::ostream& err,
               const SimObserver* observer)
        : options_(options),
          observer_(observer),
          out_(out),
          ui_(out, err, StageFolder(options)),
          engine_(ui_, ui_.StageFolder()),
          session_(engine_) {
        ui_.OnTickInterval([this](int ms) { session_.RestartTick(ms); });
    }

    int Run(const std::vector<ScriptEvent>& events) {
        const int status = RunEvents(events);
        if (observer_ && observer_->atEnd) observer_->atEnd(ticks_, engine_);
        return status;
    }

private:
    int RunEvents(const std::vector<ScriptEvent>& events) {
        session_.Start(options_.progress, options_.seed);
        AnswerMessages();
        if (engine_.Ended()) return 0;
        PrintState("start", nullptr);
        if (options_.stageFile) {
            ui_.SetDialogChoice(FullPath(*options_.stageFile));
            engine_.MenuOpen();
            AnswerMessages();
            if (engine_.Ended()) return 0;
            PrintState("open", &*options_.stageFile);
        }

        std::size_t next = 0;
        while (true) {
            const std::int64_t eventTime = next < events.size() ? events[next].time : kNever;
            now_ = std::min(eventTime, session_.NextDue());
            if (now_ > options_.ms) break;
            session_.SetNow(now_);
            ui_.SetTime(now_);
            for (; next < events.size() && events[next].time == now_; ++next) {
                Dispatch(events[next]);
                AnswerMessages();
                if (engine_.Ended()) return 0;
                PrintState(events[next].verbText,
                           events[next].arg ? &*events[next].arg : nullptr);
            }
            if (now_ == options_.ms && !options_.timersAtEnd) break;
            session_.RunDue(now_, [this](TimerEvent e) {
                if (e == TimerEvent::Tick) {
                    ++ticks_;
                    if (observer_ && observer_->afterTick) observer_->afterTick(ticks_, engine_);
                }
                PrintState(e == TimerEvent::Tick ? "tick" : "idle", nullptr);
                return true;
            });
            AnswerMessages();
            if (engine_.Ended()) return 0;
        }
        return 0;
    }

    // A message takes no virtual time: each one the engine shows is answered
    // at once, by the script's answer mode.
    void AnswerMessages() {
        while (engine_.MessagePending()) session_.Answer(ui_.AnswerMessage());
    }

    static std::string StageFolder(const SimOptions& options) {
        if (options.stageFolder) return Misc::EnsureTrailingSeparator(*options.stageFolder);
        return StageFolderOfThisProgram("plimoMaker/");
    }

    // The menu items hidden by locked options do nothing.
    void Dispatch(const ScriptEvent& e) {
        const Progress& unlocked = options_.progress;
        switch (e.verb) {
            case Verb::Down:
                if (const auto key = GameKeyOfCode(e.number)) engine_.KeyDown(*key);
                break;
            case Verb::Up:
                if (const auto key = GameKeyOfCode(e.number)) engine_.KeyUp(*key);
                break;
            case Verb::Start: engine_.MenuStart(); break;
            case Verb::Stage:
                if (unlocked.stageSelect && e.number >= 1 && e.number <= engine_.StageMenuItemCount())
                    engine_.MenuStageItem(e.number);
                break;
            case Verb::Speed:
                if (unlocked.speedSet) engine_.MenuSpeed(e.number);
                break;
            case Verb::Gravity:
                if (unlocked.gravitySet) engine_.MenuGravity(e.number);
                break;
            case Verb::Reverse:
                if (unlocked.reverse) engine_.MenuReverse();
                break;
            case Verb::Pause: engine_.MenuPause(); break;
            case Verb::Death: engine_.Death(); break;
            case Verb::Minimize: engine_.Minimized(); break;
            case Verb::About: engine_.MenuAbout(); break;
            case Verb::Music: engine_.MenuMusic(); break;
            case Verb::Open:
                ui_.SetDialogChoice(e.arg ? std::optional<std::string>(FullPath(*e.arg)) : std::nullopt);
                engine_.MenuOpen();
                break;
            case Verb::Diag: engine_.CharacterDoubleClicked(); break;
            case Verb::Answer: ui_.SetAnswerMode(e.answer); break;
            case Verb::Exit: engine_.GameExit(); break;
        }
    }

    void PrintState(const std::string& ev, const std::string* arg) {
        const PlayerBody& b = engine_.Body();
        JsonLine line;
        line.Number("t", now_).Text("ev", ev);
        if (arg) line.Text("arg", *arg);
        line.Number("mode", engine_.GameMode())
            .Number("stage", b.StageIndex)
            .Number("action", b.Action)
            .Number("x", b.X)
            .Number("y", b.Y)
            .Number("vs", engine_.VSpeed())
            .Number("hs", engine_.HSpeed())
            .Number("cx", b.CellX)
            .Number("cy", b.CellY)
            .Number("lives", b.Lives)
            .Number("left", engine_.BananasLeft())
            .Number("total", engine_.CurrentProgress().total)
            .Text("pic", PictureName(ui_.CurrentPicture()))
            .Text("caption", ui_.Caption());
        out_ << line.Close() << '\n';
    }

    const SimOptions& options_;
    const SimObserver* observer_;
    std::int64_t ticks_ = 0;
    std::ostream& out_;
    SimUi ui_;
    Cleater engine_;
    Session session_;
    std::int64_t now_ = 0;
};

}  // namespace

int RunSimulation(const SimOptions& options, const std::vector<ScriptEvent>& events,
                  std::ostream& out, std::ostream& err, const SimObserver* observer) {
    Simulation simulation(options, out, err, observer);
    return simulation.Run(events);
}

}  // namespace plimo::sim

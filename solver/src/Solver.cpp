// A stage from its start, and a whole game stage after stage.
#include "solver/Solver.h"

#include "Expansion.h"
#include "Search.h"
#include "game/core/Course.h"
#include "stage/StageFile.h"

#include <memory>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace plimo::solver {

const char* KeyName(Key key) {
    switch (key) {
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::Jump: return "Space";
        case Key::Down: return "Down";
    }
    return "";
}

namespace {

bool ValidStage(const GameStageSet& set, int stage) {
    return stage >= 1 && stage <= set.count && stage < kStageSlots;
}

// A stage whose start already decides it, or that has no banana to take.
bool DecidedAtStart(const GameStageSet& set, int stage, const PlayState& s, StageResult& result) {
    const GameStageInfo& info = set.stages[static_cast<std::size_t>(stage)];
    if (s.pending == Outcome::StageCleared) {
        result.result = Result::Cleared;
        result.fewest = true;  // no tick at all
        result.path.push_back({s.body.CentreX, s.body.CentreY});
        return true;
    }
    if (s.pending == Outcome::LifeLost || info.bananaCount <= 0) {
        result.result = Result::Impossible;
        for (int i = 1; i <= info.bananaCount && i <= kBananaSlots; ++i)
            if (s.BananaShown(i)) result.unreachable.push_back(info.banana(i));
        return true;
    }
    return false;
}

}  // namespace

StageResult SolveStage(const GameStageSet& set, int stage, const Options& options) {
    StageResult result;
    if (!ValidStage(set, stage)) {
        result.error = "no such stage";
        return result;
    }
    if (!ValidPlayOptions(options)) {
        result.error = "no such gravity or speed";
        return result;
    }
    const auto begin = std::chrono::steady_clock::now();
    const PlayState start = FreshStageStart(set, stage, options.gravity);
    if (DecidedAtStart(set, stage, start, result)) {
        result.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin)
                        .count();
        return result;
    }
    const StageView view = MakeStageView(set, stage);
    return Search(view, start, 1, options).result;
}

bool GameSetOf(const EditorStageSet& set, std::int16_t lives, GameStageSet& game, std::string& error) {
    const std::string name = "stage set";
    std::string bytes;
    StageFileError failure;
    auto contents = std::make_unique<StageFileContents>();
    if (!ComposeStageFile(name, set, lives, bytes, failure) ||
        !ParseStageBytes(name, bytes, StageReader::Game, ReadMode::Strict, *contents, failure)) {
        error = failure.text();
        return false;
    }
    auto rows = std::make_unique<StageRows>();
    ApplyToGame(*contents, game, *rows);
    ClearCells(game);
    DecodeRows(game, *rows);
    return true;
}

namespace {

// Runs the outcomes pending as the game runs them: a clear starts the next
// stage (whose start placement runs its own outcomes first) and the
// interrupted event goes on there. False when the game's course ends here:
// the set's last stage or `lastStage` cleared, or a life lost.
bool RunOutcomes(PlayState& s, const GameStageSet& set, int lastStage, GameRoute& game) {
    while (s.pending != Outcome::None) {
        const auto [outcome, resume] = TakeOutcome(s);
        if (outcome != Outcome::StageCleared) return false;
        ++game.stagesCleared;
        if (ClearStage(s, set) == AfterClear::AllClear) {
            game.allCleared = true;
            return false;
        }
        const int stage = s.body.StageIndex;
        if (stage >= lastStage) return false;
        StageView view;
        StartStage(s, set, stage + 1, view);
        if (!RunOutcomes(s, set, lastStage, game)) return false;
        GoOnPlaying(s);
        Resume(s, MakeStageView(set, s.body.StageIndex), resume);
    }
    return true;
}

// Plays `route` (found from the stage's fresh start) from `s`, the stage's
// start as the game reaches it, whose tick to run next is `nextTick`, the
// idle event after every `idlePeriod`-th tick. False when it does not clear
// the stage.
bool PlayRoute(const StageView& view, const PlayState& start, int nextTick, int idlePeriod,
               const std::vector<TickKeys>& route, SearchOutcome& out) {
    PlayState s = start;
    std::vector<TickKeys> played;
    for (std::size_t t = 0; t < route.size(); ++t) {
        TickKeys& keys = played.emplace_back();
        for (const KeyEvent& e : route[t]) {
            keys.push_back(e);
            if (e.down)
                PressKey(s, EngineKey(e.key));
            else
                ReleaseKey(s, view, EngineKey(e.key));
            if (s.pending != Outcome::None) break;
        }
        const bool byKey = s.pending != Outcome::None;
        if (!byKey) {
            CharacterTick(s, view);
            if (s.pending == Outcome::None) {
                if ((nextTick + static_cast<int>(t)) % idlePeriod == 0) IdleTick(s);
                continue;
            }
        }
        if (s.pending != Outcome::StageCleared) return false;
        out.result.result = Result::Cleared;
        out.result.ticks = static_cast<int>(t) + (byKey ? 0 : 1);
        out.result.route = std::move(played);
        out.final = s;
        return true;
    }
    return false;
}

}  // namespace

GameRoute SolveGame(const GameStageSet& set, int lastStage, const Options& options,
                    const std::map<int, StageResult>& found) {
    GameRoute game;
    game.gravity = options.gravity;
    game.tickMs = TickMsOf(options);
    if (set.count < 1 || !ValidPlayOptions(options)) return game;
    if (lastStage > set.count) lastStage = set.count;
    const int idlePeriod = IdlePeriodOf(options);
    // The open command at time 0 starts stage 1; the first tick is tick 1.
    PlayState s;
    s.gravityLevel = static_cast<std::int16_t>(options.gravity);
    BeginNewGame(s, set);
    StageView view;
    StartStage(s, set, 1, view);
    if (!RunOutcomes(s, set, lastStage, game)) return game;
    int nextTick = 1;
    for (;;) {
        const int stage = s.body.StageIndex;
        const StageView view = MakeStageView(set, stage);
        SearchOutcome cleared;
        const auto known = found.find(stage);
        if (known != found.end()) {
            if (known->second.result != Result::Cleared) return game;
            if (!PlayRoute(view, s, nextTick, idlePeriod, known->second.route, cleared))
                cleared = Search(view, s, nextTick, options);
        } else {
            cleared = Search(view, s, nextTick, options);
        }
        if (cleared.result.result != Result::Cleared) return game;
        const auto& route = cleared.result.route;
        const int lastTick = nextTick + static_cast<int>(route.size()) - 1;
        if (game.ticks.size() < static_cast<std::size_t>(lastTick)) game.ticks.resize(static_cast<std::size_t>(lastTick));
        for (std::size_t t = 0; t < route.size(); ++t) {
            TickKeys& keys = game.ticks[static_cast<std::size_t>(nextTick - 1) + t];
            keys.insert(keys.end(), route[t].begin(), route[t].end());
        }
        s = cleared.final;
        const bool tickRan = cleared.result.ticks == static_cast<int>(route.size());
        if (!RunOutcomes(s, set, lastStage, game)) return game;
        // A clear in the tick: the rest of the tick ran on the new stage, and
        // the idle event follows it. A clear from a key: the tick runs next,
        // on the new stage, after that stage's first keys.
        if (tickRan) {
            if (lastTick % idlePeriod == 0) IdleTick(s);
            nextTick = lastTick + 1;
        } else {
            nextTick = lastTick;
        }
    }
}

std::string SimScript(const GameRoute& route) {
    std::ostringstream out;
    out << "# Keys found by plimo-stage solve: " << route.stagesCleared << " stage(s) cleared"
        << (route.allCleared ? ", the whole set" : "") << "\n";
    const int tickMs = route.tickMs > 0 ? route.tickMs : kDefaultTickMs;
    const PlayState startUp;  // the gravity the game starts with
    if (route.gravity != startUp.gravityLevel || tickMs != kDefaultTickMs)
        out << "# Play it with plimo-sim --unlock gravity,speed\n";
    out << "0 answer accept\n";
    // A speed command at time 0 restarts the tick: tick n then falls at n x tickMs.
    if (route.gravity != startUp.gravityLevel) out << "0 gravity " << route.gravity << "\n";
    if (tickMs != kDefaultTickMs) out << "0 speed " << tickMs << "\n";
    for (std::size_t t = 0; t < route.ticks.size(); ++t) {
        for (const KeyEvent& e : route.ticks[t])
            out << static_cast<std::int64_t>(t + 1) * tickMs << (e.down ? " down " : " up ") << KeyName(e.key) << "\n";
    }
    return out.str();
}

}  // namespace plimo::solver

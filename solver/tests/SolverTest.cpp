// Small hand-made stages with known answers, solved through plimo-stage
// solve; each cleared stage's script is played by the headless game, which
// must reach the set's ending without a miss.
#include "game/replay/Script.h"
#include "Search.h"
#include "Simulation.h"
#include "TestFiles.h"
#include "solver/Solver.h"
#include "stage/StageFile.h"
#include "stage/StageTool.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace plimo {
namespace {

using testing::TempFolder;

// A stage drawn as text: '1' block, '2' spikes, 'S' start, 'B' banana,
// anything else open space.
struct Drawn {
    const char* name;
    std::vector<std::string> rows;
};

void PrintTo(const Drawn& stage, std::ostream* out) { *out << stage.name; }

void AddStage(EditorStageSet& set, const std::vector<std::string>& rows) {
    EditorStageInfo& stage = set.stages[static_cast<std::size_t>(++set.count)];
    stage.title = "S";
    stage.maxY = static_cast<std::int16_t>(rows.size() - 1);
    stage.maxX = static_cast<std::int16_t>(rows[0].size() - 1);
    stage.cells.clear();
    for (int y = 0; y <= stage.maxY; ++y) {
        for (int x = 0; x <= stage.maxX; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c == '1' || c == '2') stage.cells.set(x, y, static_cast<std::int16_t>(c - '0'));
            if (c == 'S') stage.startX = static_cast<std::int16_t>(x), stage.startY = static_cast<std::int16_t>(y);
            if (c == 'B') stage.banana(++stage.bananaCount) = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
        }
    }
}

std::string WriteSet(const TempFolder& folder, const std::vector<std::vector<std::string>>& stages) {
    auto set = std::make_unique<EditorStageSet>();
    set->friction = 10;
    set->lives = 3;
    for (const auto& rows : stages) AddStage(*set, rows);
    const std::string path = folder.File("set.stg");
    StageFileError error;
    EXPECT_TRUE(WriteStageFile(path, *set, set->lives, error)) << error.text();
    return path;
}

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun Solve(std::vector<std::string> args) {
    args.insert(args.begin(), "solve");
    std::ostringstream out, err;
    const int status = RunStageTool(args, out, err);
    return {status, out.str(), err.str()};
}

// Plays the script with the game's engine; returns its JSON Lines.
std::string Play(const std::string& stageFile, const std::string& scriptFile) {
    std::istringstream script(testing::ReadBytes(scriptFile));
    std::vector<replay::ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(replay::ParseScript(script, events, error)) << error;
    sim::SimOptions options;
    options.stageFile = stageFile;
    options.stageFolder = stageFile.substr(0, stageFile.rfind('/') + 1);
    options.ms = 3600000;  // long enough for a route of any length the tests find
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunSimulation(options, events, out, err), 0);
    return out.str();
}

// The stages with a route. Each is also played from its script.
const std::vector<Drawn> kClearable = {
    {"banana on the start floor",
     {"11111111",
      "10000001",
      "10000001",
      "1S00B001",
      "11111111"}},
    // A tapped jump rises into the spikes; only a jump held for a few
    // ticks (a lower one) gets over the block.
    {"behind a wall, under spikes",
     {"1111111111",
      "1222222221",
      "1000000001",
      "1000000001",
      "10S010B001",
      "1111111111"}},
    {"below the ledge the character starts on",
     {"111111111",
      "100000001",
      "1S0000001",
      "111100001",
      "100000001",
      "1000000B1",
      "111111111"}},
    {"above a spike pit",
     {"111111111111",
      "100000000001",
      "100000000001",
      "100000B00001",
      "1S0000000001",
      "111122211111"}},
    // Only at a speed no held key gives (a slide begun against the motion
    // adds to it) does a move carry the character through the one-cell wall;
    // by the open cells alone the banana cannot be reached, so the search
    // for any route finds it among the states it puts last.
    {"behind a one-cell wall, at speed",
     {"11111111111111",
      "10000000001011",
      "10000000001011",
      "1S0000000010B1",
      "11111111111111"}},
};

// A number after `key` in a JSON line (-1 when absent).
long long NumberAfter(const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return -1;
    return std::stoll(line.substr(at + key.size() + 3));
}

// The time of the first clear message the headless game shows.
long long FirstClearMs(const std::string& played) {
    std::istringstream lines(played);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"ev\":\"message\"") != std::string::npos && line.find("Clear!") != std::string::npos)
            return NumberAfter(line, "t");
    return -1;
}

class ClearableStage : public ::testing::TestWithParam<Drawn> {};

// By default the answer is the first route found; the script plays that
// very route: the game's clear comes at the tick the line names (or the tick
// after, when the last keys clear before their tick runs).
TEST_P(ClearableStage, IsClearedAndItsScriptPlaysTheRouteOfItsLine) {
    TempFolder folder;
    const std::string file = WriteSet(folder, {GetParam().rows});
    const std::string script = folder.File("route.script");
    const ToolRun run = Solve({"--seconds", "600", "--script", script, file});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("{\"stage\":1,\"result\":\"cleared\",\"ticks\":"), std::string::npos) << run.out;

    const std::string played = Play(file, script);
    EXPECT_NE(played.find("\"text\":\"All Clear!\""), std::string::npos) << played;
    EXPECT_EQ(played.find("\"text\":\"Miss!\""), std::string::npos);
    const long long ticks = NumberAfter(run.out, "ticks"), clearTick = FirstClearMs(played) / 50;
    EXPECT_TRUE(clearTick == ticks || clearTick == ticks + 1) << run.out << "cleared at tick " << clearTick;
}

// The quick answer is the search for any route's; --fewest goes on to the
// fewest ticks and says so.
TEST(SolverTest, FewestAsksForTheFewestTicksAndSaysWhenTheyAreProven) {
    TempFolder folder;
    const std::string file = WriteSet(folder, {kClearable[4].rows});
    const ToolRun quick = Solve({"--seconds", "600", file});
    ASSERT_EQ(quick.status, 0) << quick.err;
    EXPECT_EQ(quick.out.find("\"fewest\""), std::string::npos) << quick.out;
    const ToolRun fewest = Solve({"--seconds", "600", "--fewest", file});
    ASSERT_EQ(fewest.status, 0) << fewest.err;
    EXPECT_NE(fewest.out.find(",\"fewest\":true,\"states\":"), std::string::npos) << fewest.out;
    EXPECT_LE(NumberAfter(fewest.out, "ticks"), NumberAfter(quick.out, "ticks"));
    EXPECT_LT(NumberAfter(quick.out, "states"), NumberAfter(fewest.out, "states"));
}

// Frictions at the ends of what the file allows send the character
// thousands of pixels in one tick; the search holds those states too.
TEST(SolverTest, TheWholeFrictionRangeIsSearched) {
    for (const int friction : {32767, -32767, -32768}) {
        TempFolder folder;
        auto set = std::make_unique<EditorStageSet>();
        set->friction = static_cast<std::int16_t>(friction);
        set->lives = 3;
        AddStage(*set, {"11111111",
                        "10000001",
                        "10000001",
                        "1S000B01",
                        "11111111"});
        const std::string file = folder.File("set.stg");
        StageFileError error;
        ASSERT_TRUE(WriteStageFile(file, *set, set->lives, error)) << error.text();
        const std::string script = folder.File("route.script");
        const ToolRun run = Solve({"--seconds", "600", "--script", script, file});
        ASSERT_EQ(run.status, 0) << friction << ": " << run.out << run.err;
        const std::string played = Play(file, script);
        EXPECT_NE(played.find("\"text\":\"All Clear!\""), std::string::npos) << friction;
        EXPECT_EQ(played.find("\"text\":\"Miss!\""), std::string::npos) << friction;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, ClearableStage, ::testing::ValuesIn(kClearable),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(SolverTest, ASealedBananaIsImpossibleAndListed) {
    TempFolder folder;
    // Blocks on all eight sides: not even a diagonal step gets in.
    const std::string file = WriteSet(folder, {{"1111111",
                                                "1001111",
                                                "1SB11B1",
                                                "1111111"}});
    const ToolRun run = Solve({"--seconds", "600", file});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out.find("{\"stage\":1,\"result\":\"impossible\",\"unreachable\":[[5,2]],\"states\":"), 0u)
        << run.out;
}

// The search for any route: the same answers where the answer is a proof,
// on the editor's set as the game reads it once saved.
TEST(SolverTest, TheSearchForAnyRouteClearsAndProvesTheSame) {
    auto edited = std::make_unique<EditorStageSet>();
    edited->friction = 10;
    for (const Drawn& d : kClearable) AddStage(*edited, d.rows);
    AddStage(*edited, {"1111111",
                       "1001111",
                       "1SB11B1",
                       "1111111"});
    auto game = std::make_unique<GameStageSet>();
    std::string error;
    ASSERT_TRUE(solver::GameSetOf(*edited, 3, *game, error)) << error;
    ASSERT_EQ(game->count, static_cast<int>(kClearable.size()) + 1);
    solver::Options any;
    any.anyRoute = true;
    for (int n = 1; n <= static_cast<int>(kClearable.size()); ++n) {
        const solver::StageResult found = solver::SolveStage(*game, n, any);
        ASSERT_EQ(found.result, solver::Result::Cleared) << kClearable[static_cast<std::size_t>(n - 1)].name;
        EXPECT_GT(found.ticks, 0);
        EXPECT_GE(found.path.size(), found.route.size());
    }
    const solver::StageResult sealed = solver::SolveStage(*game, game->count, any);
    ASSERT_EQ(sealed.result, solver::Result::Impossible);
    ASSERT_EQ(sealed.unreachable.size(), 1u);
    EXPECT_EQ(sealed.unreachable[0].X, 5);
    EXPECT_EQ(sealed.unreachable[0].Y, 2);
}

TEST(SolverTest, ASetPlaysThroughEveryStageInTurn) {
    TempFolder folder;
    const std::string file = WriteSet(folder, {kClearable[0].rows, kClearable[2].rows, kClearable[1].rows});
    const std::string script = folder.File("route.script");
    for (const bool fewest : {false, true}) {
        std::vector<std::string> args{"--seconds", "600", "--script", script, file};
        if (fewest) args.insert(args.begin(), "--fewest");
        const ToolRun run = Solve(args);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        const std::string played = Play(file, script);
        EXPECT_NE(played.find("\"text\":\"All Clear!\""), std::string::npos) << fewest;
        EXPECT_EQ(played.find("\"text\":\"Miss!\""), std::string::npos) << fewest;
    }
}

TEST(SolverTest, TheFewestTicksDoNotDependOnTheThreads) {
    auto set = std::make_unique<EditorStageSet>();
    AddStage(*set, kClearable[0].rows);
    auto game = std::make_unique<GameStageSet>();
    game->count = 1;
    game->lives = 3;
    game->friction = 10;
    game->stages[1].maxX = set->stages[1].maxX;
    game->stages[1].maxY = set->stages[1].maxY;
    game->stages[1].startX = set->stages[1].startX;
    game->stages[1].startY = set->stages[1].startY;
    game->stages[1].bananaCount = set->stages[1].bananaCount;
    game->stages[1].bananas = set->stages[1].bananas;
    for (int y = 0; y <= game->stages[1].maxY; ++y)
        for (int x = 0; x <= game->stages[1].maxX; ++x) game->stages[1].cells.set(x, y, set->stages[1].cells.at(x, y));
    solver::Options one, two;
    one.threads = 1;
    two.threads = 2;
    const solver::StageResult a = solver::SolveStage(*game, 1, one), b = solver::SolveStage(*game, 1, two);
    ASSERT_EQ(a.result, solver::Result::Cleared);
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.states, b.states);
    // The path starts at the start cell's centre and has a point per tick.
    ASSERT_FALSE(a.path.empty());
    EXPECT_EQ(a.path.front().x, 1 * 32 + 2 + 14);
    EXPECT_EQ(a.path.size(), static_cast<std::size_t>(a.ticks) + 1);
    EXPECT_TRUE(a.fewest);
}

// On a large stage the search for the fewest ticks may run out of memory (or
// time); the route of any length found before it still proves the clear,
// not as the shortest.
TEST(SolverTest, WhereTheFewestTicksRunOutTheFirstRouteStands) {
    auto game = std::make_unique<GameStageSet>();
    auto rows = std::make_unique<StageRows>();
    StageFileError error;
    ASSERT_TRUE(ReadGameStageFile(PLIMO_SOURCE_DIR "/assets/stages/basic.stg", *game, *rows, error)) << error.text();
    ClearCells(*game);
    DecodeRows(*game, *rows);
    solver::Options small;
    small.memoryBytes = 16ull << 20;  // millions of states short of the fewest ticks on stage 11
    const solver::StageResult found = solver::SolveStage(*game, 11, small);
    ASSERT_EQ(found.result, solver::Result::Cleared) << found.error;
    EXPECT_FALSE(found.fewest);
    solver::Options any = small;
    any.anyRoute = true;
    const solver::StageResult first = solver::SolveStage(*game, 11, any);
    ASSERT_EQ(first.result, solver::Result::Cleared);
    EXPECT_FALSE(first.fewest);
    EXPECT_EQ(found.ticks, first.ticks);
    EXPECT_EQ(found.route.size(), first.route.size());
    EXPECT_GT(found.states, first.states);  // the states of both searches
}

// The search applies each tick's keys as changes found once per class of
// state; trying every key event on every state must reach the same states.
TEST(SolverTest, TheQuickExpansionReachesWhatEveryKeyEventReaches) {
    auto game = std::make_unique<GameStageSet>();
    auto rows = std::make_unique<StageRows>();
    StageFileError error;
    for (const char* name : {"basic.stg", "expert.stg", "plimo.myg"}) {
        ASSERT_TRUE(ReadGameStageFile(PLIMO_SOURCE_DIR "/assets/stages/" + std::string(name), *game, *rows, error))
            << error.text();
        ClearCells(*game);
        DecodeRows(*game, *rows);
        for (int stage = 1; stage <= game->count; ++stage) {
            const StageView view = MakeStageView(*game, stage);
            const PlayState start = solver::FreshStageStart(*game, stage);
            for (bool idle : {false, true})
                EXPECT_EQ(solver::CompareExpansions(view, start, idle, 20000), "")
                    << name << " stage " << stage << (idle ? " with" : " without") << " the idle timer";
        }
    }
}

TEST(SolverTest, BadArgumentsAndFilesExitWithThree) {
    TempFolder folder;
    const std::string file = WriteSet(folder, {kClearable[0].rows});
    for (const auto& args : std::vector<std::vector<std::string>>{
             {},
             {"--stage", "0", file},
             {"--stage", "2", file},
             {"--seconds", "x", file},
             {"--script"},
             {"--frobnicate", file},
             {folder.File("missing.stg")},
         }) {
        const ToolRun run = Solve(args);
        EXPECT_EQ(run.status, 3) << ::testing::PrintToString(args);
        EXPECT_NE(run.err, "");
        EXPECT_EQ(run.out, "");
    }
}

TEST(SolverTest, RunningOutOfTimeIsUnknown) {
    TempFolder folder;
    const std::string file = WriteSet(folder, {kClearable[3].rows});
    const ToolRun run = Solve({"--seconds", "0.000001", file});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out.find("{\"stage\":1,\"result\":\"unknown\",\"reason\":\"time\",\"states\":"), 0u) << run.out;
}

}  // namespace
}  // namespace plimo

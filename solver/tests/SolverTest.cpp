// Small hand-made stages with known answers, solved through plimo-stage
// solve; each cleared stage's script is played by the headless game, which
// must reach the set's ending without a miss.
#include "game/replay/Script.h"
#include "Expansion.h"
#include "Search.h"
#include "TicksLeft.h"
#include "Simulation.h"
#include "TestFiles.h"
#include "solver/Solver.h"
#include "stage/StageFile.h"
#include "stage/StageTool.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <unordered_map>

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

// Plays the script with the game's engine (the gravity and speed menus
// unlocked); returns its JSON Lines.
std::string Play(const std::string& stageFile, const std::string& scriptFile) {
    std::istringstream script(testing::ReadBytes(scriptFile));
    std::vector<replay::ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(replay::ParseScript(script, events, error)) << error;
    sim::SimOptions options;
    options.stageFile = stageFile;
    options.stageFolder = stageFile.substr(0, stageFile.rfind('/') + 1);
    options.ms = 3600000;  // long enough for a route of any length the tests find
    options.progress.gravitySet = true;
    options.progress.speedSet = true;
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

// A banana six cells above the floor: out of a jump's reach under gravity,
// taken by a jump that never comes down without it.
const Drawn kHigh = {"a banana out of a jump's reach",
                     {"11111111",
                      "1000B001",
                      "10000001",
                      "10000001",
                      "10000001",
                      "10000001",
                      "10000001",
                      "1S000001",
                      "11111111"}};

// The editor's stages as the game reads them once saved.
std::unique_ptr<GameStageSet> GameSetOfDrawn(const std::vector<Drawn>& stages, std::int16_t friction = 10) {
    auto edited = std::make_unique<EditorStageSet>();
    edited->friction = friction;
    for (const Drawn& d : stages) AddStage(*edited, d.rows);
    auto game = std::make_unique<GameStageSet>();
    std::string error;
    EXPECT_TRUE(solver::GameSetOf(*edited, 3, *game, error)) << error;
    return game;
}

std::unique_ptr<GameStageSet> ShippedSet(const char* name) {
    auto game = std::make_unique<GameStageSet>();
    auto rows = std::make_unique<StageRows>();
    StageFileError error;
    EXPECT_TRUE(ReadGameStageFile(PLIMO_SOURCE_DIR "/assets/stages/" + std::string(name), *game, *rows, error))
        << error.text();
    ClearCells(*game);
    DecodeRows(*game, *rows);
    return game;
}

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

// The gravity and the speed are the game's: a stage made for zero gravity is
// impossible under normal gravity and cleared without it, and the route found
// plays through the game at that gravity and speed, clearing at the tick its
// line names. A par file beside the set may name its gravity.
TEST(SolverTest, GravityAndSpeedAreTheGames) {
    TempFolder folder;
    const std::string file = WriteSet(folder, {kHigh.rows});
    EXPECT_EQ(Solve({"--seconds", "600", file}).status, 1);
    EXPECT_EQ(Solve({"--seconds", "600", "--gravity", "2", file}).status, 1);
    struct Case {
        std::vector<std::string> args;
        long long tickMs;
    };
    for (const Case& c : std::vector<Case>{{{"--gravity", "0"}, 50},
                                           {{"--gravity", "0", "--fewest"}, 50},
                                           {{"--gravity", "0", "--speed", "100", "--fewest"}, 100},
                                           {{"--gravity", "0", "--speed", "25"}, 25}}) {
        const std::string script = folder.File("route.script");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seconds", "600", "--script", script, file});
        const ToolRun run = Solve(args);
        ASSERT_EQ(run.status, 0) << ::testing::PrintToString(c.args) << run.out << run.err;
        const std::string played = Play(file, script);
        EXPECT_NE(played.find("\"text\":\"All Clear!\""), std::string::npos) << ::testing::PrintToString(c.args);
        const long long ticks = NumberAfter(run.out, "ticks"), clearMs = FirstClearMs(played);
        EXPECT_TRUE(clearMs == ticks * c.tickMs || clearMs == (ticks + 1) * c.tickMs)
            << ::testing::PrintToString(c.args) << run.out << "cleared at " << clearMs << " ms";
    }
    // The par file's gravity, unless --gravity says otherwise.
    testing::WriteBytes(folder.File("set.par"), "; made for zero gravity\nset 0123456789abcdef\ngravity 0\n");
    EXPECT_EQ(Solve({"--seconds", "600", file}).status, 0);
    EXPECT_EQ(Solve({"--seconds", "600", "--gravity", "2", file}).status, 1);
    testing::WriteBytes(folder.File("set.par"), "set 0123456789abcdef\ngravity 9\n");
    const ToolRun bad = Solve({"--seconds", "600", file});
    EXPECT_EQ(bad.status, 3);
    EXPECT_NE(bad.err.find("set.par:2:"), std::string::npos) << bad.err;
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

// The lower bound of the best-first search never exceeds the true fewest
// ticks left. Every state the breadth-first search visits (without the idle
// timer, as the searches first go) up to a few ticks past the first clear is
// reached, the fewest ticks from each to a clear are found backwards from
// the clears, and the bound is checked on each state whose clear comes
// within that depth (for those, no shorter way can lie beyond it).
TEST(SolverTest, TheBoundNeverExceedsTheTicksLeft) {
    struct Case {
        const GameStageSet* set;
        int stage;
        int gravity;
    };
    const auto small = GameSetOfDrawn(kClearable);
    const auto slippery = GameSetOfDrawn({kClearable[4], kClearable[0]}, 20);
    const std::vector<Case> cases = {{small.get(), 1, 2}, {small.get(), 1, 0}, {small.get(), 1, 1}, {small.get(), 1, 3},
                                     {small.get(), 4, 2}, {slippery.get(), 2, 0}, {slippery.get(), 1, 2}};
    constexpr int kPast = 2;  // ticks searched past the first clear
    for (const Case& c : cases) {
        const std::string what = "stage " + std::to_string(c.stage) + " at gravity " + std::to_string(c.gravity);
        const StageView view = MakeStageView(*c.set, c.stage);
        const PlayState start = solver::FreshStageStart(*c.set, c.stage, c.gravity);
        const solver::TicksLeftBound bound(view);
        auto x = std::make_unique<solver::Expansion>();
        auto closures = std::make_unique<solver::KeyClosures>();
        std::uint64_t startKey = 0;
        ASSERT_TRUE(solver::KeyOf(start, 0, solver::kHeldBits | solver::kIdleBits, nullptr, startKey)) << what;
        std::vector<std::uint64_t> keys{startKey};
        std::vector<int> depth{0};
        std::unordered_map<std::uint64_t, std::uint32_t> index{{startKey, 0}};
        std::vector<std::vector<std::uint32_t>> before{{}};  // the states each is reached from
        std::vector<int> left{-1};  // the fewest ticks to a clear; -1 none found
        int last = 1 << 20;  // the depth searched to
        for (std::size_t i = 0; i < keys.size() && depth[i] < last; ++i) {
            const PlayState s = solver::UnpackState(keys[i], start);
            const bool ok = solver::Expand(
                s, keys[i], -1, view, *x, *closures,
                [&](std::uint64_t next) {
                    const auto [at, added] = index.try_emplace(next, static_cast<std::uint32_t>(keys.size()));
                    if (added) {
                        keys.push_back(next);
                        depth.push_back(depth[i] + 1);
                        before.emplace_back();
                        left.push_back(-1);
                    }
                    before[at->second].push_back(static_cast<std::uint32_t>(i));
                },
                [&](solver::TickKeys, bool tickRan) {
                    const int ticks = tickRan ? 1 : 0;
                    if (left[i] < 0 || ticks < left[i]) left[i] = ticks;
                    last = std::min(last, depth[i] + ticks + kPast);
                });
            ASSERT_TRUE(ok) << what;
            ASSERT_LT(keys.size(), 4'000'000u) << what << ": too many states for this check";
        }
        // Backwards from the clears, a tick a step (a clear by the keys
        // alone, before its tick, first).
        std::deque<std::uint32_t> queue;
        for (int ticks : {0, 1})
            for (std::uint32_t i = 0; i < keys.size(); ++i)
                if (left[i] == ticks) queue.push_back(i);
        while (!queue.empty()) {
            const std::uint32_t i = queue.front();
            queue.pop_front();
            for (std::uint32_t from : before[i])
                if (left[from] < 0 || left[from] > left[i] + 1) {
                    left[from] = left[i] + 1;
                    queue.push_back(from);
                }
        }
        ASSERT_EQ(left[0] + kPast, last) << what;
        std::size_t checked = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (left[i] < 0 || depth[i] + left[i] > last) continue;
            ++checked;
            ASSERT_LE(bound.Of(keys[i]), left[i]) << what << ": state " << std::hex << keys[i] << std::dec;
        }
        EXPECT_GT(checked, 20u) << what;
    }
}

// The best-first search gives the fewest ticks of the breadth-first search,
// on the tests' stages and on the shipped stages the breadth-first search
// proves quickly, at other gravities and speeds too.
TEST(SolverTest, BestFirstFindsTheFewestTicksOfBreadthFirst) {
    struct Case {
        const GameStageSet* set;
        int stage;
        int gravity;
        int tickMs;
    };
    std::vector<Drawn> drawn = kClearable;
    drawn.push_back(kHigh);
    const auto small = GameSetOfDrawn(drawn);
    const auto basic = ShippedSet("basic.stg");
    std::vector<Case> cases;
    for (int n = 1; n <= small->count; ++n) cases.push_back({small.get(), n, n == small->count ? 0 : 2, 50});
    cases.push_back({small.get(), small->count, 0, 100});
    cases.push_back({small.get(), 4, 1, 25});
    for (int n : {1, 3, 4}) cases.push_back({basic.get(), n, 2, 50});
    for (const Case& c : cases) {
        solver::Options best, breadth;
        best.gravity = breadth.gravity = c.gravity;
        best.tickMs = breadth.tickMs = c.tickMs;
        best.seconds = breadth.seconds = 600;
        breadth.breadthFirst = true;
        const solver::StageResult a = solver::SolveStage(*c.set, c.stage, best);
        const solver::StageResult b = solver::SolveStage(*c.set, c.stage, breadth);
        const std::string what = (c.set == basic.get() ? "basic stage " : "test stage ") + std::to_string(c.stage) +
                                 " at gravity " + std::to_string(c.gravity) + ", " + std::to_string(c.tickMs) + " ms";
        ASSERT_EQ(b.result, solver::Result::Cleared) << what;
        ASSERT_TRUE(b.fewest) << what;
        ASSERT_EQ(a.result, solver::Result::Cleared) << what;
        EXPECT_TRUE(a.fewest) << what;
        EXPECT_EQ(a.ticks, b.ticks) << what;
        EXPECT_EQ(a.atLeast, 0) << what;
        // The route is one of exactly that many ticks.
        EXPECT_EQ(a.path.size(), static_cast<std::size_t>(a.ticks) + 1) << what;
    }
}

// On a large stage the search for the fewest ticks may run out of memory (or
// time); the route of any length found before it still proves the clear,
// not as the shortest, and the ticks proven needed on the way are told.
TEST(SolverTest, WhereTheFewestTicksRunOutTheFirstRouteStands) {
    const auto game = ShippedSet("basic.stg");
    solver::Options small;
    small.memoryBytes = 3ull << 20;  // far short of the fewest ticks on stage 11 (51)
    const solver::StageResult found = solver::SolveStage(*game, 11, small);
    ASSERT_EQ(found.result, solver::Result::Cleared) << found.error;
    EXPECT_FALSE(found.fewest);
    EXPECT_GT(found.atLeast, 0);
    EXPECT_LE(found.atLeast, 51);
    solver::Options any = small;
    any.anyRoute = true;
    const solver::StageResult first = solver::SolveStage(*game, 11, any);
    ASSERT_EQ(first.result, solver::Result::Cleared);
    EXPECT_FALSE(first.fewest);
    EXPECT_EQ(found.ticks, first.ticks);
    EXPECT_GT(found.ticks, 51);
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
             {"--gravity", "4", file},
             {"--gravity", "-1", file},
             {"--speed", "30", file},
             {"--speed"},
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

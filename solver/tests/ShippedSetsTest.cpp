// Every stage of the shipped sets is cleared by the solver: basic.stg and
// expert.stg at normal gravity, as a new game plays them, and the hidden set
// (plimo.myg) with the gravity menu at 無重力, which it is made for (its replay
// plays it so; at normal gravity its first stage cannot be cleared). Any
// route proves a stage clearable, so the search for any route is used; the
// route found has been replayed through the game's step. The time allowed is
// far above what a stage takes, so a busy machine does not fail it;
// solver_bench measures the time.
#include "solver/Solver.h"
#include "stage/StageFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace plimo {
namespace {

struct ShippedStage {
    const char* file;
    int stage;
    int gravity;
};

void PrintTo(const ShippedStage& s, std::ostream* out) { *out << s.file << " stage " << s.stage; }

class ShippedStageTest : public ::testing::TestWithParam<ShippedStage> {};

void ExpectCleared(const ShippedStage& param) {
    auto set = std::make_unique<GameStageSet>();
    auto rows = std::make_unique<StageRows>();
    StageFileError error;
    ASSERT_TRUE(ReadGameStageFile(PLIMO_SOURCE_DIR "/assets/stages/" + std::string(param.file), *set, *rows, error))
        << error.text();
    ClearCells(*set);
    DecodeRows(*set, *rows);
    ASSERT_LE(param.stage, set->count);
    solver::Options options;
    options.seconds = 3600;
    options.gravity = param.gravity;
    options.anyRoute = true;
    const solver::StageResult r = solver::SolveStage(*set, param.stage, options);
    EXPECT_EQ(r.result, solver::Result::Cleared) << r.states << " states, " << r.ms << " ms " << r.error;
    EXPECT_FALSE(r.route.empty());
}

TEST_P(ShippedStageTest, IsCleared) { ExpectCleared(GetParam()); }

std::vector<ShippedStage> Stages(const char* file, int count, int gravity) {
    std::vector<ShippedStage> stages;
    for (int n = 1; n <= count; ++n) stages.push_back({file, n, gravity});
    return stages;
}

INSTANTIATE_TEST_SUITE_P(Basic, ShippedStageTest, ::testing::ValuesIn(Stages("basic.stg", 12, 2)),
                         [](const auto& info) { return "stage" + std::to_string(info.param.stage); });
INSTANTIATE_TEST_SUITE_P(Expert, ShippedStageTest, ::testing::ValuesIn(Stages("expert.stg", 9, 2)),
                         [](const auto& info) { return "stage" + std::to_string(info.param.stage); });
INSTANTIATE_TEST_SUITE_P(ZeroG, ShippedStageTest, ::testing::ValuesIn(Stages("plimo.myg", 4, 0)),
                         [](const auto& info) { return "stage" + std::to_string(info.param.stage); });

}  // namespace
}  // namespace plimo

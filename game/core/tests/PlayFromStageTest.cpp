// A game that begins at one stage of a file, without the start-up.
#include "EngineFixture.h"

namespace plimo::test {
namespace {

class PlayFromStageTest : public EngineTest {
protected:
    // Writes `set` and plays it from stage `index` on a fresh engine.
    void PlayFrom(const TestSet& set, int index, Progress progress = {}) {
        engine = std::make_unique<Cleater>(ui, folder.Folder());
        engine->SetPlayArea(ui.clientWidth, ui.clientHeight);
        ui.engine = engine.get();
        path = folder.File("from.stg");
        WriteText(path, StageFileText(set));
        engine->PlayFromStage(progress, path, index);
    }

    std::string path;
};

// Stage 1 would cost a life at once; a start at stage 2 never plays it.
TestSet HazardFirst() {
    TestStage hazard = LongFloor();
    hazard.rows[6] = "002000000000000000000000000000";
    hazard.title = "A";
    TestStage second = LongFloor();
    second.title = "B";
    second.bananas = {{3, 6}};
    TestSet set({hazard, second, LongFloor()});
    set.lives = 4;
    set.backColour = 0x123456;
    return set;
}

TEST_F(PlayFromStageTest, BeginsAtTheStageWithFullLivesAndNothingBefore) {
    Progress unlocked;
    unlocked.total = 30;
    unlocked.stageSelect = true;
    PlayFrom(HazardFirst(), 2, unlocked);
    EXPECT_EQ(Body().StageIndex, 2);
    EXPECT_EQ(Body().Lives, 4);
    EXPECT_EQ(engine->GameMode(), ModePlaying);
    EXPECT_EQ(engine->GravityLevel(), 2);
    EXPECT_EQ(engine->StagePath(), path);
    EXPECT_EQ(ui.caption, "B(残り4)");
    EXPECT_EQ(ui.backColour, 0x123456);
    EXPECT_TRUE(ui.messages.empty());  // no greeting, no miss on stage 1
    EXPECT_EQ(engine->CurrentProgress().total, 30);

    // Walking onto the banana clears stage 2 through the game's own flow.
    engine->KeyDown(KeyRight);
    for (int i = 0; i < 60 && ui.messages.empty(); ++i) engine->CharacterTick();
    ASSERT_EQ(ui.MessageTexts(), std::vector<std::string>{"Clear!"});
    EXPECT_EQ(ui.messages[0].caption, "ステージクリア");
    EXPECT_EQ(Body().StageIndex, 3);
}

TEST_F(PlayFromStageTest, AStageOutsideTheSetOrAnUnreadableFileStartsNothing) {
    for (int index : {0, 4}) {
        ui = FakeUi{};
        PlayFrom(HazardFirst(), index);
        EXPECT_EQ(ui.caption, "") << index;
        EXPECT_TRUE(ui.messages.empty()) << index;
    }
    ui = FakeUi{};
    engine = std::make_unique<Cleater>(ui, folder.Folder());
    ui.engine = engine.get();
    engine->PlayFromStage({}, folder.File("missing.stg"), 1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("missing.stg"), std::string::npos);
    EXPECT_EQ(ui.caption, "");
}

}  // namespace
}  // namespace plimo::test

// Probes, wall snaps, ledges, the camera, the border rule and bananas.
#include "EngineFixture.h"

namespace plimo::test {
namespace {

using CollisionTest = EngineTest;

// Row 7 is the floor, so the body settles in row 6 with 32-pixel cells: Y = 6*32+2 = 194 and
// BottomY = 7*32+2 = 226. Its bottom edge therefore overlaps the floor block by two pixels.
TEST_F(CollisionTest, StandingOnABlockSitsTwoPixelsIntoIt) {
    Start({{LongFloor()}});
    Settle();
    EXPECT_EQ(Body().Y, Body().CellY * 32 + 2);
    EXPECT_EQ(Body().BottomY, (Body().CellY + 1) * 32 + 2);
    EXPECT_EQ(ui.mineY, Body().CellY * 32);  // picture drawn from the top of its cell
    engine->KeyDown(KeyDown);
    engine->KeyUp(KeyDown);  // a placement where it stands: the ground holds
    EXPECT_EQ(Body().Action, ActStanding);
}

// A block at column 6 stops the body with X = 5*32+4 = 164, where RightX meets the block's left
// edge at 192. drawnPast keeps the first X above 163, and the check below needs it to be beyond
// 164: a tick drew the body past that stop before the snap.
TEST_F(CollisionTest, RunningIntoAWallIsDrawnInsideThenSnappedBack) {
    TestStage s = LongFloor();
    s.rows[6] = "000000100000000000000000000000";  // a block at column 6 of the start row
    Start({{s}});
    Settle();
    engine->KeyDown(KeyRight);
    int drawnPast = 0;
    // Ticking ends after 30 ticks or once HSpeed turns negative. It breaks early when the body is
    // at the snapped position with zero speed.
    for (int i = 0; i < 30 && engine->HSpeed() >= 0; ++i) {
        engine->CharacterTick();
        if (Body().X > 5 * 32 + 3 && drawnPast == 0) drawnPast = Body().X;
        if (Body().X == 5 * 32 + 4 && engine->HSpeed() == 0) break;
    }
    EXPECT_GT(drawnPast, 5 * 32 + 4);  // one step carried it into the wall
    EXPECT_EQ(Body().X, 5 * 32 + 4);
    EXPECT_EQ(engine->HSpeed(), 0);
    EXPECT_EQ(Body().RightX, 6 * 32);

    // And to the left, against a block at column 1.
    s.rows[6] = "010000000000000000000000000000";
    // Running left from column 4, the body should stop at X = 2*32 = 64, the right edge of the
    // block in column 1. Open loads the second file into the same engine rather than creating a
    // new one.
    s.startX = 4;
    Open({{s}});
    Settle();
    engine->KeyDown(KeyLeft);
    for (int i = 0; i < 30 && !(Body().X == 2 * 32 && engine->HSpeed() == 0); ++i) engine->CharacterTick();
    EXPECT_EQ(Body().X, 2 * 32);
    EXPECT_EQ(engine->HSpeed(), 0);
}

// Row 7 keeps blocks only in columns 0 to 4. The two added rows put a second floor at row 9, so
// the fall ends on ground inside the stage.
TEST_F(CollisionTest, WalkingOffALedgeFallsWithTheRunningFrameFirst) {
    TestStage s = LongFloor();
    s.rows[7] = "111110000000000000000000000000";
    s.rows.push_back("000000000000000000000000000000");
    s.rows.push_back("111111111111111111111111111111");
    Start({{s}});
    Settle();
    engine->KeyDown(KeyRight);
    // Ticking stops as soon as the action leaves ActRunningRight, so the checks below see the
    // first falling tick.
    for (int i = 0; i < 30 && Body().Action == ActRunningRight; ++i) engine->CharacterTick();
    EXPECT_EQ(Body().Action, ActFalling);
    EXPECT_EQ(Body().CellX, 5);  // the first column without a block below
    // On that first falling tick the picture is still a running frame. Only the following tick
    // switches it to JumpingDownR.
    const Picture running = ui.picture;
    EXPECT_TRUE(running == Picture::RunningR0 || running == Picture::RunningR1 || running == Picture::RunningR2);
    engine->CharacterTick();
    EXPECT_EQ(ui.picture, Picture::JumpingDownR);
}

// SetUp resets Misc::PingPongDirection and the picture log is cleared after settling, so eight
// ticks of running give frames 0,1,2,1,0,1,2,1. The frames bounce between the ends instead of
// wrapping round.
TEST_F(CollisionTest, RunningFramesPingPongAcrossPlacements) {
    Start({{LongFloor()}});
    Settle();
    ui.pictures.clear();
    engine->KeyDown(KeyRight);
    Ticks(8);
    const std::vector<Picture> expected = {Picture::RunningR0, Picture::RunningR1, Picture::RunningR2,
                                           Picture::RunningR1, Picture::RunningR0, Picture::RunningR1,
                                           Picture::RunningR2, Picture::RunningR1};
    EXPECT_EQ(ui.pictures, expected);
}

// FakeUi's window is 320 by 240, so its middle is (160, 120). The stage is moved by 160 minus
// CentreX (a CentreX of 200 gives stageX -40), and the picture is drawn two pixels left of
// Body().X.
TEST_F(CollisionTest, CameraKeepsTheCentreInTheMiddleOfTheWindow) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeyRight);
    while (Body().CentreX < 200) engine->CharacterTick();
    EXPECT_EQ(ui.stageX, 160 - Body().CentreX);
    EXPECT_EQ(ui.stageY, 120 - Body().CentreY);
    EXPECT_EQ(ui.mineX, Body().X - 2);
}

// One row of the table below: a label for the failure text, the stage to open, and whether
// starting on it loses the only life.
struct BorderCase {
    const char* name;
    TestStage stage;
    bool lost;
};

// The character is started right on the cell to test.
TEST_F(CollisionTest, BorderRule) {
    // Each stage is an empty 6-by-6 grid, so maxX and maxY are both 5. The banana at (2, 2) keeps
    // a start on the tested cell from clearing the stage.
    auto stageWithStart = [](int x, int y) {
        TestStage s;
        s.rows = {"000000", "000000", "000000", "000000", "000000", "000000"};  // maxX 5, maxY 5
        s.startX = x;
        s.startY = y;
        s.bananas = {{2, 2}};
        return s;
    };
    // Starting on column 0, column maxX or row 0 costs the life at once. Rows maxY and maxY+1 are
    // harmless, and row maxY+2 is lost. With one life, a loss shows only "Game Over!".
    const BorderCase cases[] = {
        {"column 0", stageWithStart(0, 2), true},     {"column maxX", stageWithStart(5, 2), true},
        {"row 0", stageWithStart(2, 0), true},        {"inside", stageWithStart(3, 3), false},
        {"row maxY", stageWithStart(2, 5), false},    {"row maxY + 1", stageWithStart(2, 6), false},
        {"row maxY + 2", stageWithStart(2, 7), true},
    };
    // Start creates a new engine each time and Open clears the logs, so no case sees the previous
    // case's lives or messages.
    for (const auto& c : cases) {
        TestSet set{{c.stage}};
        set.lives = 1;
        Start(set);
        EXPECT_EQ(Body().Lives, c.lost ? 0 : 1) << c.name;
        EXPECT_EQ(ui.MessageTexts(), c.lost ? std::vector<std::string>{"Game Over!"} : std::vector<std::string>{})
            << c.name;
    }
}

// Three rows make maxY 2, and with no floor the body falls from row 1. The last row seen before
// the loss is 3, one past maxY, which matches the border rule.
TEST_F(CollisionTest, FallingOutOfTheBottomIsLostTwoRowsBelow) {
    TestStage s;
    s.rows = {"00000", "00000", "00000"};
    s.startX = 2;
    s.startY = 1;
    s.bananas = {{3, 1}};
    Start({{s}});
    int lastRow = 0;
    // The loop runs while the default 5 lives remain. lastRow is read before each tick, so it
    // holds the row the body was in before the losing tick.
    for (int i = 0; i < 100 && Body().Lives == 5; ++i) {
        lastRow = Body().CellY;
        engine->CharacterTick();
    }
    EXPECT_EQ(lastRow, 3);  // row maxY + 1 was harmless
    EXPECT_EQ(ui.messages.at(0).text, "Miss!");
}

// The hazard at column 5 of row 6 is reached by running right along the floor. The miss box is
// open while the mode is ModeMissed.
TEST_F(CollisionTest, AHazardIsReadOnTheCharactersCentreCell) {
    TestStage s = LongFloor();
    s.rows[6] = "000002000000000000000000000000";
    Start({{s}});
    Settle();
    engine->KeyDown(KeyRight);
    for (int i = 0; i < 30 && Body().Lives == 5; ++i) engine->CharacterTick();
    EXPECT_EQ(ui.messages.at(0).text, "Miss!");
    EXPECT_EQ(ui.messages.at(0).mode, ModeMissed);
}

// The hazard start cell (3, 2) holds banana 1, and taking it on the start placement spares that
// placement; food[0] false shows banana 1 hidden. The next tick places the body in the same hazard
// cell again and costs a life.
TEST_F(CollisionTest, ABananaTakenOnAHazardSparesThatPlacementOnly) {
    TestStage s;
    s.rows = {"0000000", "0000000", "0002000", "1111111"};
    s.startX = 3;
    s.startY = 2;
    s.bananas = {{3, 2}, {5, 1}};
    Start({{s}});
    EXPECT_EQ(engine->BananasLeft(), 1);  // the start placement took banana 1
    EXPECT_EQ(Body().Lives, 5);
    EXPECT_FALSE(ui.food[0]);
    EXPECT_EQ(engine->CurrentProgress().total, 1);
    engine->CharacterTick();  // the next placement in the hazard cell
    EXPECT_EQ(Body().Lives, 4);
}

// With the only banana on the hazard start cell, taking it clears the stage before the hazard
// costs anything. Lives stay 5 and StageIndex moves on to the second stage.
TEST_F(CollisionTest, TheLastBananaClearsTheStageEvenOnAHazard) {
    TestStage s;
    s.rows = {"0000000", "0000000", "0002000", "1111111"};
    s.startX = 3;
    s.startY = 2;
    s.bananas = {{3, 2}};
    TestSet set{{s, LongFloor()}};
    Start(set);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Clear!"});
    EXPECT_EQ(Body().StageIndex, 2);
    EXPECT_EQ(Body().Lives, 5);
}

// Cell (2, 6) holds banana 1 and banana 2, and one placement takes only one of them. The start
// takes banana 1 and the landing tick takes banana 2, leaving banana 3 and a total of 2.
TEST_F(CollisionTest, TwoBananasInOneCellAreTakenOnSuccessivePlacements) {
    TestStage s = LongFloor();
    s.bananas = {{2, 6}, {2, 6}, {20, 6}};
    Start({{s}});
    EXPECT_EQ(engine->BananasLeft(), 2);
    EXPECT_FALSE(engine->BananaPresent(1));
    EXPECT_TRUE(engine->BananaPresent(2));
    engine->CharacterTick();  // falling onto the floor: another placement in the same cell
    EXPECT_EQ(engine->BananasLeft(), 1);
    EXPECT_FALSE(engine->BananaPresent(2));
    EXPECT_EQ(engine->CurrentProgress().total, 2);
}

// The start banana is taken (BananasLeft drops to 1), yet a total starting at 5000 stays 5000: the
// count is capped there.
TEST_F(CollisionTest, BananaTotalStopsAt5000) {
    TestStage s = LongFloor();
    s.bananas = {{2, 6}, {20, 6}};
    Progress p;
    p.total = 5000;
    Start({{s}}, p);
    EXPECT_EQ(engine->BananasLeft(), 1);
    EXPECT_EQ(engine->CurrentProgress().total, 5000);
}

}  // namespace
}  // namespace plimo::test

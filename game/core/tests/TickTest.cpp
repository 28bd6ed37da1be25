// The character tick: jumps, falls, running, crawling, steering and slides.
#include "EngineFixture.h"

namespace plimo::test {
namespace {

class TickTest : public EngineTest {
protected:
    // Presses the jump key, holds it for `holdTicks` ticks, releases it, and
    // records the change of Y on each tick until the character stands again.
    std::vector<int> Jump(int holdTicks) {
        // With holdTicks 0 the key goes down and up before any tick, which is the tapped jump.
        engine->KeyDown(KeySpace);
        Ticks(holdTicks);
        engine->KeyUp(KeySpace);
        std::vector<int> steps;
        // The steps.empty() test forces at least one tick, because the character is still standing
        // when the charge ends; the 400 cap ends the loop for a jump that never lands.
        for (int i = 0; i < 400 && (steps.empty() || Body().Action != ActStanding); ++i) {
            const int before = Body().Y;
            engine->CharacterTick();
            // A negative step is a move upward, since Y shrinks going up.
            steps.push_back(Body().Y - before);
        }
        return steps;
    }

    // Running sum of the steps, whose lowest point is the peak. For example {-3, -2, 1, 4} gives y
    // -3, -5, -4, 0, so top is -5 and the rise is 5.
    static int Rise(const std::vector<int>& steps) {
        int y = 0, top = 0;
        for (int s : steps) top = std::min(top, y += s);
        return -top;
    }
};

TEST_F(TickTest, TappedJumpAtNormalGravityRisesThenFallsTwoPixelsATick) {
    Start({{TallRoom()}});
    Settle();
    const int ground = Body().Y;
    // The character settles with its Y two pixels below the top of the 32-pixel row 11, just as
    // the shaft test lands at 37 * 32 + 2 above a block on row 38.
    ASSERT_EQ(ground, 11 * 32 + 2);
    const std::vector<int> steps = Jump(0);
    // The rise slows by one pixel a tick from 14, and 14 + 13 + ... + 1 = 105 is the checked rise.
    // Then comes a 0, 1, -1, 0, 1 wobble at the top before the steady fall.
    const std::vector<int> expected = {-14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1,
                                       0,   1,   -1,  0,   1};
    ASSERT_GT(steps.size(), expected.size());
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 19), expected);
    // The last step is skipped because the landing tick may move less than 2 when it snaps onto
    // the floor.
    for (std::size_t i = 19; i + 1 < steps.size(); ++i) EXPECT_EQ(steps[i], 2) << "tick " << i;
    EXPECT_EQ(Rise(steps), 105);
    EXPECT_EQ(Body().Y, ground);  // the landing snaps back onto the floor
}

struct JumpCase {
    // gravity is the menu level and hold is the ticks the key stays down before release. rise is
    // the expected peak height; firstSteps is a prefix of the steps, and an empty one checks
    // nothing.
    int gravity, hold, rise;
    std::vector<int> firstSteps;
};

TEST_F(TickTest, JumpHeightByGravityAndChargeLength) {
    // At gravity 2, holds of 1 act as a tap (105), holds of 2 to 9 start at 11 (11 + ... + 1 =
    // 66), and holds of 10 to 24 start at 8 (36). From 25 on there is no jump at all. Gravity 1
    // repeats each speed twice for 210, and gravity 3 decelerates faster for 70.
    const JumpCase cases[] = {
        {2, 1, 105, {-14, -13}},  {2, 2, 66, {-11, -10}}, {2, 9, 66, {}},
        {2, 10, 36, {-8, -7}},    {2, 24, 36, {}},        {2, 25, 0, {0}},
        {2, 400, 0, {}},          {1, 0, 210, {-14, -14, -13, -13}},
        {3, 0, 70, {-14, -12, -11, -9}},
    };
    for (const auto& c : cases) {
        Start({{TallRoom()}});
        engine->MenuGravity(c.gravity);
        Settle();
        const std::vector<int> steps = Jump(c.hold);
        SCOPED_TRACE("gravity " + std::to_string(c.gravity) + ", held " + std::to_string(c.hold));
        EXPECT_EQ(Rise(steps), c.rise);
        for (std::size_t i = 0; i < c.firstSteps.size(); ++i) EXPECT_EQ(steps[i], c.firstSteps[i]);
        EXPECT_EQ(Body().Action, ActStanding);
        // Every case, even the one with no jump, ends standing on the same floor.
        EXPECT_EQ(Body().Y, 11 * 32 + 2);
    }
}

TEST_F(TickTest, ZeroGravityJumpFloatsUpUntilACeilingStopsIt) {
    TestStage room = TallRoom();
    // Row 2 becomes a solid ceiling above the start.
    room.rows[2] = "1111111";
    Start({{room}});
    Settle();
    // Gravity is set after Settle, so the character starts from the floor.
    engine->MenuGravity(0);
    const std::vector<int> steps = Jump(0);  // stops when it never stands again: 400 ticks
    // Without gravity the upward speed never shrinks.
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 4), (std::vector<int>{-14, -14, -14, -14}));
    EXPECT_EQ(Body().Action, ActFalling);
    // Hitting the ceiling zeroes the vertical speed but leaves the action as falling, so nothing
    // pulls the character back down.
    EXPECT_EQ(engine->VSpeed(), 0);
    EXPECT_EQ(Body().CellY, 3);  // just under the ceiling
    const int y = Body().Y;
    Ticks(5);
    EXPECT_EQ(Body().Y, y);
}

TEST_F(TickTest, DownHeldFallReachesFifteenPixelsATickAndStillLands) {
    TestStage shaft;
    shaft.rows.assign(40, "0000000");
    // The only solid cell is one block at row 38, under the start column 3.
    shaft.rows[38] = "0001000";
    shaft.startX = 3;
    shaft.startY = 1;
    shaft.bananas = {{5, 5}};
    Start({{shaft}});
    engine->KeyDown(KeyDown);
    std::vector<int> steps;
    // The loop runs while falling, so its last step is the landing.
    for (int i = 0; i < 200 && Body().Action == ActFalling; ++i) {
        const int before = Body().Y;
        engine->CharacterTick();
        steps.push_back(Body().Y - before);
    }
    ASSERT_GE(steps.size(), 16u);
    // By the fifteenth tick the fall has reached its cap of 15 pixels a tick.
    EXPECT_EQ(steps[14], 15);
    EXPECT_EQ(engine->GameMode(), ModePlaying);
    EXPECT_EQ(Body().Action, ActCrouching);  // landed with Down held
    EXPECT_EQ(Body().Y, 37 * 32 + 2);
}

TEST_F(TickTest, RunningAcceleratesByFrictionUpToTenPixelsATick) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeyRight);
    for (int i = 1; i <= 12; ++i) {
        const int before = Body().X;
        engine->CharacterTick();
        // The speed grows by 10 a tick and caps at 100, and X moves by a tenth of it. Tick 3 gives
        // 30 and 3 pixels, and ticks 10 to 12 give 100 and 10 pixels.
        const int speed = std::min(10 * i, 100);
        EXPECT_EQ(engine->HSpeed(), speed);
        EXPECT_EQ(Body().X - before, speed / 10);
    }
}

TEST_F(TickTest, FrictionZeroNeverGainsSpeed) {
    TestSet set{{LongFloor()}};
    set.friction = 0;
    Start(set);
    Settle();
    const int x = Body().X;
    engine->KeyDown(KeyRight);
    Ticks(10);
    EXPECT_EQ(engine->HSpeed(), 0);
    EXPECT_EQ(Body().X, x);
}

TEST_F(TickTest, CrawlingReachesTwoPixelsATick) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeyDown);
    engine->KeyDown(KeyRight);
    // Down then Right switches to crawling at once, before any tick.
    EXPECT_EQ(Body().Action, ActCrawlingRight);
    std::vector<int> speeds;
    for (int i = 0; i < 6; ++i) {
        engine->CharacterTick();
        speeds.push_back(engine->HSpeed());
    }
    // Crawling adds 5 a tick up to 20, which is 2 pixels a tick.
    EXPECT_EQ(speeds, (std::vector<int>{5, 10, 15, 20, 20, 20}));
    EXPECT_EQ(ui.picture, Picture::WalkingR);
}

TEST_F(TickTest, SteeringInTheAirStopsAtOneHundred) {
    TestStage field = TallRoom();
    // Each row is widened to 40 cells of its own first character.
    for (auto& row : field.rows) row = std::string(40, row[0]);
    field.bananas = {{30, 5}};
    Start({{field}});
    engine->MenuGravity(1);
    Settle();
    engine->KeyDown(KeySpace);
    engine->KeyUp(KeySpace);
    engine->KeyDown(KeyRight);  // in the air: only the held direction
    // At gravity 1 the rise repeats each of the 14 speeds twice, so 28 ticks cover it.
    Ticks(28);                  // the rise does not steer
    EXPECT_EQ(engine->HSpeed(), 0);
    Ticks(25);
    EXPECT_EQ(engine->HSpeed(), 100);
    EXPECT_EQ(ui.picture, Picture::JumpingDownR);
}

TEST_F(TickTest, ReverseControlsRunLeftKeyRightwardsAndEndTheSlideAtOnce) {
    Start({{LongFloor()}});
    Settle();
    engine->MenuReverse();
    engine->KeyDown(KeyLeft);
    std::vector<int> xs;
    for (int i = 0; i < 3; ++i) {
        engine->CharacterTick();
        xs.push_back(Body().X);
    }
    // With reversed controls Left gains 10, 20, 30, moving right by 1, 2 and 3 pixels from 66.
    EXPECT_EQ(xs, (std::vector<int>{67, 69, 72}));
    EXPECT_EQ(ui.picture, Picture::RunningL2);
    engine->KeyUp(KeyLeft);
    EXPECT_EQ(Body().Action, ActSlidingLeft);
    engine->CharacterTick();  // the slide ends in its first tick, moving by 30 + 10
    EXPECT_EQ(Body().Action, ActStanding);
    EXPECT_EQ(engine->HSpeed(), 40);
    EXPECT_EQ(Body().X, 76);
    // The next standing tick zeroes the speed without moving.
    engine->CharacterTick();
    EXPECT_EQ(engine->HSpeed(), 0);
    EXPECT_EQ(Body().X, 76);
}

TEST_F(TickTest, StandingWinksForSingleTicksAboutTwiceInAHundred) {
    Start({{LongFloor()}});
    Settle();
    int winks = 0;
    for (int i = 0; i < 5000; ++i) {
        engine->CharacterTick();
        if (ui.picture == Picture::Wink) {
            ++winks;
        } else {
            EXPECT_EQ(ui.picture, Picture::Standing);
        }
    }
    // About 2 in 100 of the 5000 ticks would be 100 winks, and the bounds allow for chance.
    EXPECT_GT(winks, 50);
    EXPECT_LT(winks, 150);
}

TEST_F(TickTest, SlideBrakesByFrictionAndTheNextStandingTickStops) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeyRight);
    Ticks(3);  // 10, 20, 30
    engine->KeyUp(KeyRight);
    std::vector<int> speeds;
    for (int i = 0; i < 4; ++i) {
        engine->CharacterTick();
        speeds.push_back(engine->HSpeed());
    }
    // The slide brakes by 10 a tick from 30 to 0, and the speed then stays 0.
    EXPECT_EQ(speeds, (std::vector<int>{20, 10, 0, 0}));
    EXPECT_EQ(Body().Action, ActStanding);
}

}  // namespace
}  // namespace plimo::test

// The key handlers and the idle timer.
#include "EngineFixture.h"

namespace plimo::test {
namespace {

// Test fixture that adds Land() to the shared engine fixture, for tests that jump and then check
// what the landing turns into.
class KeysTest : public EngineTest {
protected:
    // Ticks the character for as long as it is rising or falling, so the Action read next is the
    // one the landing chose. The cap of 300 ticks ends the loop even if the character never lands.
    void Land() {
        for (int i = 0; i < 300 && (Body().Action == ActRising || Body().Action == ActFalling); ++i)
            engine->CharacterTick();
    }
};

TEST_F(KeysTest, JumpKeyWhileRunningStopsForTheChargeAndCarriesTheSpeed) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeyRight);
    Ticks(5);
    // X after five ticks of running right, the base for the charge and the first flight tick.
    const int x = Body().X;
    engine->KeyDown(KeySpace);
    EXPECT_EQ(Body().Action, ActCharging);
    EXPECT_EQ(ui.picture, Picture::WalkingR);
    Ticks(3);
    EXPECT_EQ(Body().X, x);  // no motion while charging
    // The charge keeps the run's speed of 50 even though X does not change.
    EXPECT_EQ(engine->HSpeed(), 50);
    engine->KeyUp(KeySpace);
    EXPECT_EQ(ui.picture, Picture::JumpingUp);
    engine->CharacterTick();
    // The carried speed of 50 moves the body 5 pixels on the first flight tick, and the picture
    // turns to the right-leaning jump.
    EXPECT_EQ(Body().X, x + 5);
    EXPECT_EQ(ui.picture, Picture::JumpingUpR);
}

// Starting a charge resets the held direction, so only presses made after the jump key steer the
// flight and choose the action on landing.
TEST_F(KeysTest, OnlyDirectionPressesDuringTheChargeOrFlightSteer) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeyLeft);  // running left ...
    engine->KeyDown(KeySpace);  // ... then the charge: the old press does not count
    // Left was pressed before Space, so the charge has cleared it.
    EXPECT_EQ(engine->HeldDirection(), HeldNone);
    engine->KeyUp(KeySpace);
    Land();
    EXPECT_EQ(Body().Action, ActStanding);  // landed with no held direction

    engine->KeyDown(KeySpace);
    engine->KeyDown(KeyRight);  // a press during the charge
    // Right, pressed after Space, is kept through the flight.
    EXPECT_EQ(engine->HeldDirection(), HeldRight);
    engine->KeyUp(KeySpace);
    Land();
    EXPECT_EQ(Body().Action, ActRunningRight);  // landing goes straight into the run
}

TEST_F(KeysTest, LandingWithDownHeldCrawlsTheHeldWay) {
    TestStage s = LongFloor();
    s.startX = 10;
    Start({{s}});
    Settle();
    engine->KeyDown(KeySpace);
    engine->KeyUp(KeySpace);
    engine->KeyDown(KeyLeft);
    engine->KeyDown(KeyDown);
    // Down is recorded while the character is still in the air, before the landing reads it.
    EXPECT_TRUE(engine->DownHeld());
    Land();
    EXPECT_EQ(Body().Action, ActCrawlingLeft);
    // A landing crawl gets the crawl speed of -20 at once, to the left because left is held.
    EXPECT_EQ(engine->HSpeed(), -20);
}

TEST_F(KeysTest, CrouchCrawlAndStandUp) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeyDown);
    EXPECT_EQ(Body().Action, ActCrouching);
    EXPECT_EQ(ui.picture, Picture::Sitting);
    engine->KeyDown(KeyLeft);
    EXPECT_EQ(Body().Action, ActCrawlingLeft);
    Ticks(6);
    // Six ticks of crawling bring the speed to -20, the same value a landing crawl starts with.
    EXPECT_EQ(engine->HSpeed(), -20);
    engine->KeyUp(KeyLeft);
    EXPECT_EQ(Body().Action, ActCrouching);
    EXPECT_EQ(ui.picture, Picture::Sitting);
    engine->KeyUp(KeyDown);
    EXPECT_EQ(Body().Action, ActStanding);
    EXPECT_EQ(ui.picture, Picture::Standing);  // the placement where it is
}

TEST_F(KeysTest, ReleasingTheRunKeySlidesOnlyWhenMoving) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeyLeft);
    engine->KeyUp(KeyLeft);  // no tick yet: no speed
    // With no speed built up, releasing the run key just stands.
    EXPECT_EQ(Body().Action, ActStanding);
    engine->KeyDown(KeyRight);
    // One tick gives the run right some speed.
    engine->CharacterTick();
    engine->KeyUp(KeyLeft);  // the other key: nothing
    EXPECT_EQ(Body().Action, ActRunningRight);
    engine->KeyUp(KeyRight);
    // A moving run becomes a slide in the same direction when its own key is released.
    EXPECT_EQ(Body().Action, ActSlidingRight);
}

TEST_F(KeysTest, JumpKeyInTheAirOnlyBrakes) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeySpace);
    engine->KeyUp(KeySpace);
    // One tick takes the character off the ground, so the next Space press comes in the air.
    engine->CharacterTick();
    engine->KeyDown(KeySpace);
    EXPECT_TRUE(engine->JumpHeld());
    // The press in the air only sets JumpHeld; the character keeps rising and no new charge
    // starts.
    EXPECT_EQ(Body().Action, ActRising);
    engine->KeyDown(KeyDown);
    // Pressing Down clears the held jump, so JumpHeld and DownHeld are never set together here.
    EXPECT_FALSE(engine->JumpHeld());
    EXPECT_TRUE(engine->DownHeld());
    engine->KeyDown(KeyRight);
    engine->KeyUp(KeyLeft);  // either direction key clears the held direction
    EXPECT_EQ(engine->HeldDirection(), HeldNone);
}

// Enter only smiles when the progress has the smile option; without it, press and release leave
// the standing pose untouched.
TEST_F(KeysTest, EnterSmilesOnlyWithTheSmileOption) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeyEnter);
    engine->KeyUp(KeyEnter);
    EXPECT_EQ(Body().Action, ActStanding);
    EXPECT_EQ(ui.picture, Picture::Standing);

    Progress p;
    p.smile = true;
    Start({{LongFloor()}}, p);
    Settle();
    engine->KeyDown(KeyEnter);
    EXPECT_EQ(Body().Action, ActSmiling);
    EXPECT_EQ(ui.picture, Picture::Happy);
    Ticks(3);
    // Character ticks do not animate or move a smiling character.
    EXPECT_EQ(ui.picture, Picture::Happy);  // frozen
    engine->KeyUp(KeyEnter);
    EXPECT_EQ(Body().Action, ActStanding);
    EXPECT_EQ(ui.picture, Picture::Standing);
}

TEST_F(KeysTest, KeysAreIgnoredOutsidePlay) {
    Start({{LongFloor()}});
    Settle();
    engine->MenuPause();
    engine->KeyDown(KeyRight);
    engine->KeyDown(KeySpace);
    // Both presses made while paused are dropped, so the character is still standing.
    EXPECT_EQ(Body().Action, ActStanding);
    engine->MenuPause();
    // A second MenuPause toggles back to play.
    EXPECT_EQ(engine->GameMode(), ModePlaying);
}

TEST_F(KeysTest, IdleTimerPutsAStandingCharacterToSleep) {
    Start({{LongFloor()}});
    Settle();
    // Twenty-nine idle events are one short of sleep.
    for (int i = 1; i <= 29; ++i) engine->IdleTick();
    EXPECT_EQ(Body().Action, ActStanding);
    std::vector<Picture> sleep;
    for (int i = 30; i <= 33; ++i) {
        engine->IdleTick();
        // The 30th event starts sleep, and each idle event after it alternates the two sleeping
        // pictures.
        sleep.push_back(ui.picture);
    }
    EXPECT_EQ(Body().Action, ActAsleep);
    EXPECT_EQ(sleep, (std::vector<Picture>{Picture::Sleeping0, Picture::Sleeping1, Picture::Sleeping0,
                                           Picture::Sleeping1}));
    Ticks(3);
    EXPECT_EQ(ui.picture, Picture::Sleeping1);  // the tick leaves a sleeper alone

    // Woken between two idle events: the count is past 30, so no sleep again
    // until an idle event sees another Action.
    engine->KeyDown(KeyDown);
    engine->KeyUp(KeyDown);
    EXPECT_EQ(Body().Action, ActStanding);
    for (int i = 0; i < 40; ++i) engine->IdleTick();
    EXPECT_EQ(Body().Action, ActStanding);
    // 33 events before waking plus 40 after make 73. The count was never reset, because every idle
    // event saw a standing character, and it only passes 30, never lands on it again.
    EXPECT_EQ(engine->IdleTicks(), 73);
}

TEST_F(KeysTest, IdleTimerRestartsOnAnyOtherActionOrMode) {
    Start({{LongFloor()}});
    Settle();
    for (int i = 0; i < 10; ++i) engine->IdleTick();
    engine->KeyDown(KeyDown);
    engine->IdleTick();
    // Ten standing idle events were counted; the event that sees ActCrouching resets the count to
    // 0.
    EXPECT_EQ(engine->IdleTicks(), 0);
    engine->KeyUp(KeyDown);
    for (int i = 0; i < 5; ++i) engine->IdleTick();
    engine->MenuPause();
    engine->IdleTick();
    // An idle event in paused mode also resets the count.
    EXPECT_EQ(engine->IdleTicks(), 0);
}

TEST_F(KeysTest, ChargeAndIdleCountsStopAtTheSixteenBitLimit) {
    Start({{LongFloor()}});
    Settle();
    engine->KeyDown(KeySpace);
    Ticks(33000);
    // 32767 is the largest int16_t value, so 33000 charge ticks stop there instead of wrapping.
    EXPECT_EQ(engine->ChargeTicks(), 32767);
    EXPECT_EQ(engine->VSpeed(), 1);
    engine->KeyUp(KeySpace);
    Ticks(10);
    EXPECT_EQ(Body().Action, ActStanding);
    for (int i = 0; i < 33000; ++i) engine->IdleTick();
    // The idle count stops at the same limit. The character still fell asleep, because the count
    // passed 30 on the way up.
    EXPECT_EQ(engine->IdleTicks(), 32767);
    EXPECT_EQ(Body().Action, ActAsleep);
}

}  // namespace
}  // namespace plimo::test

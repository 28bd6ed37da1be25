// Pause and resume, the menu commands, and events while a modal window is open.
#include "EngineFixture.h"

namespace plimo::test {
namespace {

using MenusTest = EngineTest;

// One pause case: name labels the failure through SCOPED_TRACE, pose drives a fresh engine into
// the pose, picture is the expected paused picture, and actionAfter is the Action expected after
// the pause.
struct PauseCase {
    const char* name;
    std::function<void(Cleater&)> pose;
    Picture picture;
    std::int16_t actionAfter;
};

TEST_F(MenusTest, PauseShowsTheGreyPictureOfThePose) {
    // Crouching, charging, running and sleeping all pause into StandingG with ActStanding. Rising
    // and falling keep their Action and get a grey jump picture matching their direction. Smiling
    // keeps Happy. Falling is reached after 16 ticks of a standing jump.
    const PauseCase cases[] = {
        {"standing", [](Cleater&) {}, Picture::StandingG, ActStanding},
        {"crouching", [](Cleater& e) { e.KeyDown(KeyDown); }, Picture::StandingG, ActStanding},
        {"charging", [](Cleater& e) { e.KeyDown(KeySpace); }, Picture::StandingG, ActStanding},
        {"running", [](Cleater& e) { e.KeyDown(KeyLeft); e.CharacterTick(); }, Picture::StandingG, ActStanding},
        {"rising right",
         [](Cleater& e) { e.KeyDown(KeyRight); e.CharacterTick(); e.KeyDown(KeySpace); e.KeyUp(KeySpace); e.CharacterTick(); },
         Picture::JumpingUpRG, ActRising},
        {"rising left",
         [](Cleater& e) { e.KeyDown(KeyLeft); e.CharacterTick(); e.KeyDown(KeySpace); e.KeyUp(KeySpace); e.CharacterTick(); },
         Picture::JumpingUpLG, ActRising},
        {"rising", [](Cleater& e) { e.KeyDown(KeySpace); e.KeyUp(KeySpace); e.CharacterTick(); }, Picture::JumpingUpG, ActRising},
        {"falling",
         [](Cleater& e) { e.KeyDown(KeySpace); e.KeyUp(KeySpace); for (int i = 0; i < 16; ++i) e.CharacterTick(); },
         Picture::JumpingDownG, ActFalling},
        {"asleep", [](Cleater& e) { for (int i = 0; i < 30; ++i) e.IdleTick(); }, Picture::StandingG, ActStanding},
        {"smiling", [](Cleater& e) { e.KeyDown(KeyEnter); }, Picture::Happy, ActSmiling},
    };
    // The smile option lets the smiling case's Enter press take effect; the other poses do not use
    // it.
    Progress p;
    p.smile = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{LongFloor()}}, p);
        Settle();
        c.pose(*engine);
        // Clearing the music log first makes the check below see only the command the pause itself
        // sends.
        ui.music.clear();
        engine->MenuPause();
        EXPECT_EQ(engine->GameMode(), ModePaused);
        EXPECT_EQ(ui.picture, c.picture);
        EXPECT_EQ(Body().Action, c.actionAfter);
        EXPECT_EQ(ui.music, std::vector<std::string>{"stop"});
        Ticks(3);
        EXPECT_EQ(ui.picture, c.picture);  // nothing moves while paused
        engine->MenuPause();
        EXPECT_EQ(engine->GameMode(), ModePlaying);
        // Resuming sends "Playing" as its last music command.
        EXPECT_EQ(ui.music.back(), "Playing");
    }
}

TEST_F(MenusTest, APausedJumpGoesOnWhereItStopped) {
    Start({{TallRoom()}});
    Settle();
    engine->KeyDown(KeySpace);
    engine->KeyUp(KeySpace);
    Ticks(3);
    // Y and the vertical speed three ticks into the jump, compared after a pause that has ten
    // character ticks sent to it.
    const int y = Body().Y, vs = engine->VSpeed();
    engine->MenuPause();
    Ticks(10);
    engine->MenuPause();
    EXPECT_EQ(Body().Y, y);
    EXPECT_EQ(engine->VSpeed(), vs);
    engine->CharacterTick();
    // The first tick after resuming lifts the body by half the stored vertical speed; a speed of
    // 20, for example, would lift it by 10.
    EXPECT_EQ(Body().Y, y - vs / 2);
    EXPECT_EQ(ui.picture, Picture::JumpingUp);  // the next placement brings it back
}

TEST_F(MenusTest, AboutResumesMusicDialogLeavesPausedMinimizePausesOnlyInPlay) {
    Start({{LongFloor()}});
    Settle();
    engine->MenuPause();
    engine->MenuAbout();
    EXPECT_EQ(ui.abouts, 1);
    // MenuAbout shows the box once and leaves play running.
    EXPECT_EQ(engine->GameMode(), ModePlaying);  // the about box ends a pause too
    engine->MenuMusic();
    EXPECT_EQ(ui.musicDialogs, 1);
    // The music dialog pauses the game that About resumed, showing the grey standing picture.
    EXPECT_EQ(engine->GameMode(), ModePaused);
    EXPECT_EQ(ui.picture, Picture::StandingG);
    engine->Minimized();
    // Minimizing a paused game does not toggle it back to play.
    EXPECT_EQ(engine->GameMode(), ModePaused);
    engine->MenuStart();  // a new game ends the pause
    EXPECT_EQ(engine->GameMode(), ModePlaying);
    engine->Minimized();
    // Minimizing during play pauses the game.
    EXPECT_EQ(engine->GameMode(), ModePaused);
    engine->Death();  // not while paused
    // All five lives are still there, so the paused Death cost nothing.
    EXPECT_EQ(Body().Lives, 5);
}

TEST_F(MenusTest, StageItemStartsANewGameAtThatStageWithFullLives) {
    TestSet set;
    for (const char* title : {"One", "Two", "Three"}) {
        TestStage s = LongFloor();
        s.title = title;
        set.stages.push_back(s);
    }
    Progress p;
    p.stageSelect = true;
    Start(set, p);
    EXPECT_EQ(engine->StageMenuItemCount(), 3);
    // Asserting the size first stops the test before indexing a list that is too short.
    ASSERT_GE(ui.stageItems.size(), 3u);
    // The last stage menu item pairs the number 3 with the title "Three".
    EXPECT_EQ(ui.stageItems[ui.stageItems.size() - 1], (std::pair<int, std::string>{3, "Three"}));
    // A death first, so the five lives checked below come from the new game and not from an
    // untouched count.
    engine->Death();
    engine->MenuStageItem(3);
    EXPECT_EQ(Body().StageIndex, 3);
    EXPECT_EQ(Body().Lives, 5);
    // The caption is the stage title followed by the remaining lives.
    EXPECT_EQ(ui.caption, "Three(残り5)");
    engine->MenuStageItem(4);  // no such item
    EXPECT_EQ(Body().StageIndex, 3);
}

TEST_F(MenusTest, SpeedGravityAndReverseItems) {
    Start({{LongFloor()}});
    engine->MenuSpeed(25);
    EXPECT_EQ(engine->TickInterval(), 25);
    EXPECT_EQ(ui.tickInterval, 25);
    EXPECT_EQ(ui.markedSpeed, 25);
    // Values that are not menu items, 30 for speed and 4 for gravity, leave the current setting
    // and its mark unchanged.
    engine->MenuSpeed(30);  // no such item
    EXPECT_EQ(engine->TickInterval(), 25);
    engine->MenuGravity(3);
    EXPECT_EQ(engine->GravityLevel(), 3);
    EXPECT_EQ(ui.markedGravity, 3);
    engine->MenuGravity(4);
    EXPECT_EQ(engine->GravityLevel(), 3);
    // MenuReverse toggles the reverse setting on each call.
    engine->MenuReverse();
    EXPECT_TRUE(ui.reverse);
    engine->MenuReverse();
    EXPECT_FALSE(ui.reverse);
}

TEST_F(MenusTest, EventsWhileAModalWindowIsOpenAreIgnored) {
    TestSet set{{LongFloor(), LongFloor()}};
    set.stages[0].bananas = {{4, 6}};
    Start(set);
    Settle();
    engine->KeyDown(KeyRight);
    // Copied inside the message callback so the body during the message can be checked after the
    // loop.
    PlayerBody during{};
    // Runs while the Clear! message is open. Every event sent here must leave the body as it was.
    ui.onMessage = [&](const std::string&) {
        const PlayerBody before = engine->Body();
        engine->CharacterTick();
        engine->IdleTick();
        engine->KeyDown(KeySpace);
        engine->Death();
        during = engine->Body();
        EXPECT_EQ(during.X, before.X);
        EXPECT_EQ(during.Action, before.Action);
    };
    // Runs right onto the banana, stopping at the first message.
    for (int i = 0; i < 30 && ui.messages.empty(); ++i) engine->CharacterTick();
    ui.onMessage = nullptr;
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Clear!"});
    // The Death sent while the message was open took no life.
    EXPECT_EQ(during.Lives, 5);
    // Once the message returns, the clear flow goes on to stage 2.
    EXPECT_EQ(Body().StageIndex, 2);
}

TEST_F(MenusTest, ExitWhileAMessageIsOpenEndsTheFlowThatOpenedIt) {
    TestSet set{{LongFloor(), LongFloor()}};
    set.stages[0].bananas = {{4, 6}};
    Start(set);
    Settle();
    engine->KeyDown(KeyRight);
    // Exiting from inside the Clear! message.
    ui.onMessage = [&](const std::string&) { engine->GameExit(); };
    for (int i = 0; i < 30 && !engine->Ended(); ++i) engine->CharacterTick();
    ui.onMessage = nullptr;
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Clear!"});
    EXPECT_TRUE(ui.unloaded);
    // The single banana taken on stage 1 is saved in the total at exit.
    EXPECT_EQ(ui.saved.total, 1);
    EXPECT_EQ(ui.callsAfterUnload, 0);  // the next stage never started
    // The stage index stays at 1, because the flow that would open stage 2 ended with the exit.
    EXPECT_EQ(Body().StageIndex, 1);
}

TEST_F(MenusTest, ExitSavesAndEnds) {
    Progress p;
    p.total = 42;
    Start({{LongFloor()}}, p);
    // GameExit unloads the UI, saves the progress total of 42, and marks the engine ended.
    engine->GameExit();
    EXPECT_TRUE(ui.unloaded);
    EXPECT_EQ(ui.saved.total, 42);
    EXPECT_TRUE(engine->Ended());
    engine->MenuStart();
    // A menu command after the exit makes no UI call.
    EXPECT_EQ(ui.callsAfterUnload, 0);
}

}  // namespace
}  // namespace plimo::test

// Stage start, miss, game over and continue, clear, all clear and endings.
#include "EngineFixture.h"

namespace plimo::test {
namespace {

using Texts = std::vector<std::string>;

// Sets every unlock flag of Progress along with the given banana total.
Progress AllUnlocked(std::int16_t total = 0) {
    Progress p;
    p.total = total;
    p.smile = p.speedSet = p.stageSelect = p.gravitySet = p.zeroGStage = p.reverse = true;
    return p;
}

// One stage whose only banana lies on the start cell: cleared as it starts.
TestStage ClearedAtStart() {
    // The start cell (2, 6) holds the only banana, so the start placement clears the stage.
    TestStage s = LongFloor();
    s.bananas = {{2, 6}};
    return s;
}

// The start cell (2, 6) is a hazard, so each start of this stage costs a life at once.
TestStage HazardStart() {
    TestStage s = LongFloor();
    s.rows[6] = "002000000000000000000000000000";
    return s;
}

using GameFlowTest = EngineTest;

// Each Death costs a life and restarts the stage. The caption's count goes 5, 4, 3, each miss
// message records the caption after the decrement, and the music runs "Missing" and then "Playing"
// again.
TEST_F(GameFlowTest, AMissRestartsTheStageAndCountsDownTheCaption) {
    Start({{LongFloor()}});
    EXPECT_EQ(ui.caption, "T(残り5)");
    engine->Death();
    engine->Death();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].caption, "T(残り4)");
    EXPECT_EQ(ui.messages[1].caption, "T(残り3)");
    EXPECT_EQ(ui.messages[1].face, FaceDying);
    EXPECT_EQ(ui.messages[1].mode, ModeMissed);
    EXPECT_EQ(ui.caption, "T(残り3)");
    EXPECT_EQ(engine->GameMode(), ModePlaying);
    EXPECT_EQ(ui.music.back(), "Playing");
    EXPECT_EQ(ui.music[ui.music.size() - 2], "Missing");
    EXPECT_EQ(Body().X, 2 * 32 + 2);  // back on the start cell
}

struct GameOverCase {
    std::int16_t total;
    MessageAnswer answer;
    Texts messages;
    std::int16_t mode, lives, totalAfter;
};

// Three lives are lost by three deaths. A total of 10 offers a continue: accepting it leaves 3
// lives and a total of 0, while a timeout or a decline keeps the game over and the total of 10. A
// total of 9 gets no offer.
TEST_F(GameFlowTest, GameOverAndTheContinueOffer) {
    const GameOverCase cases[] = {
        {9, MessageAnswer::Accepted, {"Game Over!"}, ModeGameOver, 0, 9},
        {10, MessageAnswer::Accepted, {"Game Over!", "Continue?"}, ModePlaying, 3, 0},
        {10, MessageAnswer::TimedOut, {"Game Over!", "Continue?"}, ModeGameOver, 0, 10},
        {10, MessageAnswer::Declined, {"Game Over!", "Continue?"}, ModeGameOver, 0, 10},
    };
    for (const auto& c : cases) {
        TestSet set{{LongFloor()}};
        set.lives = 3;
        Progress p;
        p.total = c.total;
        Start(set, p);
        engine->Death();
        engine->Death();
        ui.ClearLogs();
        // The first answer accepts "Game Over!" and the second answers "Continue?". DrivenEngine
        // takes both from the queue once Death returns.
        ui.answers = {MessageAnswer::Accepted, c.answer};
        engine->Death();
        SCOPED_TRACE("total " + std::to_string(c.total));
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        EXPECT_EQ(ui.messages[0].mode, ModeGameOver);
        EXPECT_EQ(ui.messages[0].caption, "ゲームオーバー");
        if (c.messages.size() > 1) {
            EXPECT_EQ(ui.messages[1].face, FaceContinue);
        }
        EXPECT_EQ(engine->GameMode(), c.mode);
        EXPECT_EQ(Body().Lives, c.lives);
        EXPECT_EQ(engine->CurrentProgress().total, c.totalAfter);
        if (c.mode == ModeGameOver) {
            EXPECT_EQ(ui.music.back(), "Game Over");
            EXPECT_EQ(ui.caption, "ゲームオーバー");
            // After the game is over, a further Death adds no message.
            engine->Death();  // self-destruct does nothing after the game is over
            EXPECT_EQ(ui.messages.size(), c.messages.size());
        } else {
            EXPECT_EQ(ui.caption, "T(残り3)");
            EXPECT_EQ(ui.music.back(), "Playing");
        }
    }
}

// The first stage is cleared while opening, shown with FaceHappy in ModePlaying. Stage "Two" then
// starts with the caption count at 5 and the banana total at 1.
TEST_F(GameFlowTest, ClearingAStageStartsTheNextOne) {
    TestStage second = LongFloor();
    second.title = "Two";
    Start({{ClearedAtStart(), second}});
    EXPECT_EQ(ui.MessageTexts(), Texts{"Clear!"});
    EXPECT_EQ(ui.messages[0].caption, "ステージクリア");
    EXPECT_EQ(ui.messages[0].face, FaceHappy);
    EXPECT_EQ(ui.messages[0].mode, ModePlaying);
    EXPECT_EQ(Body().StageIndex, 2);
    EXPECT_EQ(engine->GameMode(), ModePlaying);
    EXPECT_EQ(ui.caption, "Two(残り5)");
    EXPECT_EQ(engine->CurrentProgress().total, 1);
}

struct EndingCase {
    std::string ending;
    Texts messages;
    std::int16_t mode;
    std::vector<std::string> music;
};

// The file's ending line picks what follows the last clear. "End" adds "All Clear!" and finishes,
// "1" starts the ending demo, "2" enters free mode, and "7" stays in ModePlaying. Every case shows
// the same caption and leaves the engine not ended.
TEST_F(GameFlowTest, EachEndingType) {
    const EndingCase cases[] = {
        {"End", {"Clear!", "All Clear!"}, ModeFinished, {"stop", "Clear", "Ending"}},
        {"1", {"Clear!"}, ModeEndingDemo, {"stop", "Clear", "Playing", "stop"}},
        {"2", {"Clear!"}, ModeFreeMode, {"stop", "Clear"}},
        {"7", {"Clear!"}, ModePlaying, {"stop", "Clear", "Playing"}},
    };
    for (const auto& c : cases) {
        TestSet set{{ClearedAtStart()}};
        set.ending = c.ending;
        Start(set, AllUnlocked());
        SCOPED_TRACE("ending " + c.ending);
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        EXPECT_EQ(engine->GameMode(), c.mode);
        // The open command pauses (stop); a start that ended play keeps the
        // ending's music.
        EXPECT_EQ(ui.music, c.music);
        EXPECT_EQ(ui.caption, "オールクリア");
        EXPECT_FALSE(engine->Ended());
    }
}

// In free mode, the Space key, pause and self-destruct leave the mode and the action unchanged.
// MenuStart keeps free mode, and the start banana stays because no cell test takes it.
TEST_F(GameFlowTest, FreeModeTakesNoKeysPauseOrSelfDestructAndNoCellTest) {
    TestSet set{{ClearedAtStart()}};
    set.ending = "2";
    Start(set, AllUnlocked());
    engine->KeyDown(KeySpace);
    engine->MenuPause();
    engine->Death();
    EXPECT_EQ(engine->GameMode(), ModeFreeMode);
    EXPECT_EQ(Body().Action, ActFalling);  // the clear left it mid-placement
    engine->MenuStart();  // a new game keeps free mode
    EXPECT_EQ(engine->GameMode(), ModeFreeMode);
    EXPECT_EQ(engine->BananasLeft(), 1);  // the start banana is not taken
    EXPECT_EQ(ui.MessageTexts(), Texts{"Clear!"});
}

// With no floor and gravity item 3, the body falls for 20000 ticks. BottomY stops at 32767, the
// largest signed 16-bit value, so Y = 32735 and CellY = (32735 + 15) / 32 = 1023.
TEST_F(GameFlowTest, AFreeModeFallStopsAtTheEdgeOfTheSixteenBitRange) {
    TestStage s = ClearedAtStart();
    s.rows.back() = std::string(30, '0');  // no floor
    TestSet set{{s}};
    set.ending = "2";
    Start(set, AllUnlocked());
    engine->MenuGravity(3);
    Ticks(20000);
    EXPECT_EQ(engine->GameMode(), ModeFreeMode);
    EXPECT_EQ(Body().Y, 32767 - 32);
    EXPECT_EQ(Body().BottomY, 32767);
    EXPECT_EQ(Body().CellY, (32767 - 32 + 15) / 32);
}

// The demo uses stage 0, 14 by 10 cells. The body lands by tick 49, turns to running at 50 but
// moves only from 51, slides at 60, and rises 8 pixels a tick with no horizontal speed from 90. It
// smiles at 100, and at 110 shows the silent demo's only message in ModeFinished with "Ending"
// music; DemoTicks then stays at 110.
TEST_F(GameFlowTest, EndingDemoScript) {
    TestSet set{{ClearedAtStart()}};
    set.ending = "1";
    Start(set, AllUnlocked());
    ASSERT_EQ(engine->GameMode(), ModeEndingDemo);
    EXPECT_EQ(Body().StageIndex, 0);
    EXPECT_EQ(ui.stageWidth, 14 * 32);
    EXPECT_EQ(ui.stageHeight, 10 * 32);
    ui.ClearLogs();
    Ticks(49);
    EXPECT_EQ(Body().Action, ActStanding);
    EXPECT_EQ(Body().Y, 5 * 32 + 2);  // dropped onto the floor
    const int x = Body().X;
    engine->CharacterTick();  // 50: run right from the next tick on
    EXPECT_EQ(Body().Action, ActRunningRight);
    EXPECT_EQ(Body().X, x);
    engine->CharacterTick();
    EXPECT_GT(Body().X, x);
    Ticks(9);  // 60
    EXPECT_EQ(Body().Action, ActSlidingRight);
    Ticks(30);  // 90
    EXPECT_EQ(Body().Action, ActRising);
    EXPECT_EQ(engine->HSpeed(), 0);
    const int y = Body().Y;
    engine->CharacterTick();
    EXPECT_EQ(Body().Y, y - 8);
    Ticks(9);  // 100
    EXPECT_EQ(Body().Action, ActSmiling);
    EXPECT_EQ(ui.picture, Picture::Happy);
    EXPECT_TRUE(ui.messages.empty());
    Ticks(9);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.music.empty());  // silent
    engine->CharacterTick();  // 110
    ASSERT_EQ(ui.MessageTexts(), Texts{"All Cear!"});
    EXPECT_EQ(ui.messages[0].mode, ModeFinished);
    EXPECT_EQ(ui.music, std::vector<std::string>{"Ending"});
    Ticks(5);
    EXPECT_EQ(engine->DemoTicks(), 110);
    EXPECT_EQ(engine->GameMode(), ModeFinished);
}

// The banana at (4, 6) is reached while running, so the clear and the demo setup happen inside
// CharacterTick. That same tick already counts, leaving DemoTicks at 1.
TEST_F(GameFlowTest, ADemoSetUpInsideATickCountsOneInThatTick) {
    TestStage s = LongFloor();
    s.bananas = {{4, 6}};
    TestSet set{{s}};
    set.ending = "1";
    Start(set, AllUnlocked());
    Settle();
    engine->KeyDown(KeyRight);
    for (int i = 0; i < 30 && engine->GameMode() == ModePlaying; ++i) engine->CharacterTick();
    EXPECT_EQ(engine->GameMode(), ModeEndingDemo);
    EXPECT_EQ(engine->DemoTicks(), 1);
}

// MenuStart during the demo sets StageIndex to 1 but keeps ModeEndingDemo. The demo's script still
// reaches its final message within the next 90 ticks.
TEST_F(GameFlowTest, ANewGameDuringTheDemoDrawsStageOneAndTheDemoRunsOn) {
    TestSet set{{ClearedAtStart()}};
    set.ending = "1";
    Start(set, AllUnlocked());
    Ticks(20);
    engine->MenuStart();
    EXPECT_EQ(Body().StageIndex, 1);
    EXPECT_EQ(engine->GameMode(), ModeEndingDemo);
    ui.ClearLogs();
    Ticks(90);
    EXPECT_EQ(ui.MessageTexts(), Texts{"All Cear!"});
    EXPECT_EQ(engine->GameMode(), ModeFinished);
}

// A stage start that ends in a game over stays in the game over.
TEST_F(GameFlowTest, AStartThatEndsInGameOverStaysThere) {
    // With one life, clearing the first stage starts HazardStart, which takes the last life during
    // that start.
    TestSet set{{ClearedAtStart(), HazardStart()}};
    set.lives = 1;
    Start(set);
    EXPECT_EQ(ui.MessageTexts(), (Texts{"Clear!", "Game Over!"}));
    EXPECT_EQ(engine->GameMode(), ModeGameOver);
    EXPECT_EQ(ui.caption, "ゲームオーバー");
    EXPECT_EQ(ui.music.back(), "Game Over");
    Ticks(5);
    EXPECT_EQ(ui.messages.size(), 2u);  // no second game over at the next tick
}

// The clear raises the total to 20, and with no queued answers every message is accepted. Each
// continue takes 10 and restarts the hazard stage, which loses again, so two offers are made and
// the total ends at 0. A deepestMessage of 1 shows each box closed before the restart opened the
// next.
TEST_F(GameFlowTest, EachContinueWindowClosesBeforeItsRestart) {
    TestSet set{{ClearedAtStart(), HazardStart()}};
    set.lives = 1;
    Progress p;
    p.total = 19;
    Start(set, p);
    EXPECT_EQ(ui.MessageTexts(),
              (Texts{"Clear!", "Game Over!", "Continue?", "Game Over!", "Continue?", "Game Over!"}));
    EXPECT_EQ(ui.deepestMessage, 1);
    EXPECT_EQ(engine->CurrentProgress().total, 0);
    EXPECT_EQ(engine->GameMode(), ModeGameOver);
    EXPECT_EQ(ui.music.back(), "Game Over");
}

// With two lives and a total of 10, two misses at the hazard start end the game. After the
// accepted continue, the restarted stage shows its own "Miss!" before the next game over, and a
// total of 0 then gets no offer.
TEST_F(GameFlowTest, AMissRaisedByAContinueShowsItsOwnMessage) {
    TestSet set{{HazardStart()}};
    set.lives = 2;
    Progress p;
    p.total = 10;
    Start(set, p);
    EXPECT_EQ(ui.MessageTexts(), (Texts{"Miss!", "Game Over!", "Continue?", "Miss!", "Game Over!"}));
    EXPECT_EQ(ui.deepestMessage, 1);
    EXPECT_EQ(engine->GameMode(), ModeGameOver);
}

// A missing file and a file cut short after its header lines each add one error naming the file,
// and the set, path, caption and mode stay as they were. MenuStart reads the kept path again; once
// that file is deleted, the read adds a third error and the old set stays.
TEST_F(GameFlowTest, AnUnreadableStageFileIsReportedAndTheSetInUseStays) {
    TestStage s = LongFloor();
    s.title = "Kept";
    Start({{s}});
    const std::string kept = engine->StagePath();
    const std::string missing = folder.File("missing.stg");
    engine->OpenStageFile(missing);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find(missing), std::string::npos);
    EXPECT_EQ(engine->StagePath(), kept);
    EXPECT_EQ(engine->Stages().stages[1].title, "Kept");
    EXPECT_EQ(ui.caption, "Kept(残り5)");
    EXPECT_EQ(engine->GameMode(), ModePlaying);

    const std::string broken = folder.File("broken.stg");
    WriteText(broken, " 10 \r\n\r\n1,5\r\n");
    engine->OpenStageFile(broken);
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_NE(ui.errors[1].find("broken.stg:"), std::string::npos);
    EXPECT_EQ(engine->StagePath(), kept);

    // The start command reads the file again; it is gone now.
    std::filesystem::remove(kept);
    engine->MenuStart();
    EXPECT_EQ(ui.errors.size(), 3u);
    EXPECT_EQ(engine->StagePath(), kept);
    EXPECT_EQ(ui.caption, "Kept(残り5)");
}

// The bitmap named in the file is loaded from the same folder. Opening with no choice loads the
// sample set with an empty path, keeping the background colour and loading no second bitmap.
TEST_F(GameFlowTest, TheSampleSetKeepsTheFilesBitmapAndColour) {
    WriteText(folder.File("tiles.bmp"), "BM");
    TestSet set{{LongFloor()}};
    set.bitmap = "tiles.bmp";
    set.backColour = 0x336699;
    Start(set);
    EXPECT_EQ(ui.bitmaps, std::vector<std::string>{folder.File("tiles.bmp")});
    EXPECT_EQ(ui.backColour, 0x336699);
    ui.choice.reset();
    engine->MenuOpen();  // the dialog ends with no choice: the sample set
    EXPECT_EQ(engine->StagePath(), "");
    EXPECT_EQ(ui.caption, "サンプルステージ(残り5)");
    EXPECT_EQ(ui.backColour, 0x336699);
    EXPECT_EQ(ui.bitmaps.size(), 1u);
    EXPECT_EQ(ui.choiceFolder, folder.Folder());
}

// With music on, a slot plays its file only if that file exists. "Missing" points at an absent
// file, so it is logged by slot name alone; the "stop" first comes from the open command.
TEST_F(GameFlowTest, MusicPlaysTheSlotFileOnlyWhenOnAndPresent) {
    const std::string song = folder.File("play.mid");
    WriteText(song, "MThd");
    Progress p;
    p.music = true;
    p.musicFile(MusicSlot::Playing) = song;
    p.musicFile(MusicSlot::Missing) = folder.File("absent.mid");
    Start({{LongFloor()}}, p);
    EXPECT_EQ(ui.music.back(), "Playing=" + song);
    engine->Death();
    EXPECT_EQ(ui.music, (std::vector<std::string>{"stop", "Playing=" + song, "Missing", "Playing=" + song}));
}

}  // namespace
}  // namespace plimo::test

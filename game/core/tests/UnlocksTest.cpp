// The unlocks tested at an all clear, the end of the program, the diagnostic line.
#include "EngineFixture.h"

namespace plimo::test {
namespace {

struct UnlockCase {
    const char* name;
    // Counts how many leading entries of kFlags are set.
    int flagsBefore;  // unlocks 1 to n already true
    std::int16_t total;  // before the last banana
    bool loseALife;
    const char* message;  // nullptr: nothing earned
    const char* caption;
};

// Member pointers to the unlock flags in unlock order, so kFlags[i] is unlock i + 1.
bool Progress::*const kFlags[] = {&Progress::smile,      &Progress::speedSet,  &Progress::stageSelect,
                                  &Progress::gravitySet, &Progress::zeroGStage, &Progress::reverse};

class UnlocksTest : public EngineTest {
protected:
    // Plays a one-stage file to its all clear: the banana lies two cells to
    // the right of the start.
    void PlayToAllClear(Progress p, bool loseALife) {
        TestStage s = LongFloor();
        // The banana lies two cells right of the start, reached by running.
        s.bananas = {{4, 6}};
        Start({{s}}, p);
        // The death comes before Settle, so the run ends with a life lost.
        if (loseALife) engine->Death();
        Settle();
        // Clearing the logs leaves MessageTexts holding only the run's messages.
        ui.ClearLogs();
        engine->KeyDown(KeyRight);
        // The loop stops at the all clear, when the program ends or the mode leaves playing, with
        // 30 ticks as a bound.
        for (int i = 0; i < 30 && !engine->Ended() && engine->GameMode() == ModePlaying; ++i)
            engine->CharacterTick();
    }
};

TEST_F(UnlocksTest, ConditionsAndOrder) {
    // The last banana adds one to total, so 499 reaches the 500 of unlock 3 and 4999 reaches the
    // 5000 of Perfect!. Each case can earn only the next flag in order. Unlock 1 ignores lives and
    // totals, while unlocks 2 and 6 need full lives.
    const UnlockCase cases[] = {
        {"first all clear", 0, 0, false, "Secret 1", "秘密機能 1"},
        {"first all clear, 4999 bananas", 0, 4999, true, "Secret 1", "秘密機能 1"},
        {"speed: full lives", 1, 0, false, "Secret 2", "秘密機能 2"},
        {"speed: a life lost", 1, 0, true, nullptr, nullptr},
        {"select: 500", 2, 499, true, "Secret 3", "秘密機能 3"},
        {"select: 499", 2, 498, true, nullptr, nullptr},
        {"gravity: 1000", 3, 999, true, "Secret 4", "秘密機能 4"},
        {"zero g: 3000", 4, 2999, true, "Secret 5", "秘密機能 5"},
        {"zero g: 2999", 4, 2998, true, nullptr, nullptr},
        {"reverse: 5000, full lives", 5, 4999, false, "Perfect!", "パーフェクト！"},
        {"reverse: 5000, a life lost", 5, 4999, true, nullptr, nullptr},
        {"reverse: 4999", 5, 4998, false, nullptr, nullptr},
        {"everything earned", 6, 4999, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Progress p;
        p.total = c.total;
        for (int i = 0; i < c.flagsBefore; ++i) p.*kFlags[i] = true;
        // The same FakeUi serves every case, so its counters are reset by hand.
        ui.unloaded = false;
        ui.beeps = 0;
        ui.renames = 0;
        PlayToAllClear(p, c.loseALife);
        if (!c.message) {
            // With nothing earned the game finishes but the program keeps running.
            EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Clear!", "All Clear!"}));
            EXPECT_FALSE(engine->Ended());
            EXPECT_EQ(engine->GameMode(), ModeFinished);
            continue;
        }
        EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Clear!", "All Clear!", c.message}));
        EXPECT_EQ(ui.messages.back().caption, c.caption);
        EXPECT_EQ(ui.messages.back().face, FaceHappy);
        EXPECT_EQ(ui.beeps, 1);
        EXPECT_TRUE(ui.unloaded);
        EXPECT_TRUE(engine->Ended());
        EXPECT_EQ(ui.callsAfterUnload, 0);
        const int earned = c.flagsBefore;  // the next flag in order
        // Flags up to and including index earned are saved as true, and earned is the one just
        // won.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(ui.saved.*kFlags[i], i <= earned) << "flag " << i + 1;
        // Only unlock 5 renames a file, once.
        EXPECT_EQ(ui.renames, earned == 4 ? 1 : 0);
    }
}

TEST_F(UnlocksTest, NothingRunsAfterTheProgramHasEnded) {
    // Unlock 1 on a fresh record ends the program.
    PlayToAllClear(Progress{}, false);
    ASSERT_TRUE(engine->Ended());
    const std::size_t messages = ui.messages.size();
    // Every entry point is called after the end, and none may reach the UI or add a message.
    engine->CharacterTick();
    engine->IdleTick();
    engine->KeyDown(KeyLeft);
    engine->MenuStart();
    engine->Death();
    engine->GameExit();
    EXPECT_EQ(ui.callsAfterUnload, 0);
    EXPECT_EQ(ui.messages.size(), messages);
}

// A test-play or a replay being watched: an all clear that would earn unlock
// 5 earns nothing, renames nothing and does not end the program; exiting
// then ends it without a save.
TEST_F(UnlocksTest, SwitchedOffNothingIsEarnedOrSaved) {
    ui.progressSaved = false;
    ui.unlocksCount = false;
    Progress p;
    // Four flags set and 2999 + 1 reaching 3000 would earn unlock 5 here.
    p.total = 2999;
    for (int i = 0; i < 4; ++i) p.*kFlags[i] = true;
    PlayToAllClear(p, false);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Clear!", "All Clear!"}));
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(ui.renames, 0);
    EXPECT_FALSE(engine->Ended());
    EXPECT_FALSE(engine->CurrentProgress().zeroGStage);
    // The banana is still counted even though the flag stays off.
    EXPECT_EQ(engine->CurrentProgress().total, 3000);
    engine->GameExit();
    EXPECT_TRUE(ui.unloaded);
    EXPECT_EQ(ui.saves, 0);

    // Each switch on its own.
    ui = FakeUi{};
    // With only saving off, unlock 1 is still earned and ends the program, but nothing is written.
    ui.progressSaved = false;
    PlayToAllClear(Progress{}, false);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Clear!", "All Clear!", "Secret 1"}));
    EXPECT_TRUE(ui.unloaded);
    EXPECT_EQ(ui.saves, 0);
    ui = FakeUi{};
    // With only unlocks off the game goes on, and exiting saves once without the smile flag.
    ui.unlocksCount = false;
    PlayToAllClear(Progress{}, false);
    EXPECT_FALSE(engine->Ended());
    engine->GameExit();
    EXPECT_EQ(ui.saves, 1);
    EXPECT_FALSE(ui.saved.smile);
}

TEST_F(UnlocksTest, DiagnosticLine) {
    // A fresh engine is built and started directly, hooked to the fake UI.
    engine = std::make_unique<Cleater>(ui, folder.Folder());
    ui.engine = engine.get();
    engine->StartUp(Progress{});
    engine->CharacterDoubleClicked();
    // The fields run without separators: total, smile, speedSet, the speed interval, stageSelect,
    // gravitySet, the gravity level, zeroGStage, reverse. The defaults show interval 50 and level
    // 2.
    EXPECT_EQ(ui.diagnostics, std::vector<std::string>{"0FalseFalse50FalseFalse2FalseFalse"});

    Progress p;
    p.total = 321;
    p.speedSet = p.gravitySet = p.reverse = true;
    engine = std::make_unique<Cleater>(ui, folder.Folder());
    ui.engine = engine.get();
    engine->StartUp(p);
    engine->MenuSpeed(25);
    engine->MenuGravity(0);
    // Pausing shows the line still comes out outside play.
    engine->MenuPause();
    engine->CharacterDoubleClicked();  // in any mode
    EXPECT_EQ(ui.diagnostics.back(), "321FalseTrue25FalseTrue0FalseTrue");
}

}  // namespace
}  // namespace plimo::test

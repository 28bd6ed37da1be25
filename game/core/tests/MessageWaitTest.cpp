// Messages answered after the event that showed them: the course of the game
// stops at the message and goes on at the answer exactly as when the answer
// comes as soon as the event returns; meanwhile the engine and the
// session's clock stand still.
#include "EngineFixture.h"
#include "game/core/Session.h"

namespace plimo::test {
namespace {

// A stage whose only banana lies on the start cell: cleared as it starts.
TestStage ClearedAtStart() {
    TestStage s = LongFloor();
    s.bananas = {{2, 6}};
    return s;
}

struct Scenario {
    const char* name;
    TestSet set;
    Progress progress;
    int deaths;
    std::vector<MessageAnswer> answers;
};

std::vector<Scenario> Scenarios() {
    Progress ten;
    ten.total = 10;
    TestSet threeLives{{LongFloor()}};
    threeLives.lives = 3;
    return {
        {"miss", {{LongFloor()}}, {}, 1, {}},
        {"game over, continue accepted", threeLives, ten, 3, {}},
        {"game over, continue declined", threeLives, ten, 3,
         {MessageAnswer::Accepted, MessageAnswer::Accepted, MessageAnswer::Accepted, MessageAnswer::Declined}},
        // Clear!, Clear!, All Clear! and the first unlock, which ends the program.
        {"clears to the unlock", {{ClearedAtStart(), ClearedAtStart()}}, {}, 0, {}},
    };
}

class MessageWaitTest : public EngineTest {
protected:
    // Runs the scenario; every message is answered once the event that
    // showed it has returned: at once, or, with `later`, after the engine
    // has been offered events while it waits.
    void Play(const Scenario& c, bool later) {
        ui = FakeUi{};
        ui.answerLater = later;
        ui.answers.assign(c.answers.begin(), c.answers.end());
        engine = std::make_unique<Cleater>(ui, folder.Folder());
        engine->SetPlayArea(ui.clientWidth, ui.clientHeight);
        ui.engine = engine.get();
        engine->StartUp(c.progress);
        AnswerWaiting();
        Open(c.set);
        AnswerWaiting();
        for (int i = 0; i < c.deaths; ++i) {
            engine->Death();
            AnswerWaiting();
        }
    }

    void AnswerWaiting() {
        while (engine->MessagePending()) {
            const PlayState before = engine->State();
            // Nothing reaches the play state while the message waits.
            engine->KeyDown(KeyRight);
            engine->CharacterTick();
            engine->IdleTick();
            engine->MenuStart();
            EXPECT_TRUE(engine->ModalOpen());
            EXPECT_TRUE(engine->State() == before);
            engine->Answer(ui.NextAnswer());
        }
    }
};

TEST_F(MessageWaitTest, AnsweredLaterTheCourseGoesOnAsWhenAnsweredAtOnce) {
    for (const Scenario& c : Scenarios()) {
        SCOPED_TRACE(c.name);
        Play(c, false);
        const FakeUi atOnce = ui;
        const PlayState stateAtOnce = engine->State();
        const bool endedAtOnce = engine->Ended();
        Play(c, true);
        EXPECT_TRUE(engine->State() == stateAtOnce);
        EXPECT_EQ(engine->Ended(), endedAtOnce);
        EXPECT_EQ(ui.MessageTexts(), atOnce.MessageTexts());
        EXPECT_EQ(ui.music, atOnce.music);
        EXPECT_EQ(ui.pictures, atOnce.pictures);
        EXPECT_EQ(ui.caption, atOnce.caption);
        EXPECT_EQ(ui.saves, atOnce.saves);
        EXPECT_EQ(ui.callsAfterUnload, 0);
        EXPECT_FALSE(engine->MessagePending());
    }
    EXPECT_TRUE(engine->Ended());  // the last scenario ends at its unlock
}

TEST_F(MessageWaitTest, TheEndOfTheProgramDropsTheWaitingCourse) {
    ui.answerLater = true;
    Start({{LongFloor()}});
    ASSERT_TRUE(engine->MessagePending());  // the greeting
    EXPECT_EQ(engine->MessageText(), "ぷりも");
    engine->Answer(MessageAnswer::Accepted);
    engine->Death();
    ASSERT_TRUE(engine->MessagePending());
    EXPECT_EQ(engine->MessageText(), "Miss!");
    EXPECT_EQ(engine->MessageFaceShown(), FaceDying);
    engine->GameExit();
    EXPECT_TRUE(engine->Ended());
    EXPECT_TRUE(ui.unloaded);
    EXPECT_EQ(ui.saves, 1);
    EXPECT_FALSE(engine->MessagePending());
    engine->Answer(MessageAnswer::Accepted);  // the box closing afterwards
    EXPECT_EQ(ui.callsAfterUnload, 0);
    EXPECT_EQ(engine->GameMode(), ModeMissed);  // the stage never started again
}

// The tick that reaches a message finishes at the answer: its after call
// comes then; meanwhile no timer event runs.
TEST_F(MessageWaitTest, TheSessionsClockStandsStillWhileAMessageWaits) {
    ui.answerLater = true;
    TestStage s = LongFloor();
    s.bananas = {{4, 6}};
    TestSet set{{s}};
    engine = std::make_unique<Cleater>(ui, folder.Folder());
    ui.engine = engine.get();
    Session session(*engine);
    session.Start(Progress{}, 1);
    session.Answer(MessageAnswer::Accepted);  // the greeting
    engine->OpenStageFile([&] {
        const std::string path = folder.File("clock.stg");
        WriteText(path, StageFileText(set));
        return path;
    }());
    engine->KeyDown(KeyRight);
    std::vector<std::pair<TimerEvent, std::int64_t>> afters;
    auto after = [&](TimerEvent e) {
        afters.emplace_back(e, session.Now());
        return true;
    };
    for (int i = 0; i < 200 && !engine->MessagePending(); ++i) session.RunDue(session.NextDue(), after);
    ASSERT_TRUE(engine->MessagePending());
    EXPECT_EQ(engine->MessageText(), "Clear!");
    const std::size_t seen = afters.size();
    const std::int64_t next = session.NextDue();
    for (int i = 0; i < 5; ++i) session.RunDue(next + 1000 * i, after);
    EXPECT_EQ(afters.size(), seen);
    EXPECT_EQ(session.NextDue(), next);
    session.Answer(MessageAnswer::Accepted);  // Clear! then All Clear! waits
    EXPECT_EQ(engine->MessageText(), "All Clear!");
    EXPECT_EQ(afters.size(), seen);
    session.Answer(MessageAnswer::Accepted);  // then Secret 1
    session.Answer(MessageAnswer::Accepted);  // which ends the program
    EXPECT_TRUE(engine->Ended());
    EXPECT_EQ(afters.size(), seen);  // an ended program's tick has no after call

    // A miss during a tick: the tick's after call comes with the answer.
    ui = FakeUi{};
    ui.answerLater = true;
    TestStage hazard = LongFloor();
    hazard.rows[6][4] = '2';
    set = TestSet{{hazard}};
    engine = std::make_unique<Cleater>(ui, folder.Folder());
    ui.engine = engine.get();
    Session second(*engine);
    second.Start(Progress{}, 1);
    second.Answer(MessageAnswer::Accepted);
    engine->OpenStageFile([&] {
        const std::string path = folder.File("hazard.stg");
        WriteText(path, StageFileText(set));
        return path;
    }());
    engine->KeyDown(KeyRight);
    afters.clear();
    auto secondAfter = [&](TimerEvent e) {
        afters.emplace_back(e, second.Now());
        return true;
    };
    for (int i = 0; i < 200 && !engine->MessagePending(); ++i) second.RunDue(second.NextDue(), secondAfter);
    ASSERT_TRUE(engine->MessagePending());
    EXPECT_EQ(engine->MessageText(), "Miss!");
    const std::size_t before = afters.size();
    const std::int64_t missAt = second.Now();
    second.Answer(MessageAnswer::Accepted);
    ASSERT_GT(afters.size(), before);
    EXPECT_EQ(afters[before].first, TimerEvent::Tick);
    EXPECT_EQ(afters[before].second, missAt);
    EXPECT_EQ(engine->GameMode(), ModePlaying);
    EXPECT_EQ(Body().X, 2 * 32 + 2);  // back on the start cell
}

}  // namespace
}  // namespace plimo::test

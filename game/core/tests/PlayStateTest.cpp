// The play state as a value and the pure step: the step alone gives what the
// engine's events give, outcomes stop it, and the digest sees every field.
#include "EngineFixture.h"
#include "game/core/PlayState.h"

#include <cstring>
#include <random>

namespace plimo::test {
namespace {

class PlayStateTest : public EngineTest {};

// A stage with walls, a ledge, a hazard and three bananas, to run about in.
TestStage Playground() {
    TestStage s;
    s.rows = {"111111111111111111111111",
              "100000000000000000000001",
              "100000000000000000000001",
              "100000000000000000000001",
              "100000001110000000000001",
              "100000000000000011000001",
              "100000000000000000000001",
              "111111111111112111111111",
              "000000000000000000000000"};
    s.startX = 3;
    s.startY = 6;
    s.bananas = {{9, 3}, {20, 6}, {16, 4}};
    return s;
}

GameKey KeyOf(std::uint32_t i) {
    constexpr GameKey keys[] = {GameKey::Left, GameKey::Right, GameKey::Jump, GameKey::Down, GameKey::Smile};
    return keys[i % 5];
}

// Random key events, a tick and every tenth an idle event: once through the
// engine's events, once through Step on a copy of its state. They agree on
// every tick until the first outcome, which Step reports and does not run.
TEST_F(PlayStateTest, StepGivesWhatTheEngineGivesUpToTheFirstOutcome) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Progress progress;
        progress.smile = true;
        Start({{Playground()}}, progress);
        engine->MenuGravity(static_cast<int>(seed % 4));
        if (seed % 3 == 0) engine->MenuReverse();
        std::mt19937 random(seed);
        PlayState state = engine->State();
        bool outcome = false;
        for (int tick = 1; tick <= 400 && !outcome; ++tick) {
            TickInputs inputs;
            const int keys = static_cast<int>(random() % 3);
            for (int k = 0; k < keys; ++k) inputs.Add(KeyOf(random()), random() % 2 == 0);
            inputs.idle = tick % 10 == 0;

            const PlayState stepped = Step(state, engine->View(), inputs);
            outcome = stepped.pending != Outcome::None;
            const std::int16_t livesBefore = engine->Body().Lives;
            const std::int16_t leftBefore = engine->BananasLeft();
            for (int k = 0; k < inputs.count; ++k) {
                if (inputs.keys[k].down)
                    engine->KeyDown(inputs.keys[k].key);
                else
                    engine->KeyUp(inputs.keys[k].key);
                if (outcome) break;
            }
            if (!outcome) {
                engine->CharacterTick();
                if (inputs.idle) engine->IdleTick();
                PlayState expected = engine->State();
                expected.events = stepped.events;  // the engine's events span more than one step
                ASSERT_EQ(stepped, expected) << "seed " << seed << ", tick " << tick;
                state = stepped;
            } else if (stepped.events & kEventLifeLost) {
                EXPECT_EQ(stepped.pending, Outcome::LifeLost);
                EXPECT_EQ(stepped.body.Lives, livesBefore);  // not yet run
            } else {
                EXPECT_EQ(stepped.pending, Outcome::StageCleared);
                EXPECT_TRUE(stepped.events & kEventStageCleared);
                EXPECT_EQ(stepped.bananasLeft, 0);
                EXPECT_LT(stepped.bananasLeft, leftBefore);
            }
        }
    }
}

TEST_F(PlayStateTest, OutcomesAreReportedAfterTheStep) {
    TestStage s = LongFloor();
    s.bananas = {{6, 6}, {8, 6}};
    Start({{s}});
    Settle();
    PlayState state = engine->State();
    TickInputs run;
    run.Press(GameKey::Right);
    std::vector<std::uint8_t> events;
    for (int tick = 0; tick < 100 && state.pending == Outcome::None; ++tick) {
        state = Step(state, engine->View(), run);
        run = TickInputs{};
        if (state.events) events.push_back(state.events);
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], kEventBananaTaken);
    EXPECT_EQ(events[1], kEventBananaTaken | kEventStageCleared);
    EXPECT_EQ(state.pending, Outcome::StageCleared);
    EXPECT_EQ(state.total, 2);

    // A hazard in the row the character runs along.
    s.bananas = {{28, 1}};
    s.rows[6][12] = '2';
    Open({{s}});
    Settle();
    state = engine->State();
    run.Press(GameKey::Right);
    for (int tick = 0; tick < 100 && state.pending == Outcome::None; ++tick) {
        state = Step(state, engine->View(), run);
        run = TickInputs{};
    }
    EXPECT_EQ(state.pending, Outcome::LifeLost);
    EXPECT_EQ(state.events & kEventLifeLost, kEventLifeLost);
    EXPECT_EQ(state.body.CellX, 12);
    EXPECT_EQ(state.body.Lives, 5);
}

TEST(PlayStateValue, EqualStatesShareADigestAndAnyChangedByteChangesIt) {
    PlayState a;
    a.body.X = 100;
    a.random = 12345;
    const PlayState b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(Digest(a), Digest(b));
    for (std::size_t i = 0; i < sizeof(PlayState); ++i) {
        PlayState c = a;
        unsigned char bytes[sizeof(PlayState)];
        std::memcpy(bytes, &c, sizeof c);
        bytes[i] ^= 1;
        std::memcpy(&c, bytes, sizeof c);
        EXPECT_NE(Digest(c), Digest(a)) << "byte " << i;
        EXPECT_FALSE(c == a);
    }
}

}  // namespace
}  // namespace plimo::test

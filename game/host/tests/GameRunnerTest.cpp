// The runner on a clock the test holds: the one order of timer events and
// inputs, the stall, the held clock, the messages one after another, the
// continue countdown, the held actions and the answers by key and pad.
// The game is the built-in sample set.
#include "game/host/GameRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace plimo {
namespace {

using input::Action;
using input::PadButton;
namespace keys = input::keys;

// What the engine takes, with the session's time it takes it at: "tick@50",
// "down Right@50", "idle@500".
class Log final : public PlayWatch {
public:
    explicit Log(const GameHost& host) : host_(host) {}
    void KeyTaken(GameKey key, bool down) override {
        static const char* names[] = {"Left", "Right", "Jump", "Down", "Smile"};
        Add(std::string(down ? "down " : "up ") + names[static_cast<int>(key)]);
    }
    void TickTaken() override { Add("tick"); }
    void IdleTaken() override { Add("idle"); }
    void Add(const std::string& what) { lines.push_back(what + "@" + std::to_string(host_.Now())); }

    std::vector<std::string> lines;

private:
    const GameHost& host_;
};

// The messages the driver is asked to show.
class Shown final : public GameMessages {
public:
    void ShowMessage(const std::string& text, MessageFace) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

std::string NoFolder() { return (std::filesystem::temp_directory_path() / "plimo-runner-test-no-folder").string() + "/"; }

class RunnerTest : public ::testing::Test {
protected:
    // The members are built in declaration order: shown, then host (which keeps a pointer to
    // shown), then runner and log (which take host). Reordering the member declarations would hand
    // out references to objects not yet built.
    RunnerTest()
        : host(GameOutside{.messages = &shown}, HostSettings{NoFolder(), false, false}), runner(host), log(host) {
        // The watch is set before any Start, so every event the engine takes from the first tick
        // on is logged.
        host.SetPlayWatch(&log);
    }

    // Start-up at driver time `at` on a record of `total` bananas; the
    // greeting is answered at once.
    void StartPlaying(std::int64_t at = 1000, int total = 0) {
        // The record's banana total is what the continue offer spends: tests that want the offer
        // pass 10.
        Progress progress;
        progress.total = total;
        // The third argument is the seed, as the replay player's Start passes the file's seed
        // there.
        runner.Start(at, progress, 1);
        ASSERT_NE(runner.Message(), nullptr);  // the greeting
        // Answering at the same driver time as the start makes session time 0 fall on driver time
        // `at`. A tick at session 50 then runs at driver time at + 50.
        runner.Answer(at, MessageAnswer::Accepted);
        ASSERT_EQ(runner.Message(), nullptr);
        ASSERT_EQ(host.State().gameMode, ModePlaying);
    }

    // Self-destructs, answering every "Miss!", until "Game Over!" shows.
    void LoseEveryLife(std::int64_t at) {
        // Each Death opens a message. "Miss!" is answered so play goes on, while "Game Over!" is
        // left open for the caller. The cap of 20 only bounds the loop should the game never end,
        // and the assertions below then fail.
        for (int i = 0; i < 20 && host.State().gameMode != ModeGameOver; ++i) {
            runner.Menu(at, MenuCommand::Death);
            ASSERT_NE(runner.Message(), nullptr);
            if (runner.Message()->text == "Miss!") runner.Answer(at, MessageAnswer::Accepted);
        }
        ASSERT_NE(runner.Message(), nullptr);
        ASSERT_EQ(runner.Message()->text, "Game Over!");
    }

    Shown shown;
    GameHost host;
    GameRunner runner;
    Log log;
};

// The one order, on the driver's clock (session time 0 at driver time 1000).
struct OrderCase {
    const char* name;
    std::function<void(GameRunner&)> drive;
    std::vector<std::string> taken;
};

// Each case builds its own host, runner and log, so no case sees another's clock or events. The
// expected lists show a tick every 50 ms of session time.
TEST_F(RunnerTest, InputsAndTimersInOneOrder) {
    const std::vector<OrderCase> cases = {
        {"an input at a timer's millisecond comes before it",
         [](GameRunner& r) {
             // The first tick is due at driver 1050, so RunUntil(1049) runs nothing. The key
             // stamped 1050 is then taken before the tick of that same millisecond.
             r.RunUntil(1049);
             r.KeyDown(1050, keys::Right);
             r.RunUntil(1050);
         },
         {"down Right@50", "tick@50"}},
        {"an input after timers not yet run: they run first, each at its time",
         [](GameRunner& r) { r.KeyDown(1120, keys::Right); },
         {"tick@50", "tick@100", "down Right@120"}},
        {"an input stamped before the last timer run comes just after it",
         [](GameRunner& r) {
             // Tick@200 has already run when a key stamped 1150 arrives. It cannot go back in
             // time, so it is taken one millisecond after the last timer, at 201.
             r.RunUntil(1200);
             r.KeyDown(1150, keys::Right);
         },
         {"tick@50", "tick@100", "tick@150", "tick@200", "down Right@201"}},
        {"a stall beyond the longest lag is skipped, a shorter one caught up",
         [](GameRunner& r) {
             // After the skip, driver 9000 stands for session 450, the one tick run. The key at
             // 9010 therefore lands at session 460 rather than near 8000.
             r.RunUntil(1100);
             r.RunUntil(1100 + 50 + kMaxLagMs);  // caught up
             r.RunUntil(9000);                  // skipped: one tick, then on from it
             r.KeyDown(9010, keys::Right);
         },
         {"tick@50", "tick@100", "tick@150", "tick@200", "tick@250", "tick@300", "tick@350", "tick@400",
          "tick@450", "down Right@460"}},
        {"the idle event follows the tick of its millisecond",
         [](GameRunner& r) {
             // Waking every 40 ms never lands on 1500 exactly. The final call reaches it, where
             // the tick of 500 runs and then the idle of the same millisecond.
             for (std::int64_t t = 1040; t < 1500; t += 40) r.RunUntil(t);
             r.RunUntil(1500);
         },
         {"tick@50", "tick@100", "tick@150", "tick@200", "tick@250", "tick@300", "tick@350", "tick@400",
          "tick@450", "tick@500", "idle@500"}},
        {"a modal window holds the clock",
         [](GameRunner& r) {
             r.RunUntil(1060);
             // Holding at 1070 stops session time at 70. Releasing at 5070, after 4000 ms held,
             // puts driver 5100 at session 100, so only tick@100 follows and the key at 5000 never
             // reaches the engine.
             r.Hold(1070);
             r.RunUntil(5000);
             r.KeyDown(5000, keys::Right);  // the keys are the window's
             r.Release(5070);
             r.RunUntil(5100);
         },
         {"tick@50", "tick@100"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHost caseHost(GameOutside{}, HostSettings{NoFolder(), false, false});
        GameRunner caseRunner(caseHost);
        Log caseLog(caseHost);
        caseHost.SetPlayWatch(&caseLog);
        // No messages sink is given here; the greeting is answered at 1000, so session 0 is driver
        // 1000 as the case names assume.
        caseRunner.Start(1000, Progress{}, 1);
        caseRunner.Answer(1000, MessageAnswer::Accepted);
        c.drive(caseRunner);
        EXPECT_EQ(caseLog.lines, c.taken);
        // caseLog is declared after caseHost and so is destroyed before it. Clearing the watch
        // here keeps the host from holding a pointer to a destroyed log.
        caseHost.SetPlayWatch(nullptr);
    }
}

TEST_F(RunnerTest, WakesWhenTheNextTimerIsDueOnTheDriversClock) {
    StartPlaying(1000);
    // The first tick is at session 50, which is driver 1050.
    EXPECT_EQ(runner.NextWake(), 1050);
    runner.Hold(1020);
    EXPECT_EQ(runner.NextWake(), std::nullopt);
    runner.Release(1520);  // half a second held
    // Half a second held shifts the clock, so session 50 now falls at driver 1550.
    EXPECT_EQ(runner.NextWake(), 1550);
    EXPECT_EQ(runner.SessionTime(1550), 50);
}

TEST_F(RunnerTest, MessagesShowOneAfterTheOtherWithTheClockHeld) {
    StartPlaying(1000, 10);
    runner.RunUntil(1100);
    LoseEveryLife(1100);
    // From "Game Over!" on, the clock stands, so any driver time maps to the same session time.
    const std::int64_t held = runner.SessionTime(1100);
    EXPECT_EQ(held, 101);  // the last self-destruct, after the tick of 100
    const std::uint64_t gameOver = runner.Message()->serial;
    runner.RunUntil(4000);
    EXPECT_EQ(runner.SessionTime(4000), held);  // the clock stood still
    // Accepting "Game Over!" opens the continue offer at once, still with the clock held.
    runner.Answer(4000, MessageAnswer::Accepted);
    // The continue offer follows, by its kind; the clock still stands.
    ASSERT_NE(runner.Message(), nullptr);
    EXPECT_EQ(runner.Message()->face, FaceContinue);
    EXPECT_GT(runner.Message()->serial, gameOver);
    EXPECT_EQ(runner.Message()->Text(), "Continue? 10");
    // The driver is shown the text without the countdown, while Text() appends the seconds left.
    EXPECT_EQ(shown.texts.back(), "Continue?");
    EXPECT_EQ(runner.SessionTime(4500), held);
    runner.Answer(4500, MessageAnswer::Accepted);
    EXPECT_EQ(runner.Message(), nullptr);
    EXPECT_EQ(host.State().gameMode, ModePlaying);
    EXPECT_EQ(host.State().total, 0);  // ten bananas spent
    // The clock resumes from where it stood: 100 ms after the 4500 answer is held + 100.
    EXPECT_EQ(runner.SessionTime(4600), held + 100);
}

TEST_F(RunnerTest, TheContinueCountdownIsTheRunnersTimer) {
    StartPlaying(1000, 10);
    LoseEveryLife(1000);
    // Game Over was reached at 1000; accepting it at 2000 starts the offer's ten-second countdown
    // from 2000.
    runner.Answer(2000, MessageAnswer::Accepted);
    ASSERT_EQ(runner.Message()->secondsLeft, 10);
    std::vector<int> told;
    int closed = 0;
    runner.OnCountdown([&](int left) { told.push_back(left); });
    runner.OnMessageClosed([&] { ++closed; });
    // The countdown's first second ends at 2000 + 1000 even though the game clock is held.
    EXPECT_EQ(runner.NextWake(), 3000);  // held, but the countdown wakes the driver
    runner.RunUntil(2999);
    EXPECT_EQ(runner.Message()->secondsLeft, 10);
    runner.RunUntil(3000);
    EXPECT_EQ(runner.Message()->Text(), "Continue? 9");
    // 5500 is 3.5 s after 2000, so three whole seconds have passed: 10 becomes 7. The callback is
    // told each of them.
    runner.RunUntil(5500);  // a late wake-up counts every second passed
    EXPECT_EQ(runner.Message()->secondsLeft, 7);
    // By 12000 all ten seconds are gone: the count reaches 0, and the message closes once without
    // an answer.
    runner.RunUntil(12000);
    EXPECT_EQ((std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}), told);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(runner.Message(), nullptr);  // timed out: the game stays over
    EXPECT_EQ(host.State().gameMode, ModeGameOver);
    EXPECT_EQ(host.State().total, 10);
}

TEST_F(RunnerTest, KeysAndPadsAnswerAMessageAsTheBoxWould) {
    struct Case {
        const char* name;
        std::function<void(GameRunner&, std::int64_t)> press;
        bool answered;
        int total;  // after the continue offer: accepted spends ten bananas
    };
    const std::vector<Case> cases = {
        {"Enter accepts", [](GameRunner& r, std::int64_t t) { r.KeyDown(t, keys::Return); }, true, 0},
        {"Space accepts", [](GameRunner& r, std::int64_t t) { r.KeyDown(t, keys::Space); }, true, 0},
        {"Esc declines", [](GameRunner& r, std::int64_t t) { r.KeyDown(t, keys::Escape); }, true, 10},
        {"a pad's south accepts", [](GameRunner& r, std::int64_t t) { r.PadDown(t, 1, PadButton::South); }, true, 0},
        {"a pad's east declines", [](GameRunner& r, std::int64_t t) { r.PadDown(t, 2, PadButton::East); }, true, 10},
        {"other keys and buttons do nothing",
         [](GameRunner& r, std::int64_t t) {
             r.KeyDown(t, keys::Left);
             r.PadDown(t, 1, PadButton::West);
         },
         false, 10},
    };
    // Each case builds a fresh host and runner, plays to the continue offer on a total of 10, then
    // presses one input at 20. Accepting spends the ten (total 0), declining keeps them, and an
    // unanswered offer stays open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown caseShown;
        GameHost caseHost(GameOutside{.messages = &caseShown}, HostSettings{NoFolder(), false, false});
        GameRunner caseRunner(caseHost);
        int closed = 0;
        caseRunner.OnMessageClosed([&] { ++closed; });
        Progress progress;
        progress.total = 10;
        caseRunner.Start(0, progress, 1);
        caseRunner.Answer(0, MessageAnswer::Accepted);
        for (int i = 0; i < 20 && caseHost.State().gameMode != ModeGameOver; ++i) {
            caseRunner.Menu(10, MenuCommand::Death);
            // Unlike LoseEveryLife, a missing message is tolerated here, and nothing is asserted
            // until the offer is reached.
            if (caseRunner.Message() && caseRunner.Message()->text == "Miss!")
                caseRunner.Answer(10, MessageAnswer::Accepted);
        }
        caseRunner.Answer(10, MessageAnswer::Accepted);  // "Game Over!"
        ASSERT_NE(caseRunner.Message(), nullptr);
        ASSERT_EQ(caseRunner.Message()->face, FaceContinue);
        c.press(caseRunner, 20);
        EXPECT_EQ(caseRunner.Message() == nullptr, c.answered);
        EXPECT_EQ(closed, c.answered ? 1 : 0);
        EXPECT_EQ(caseHost.State().total, c.total);
    }
}

TEST_F(RunnerTest, APadButtonReachesAModalWindowAsItsKey) {
    StartPlaying(1000);
    std::vector<int> keysTold;
    // While the clock is held, pad buttons are reported as the keys a message box would take.
    runner.OnModalKey([&](int key) { keysTold.push_back(key); });
    runner.Hold(1010);
    runner.PadDown(1020, 1, PadButton::South);
    runner.PadDown(1030, 1, PadButton::East);
    runner.PadDown(1040, 1, PadButton::DPadLeft);
    runner.Release(1050);
    // South arrives as Return and East as Escape, while DPadLeft yields no key at all.
    EXPECT_EQ(keysTold, (std::vector<int>{keys::Return, keys::Escape}));
    // The clock was held from session 10 to release at 1050, still session 10. So no tick ran, and
    // no pad press reached the engine.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(RunnerTest, HeldActionsReachTheEngineAsOneKey) {
    StartPlaying(0);
    // Right now has three sources: the key, pad 1 and touch. The engine hears only the first press
    // (10) and the last release (40).
    runner.KeyDown(10, keys::Right);
    runner.PadDown(20, 1, PadButton::DPadRight);  // held already: nothing
    runner.TouchDown(25, Action::Right);
    runner.KeyUp(30, keys::Right);                // the pad and touch still hold it
    runner.TouchUp(35, Action::Right);
    runner.PadUp(40, 1, PadButton::DPadRight);    // the last release
    runner.KeyDown(45, keys::Left);
    // A second KeyDown with no KeyUp is the key's own repeat, and passes as another down.
    runner.KeyDown(48, keys::Left);               // the key's own repeat
    runner.KeyUp(49, keys::Left);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down Right@10", "up Right@40", "down Left@45", "down Left@48",
                                                    "up Left@49"}));
}

TEST_F(RunnerTest, APadOrTouchButtonHeldRepeats) {
    StartPlaying(0);
    // Running the clock to 0 first means the touch below is taken with nothing pending before it.
    runner.RunUntil(0);
    runner.TouchDown(10, Action::Right);
    // The next wake is the tick at 50, not the repeat: per the header, NextRepeat has no time for
    // an action DueRepeats has not yet seen.
    EXPECT_EQ(runner.NextWake(), 50);  // the tick first
    runner.RunUntil(10 + kPadRepeatDelayMs - 1);
    const auto downs = [&] {
        int n = 0;
        // rfind(prefix, 0) == 0 is a starts-with test, so only the presses of Right are counted.
        for (const std::string& line : log.lines) n += line.rfind("down Right@", 0) == 0;
        return n;
    };
    EXPECT_EQ(downs(), 1);
    runner.RunUntil(10 + kPadRepeatDelayMs);
    EXPECT_EQ(downs(), 2);
    runner.RunUntil(10 + kPadRepeatDelayMs + kPadRepeatIntervalMs);
    EXPECT_EQ(downs(), 3);
    // After the touch is released, no further repeats reach the engine however far the clock runs.
    runner.TouchUp(600, Action::Right);
    runner.RunUntil(2000);
    EXPECT_EQ(downs(), 3);
}

TEST_F(RunnerTest, FocusLostLetsGoOfEveryHeldAction) {
    StartPlaying(0);
    runner.KeyDown(10, keys::Right);
    // South is bound to Jump by the defaults.
    runner.PadDown(12, 1, PadButton::South);  // jump
    // Focus loss releases every held action at once, at 20, in the order of kActions.
    runner.FocusLost(20);
    // The pad's source was dropped with the focus, so this late release finds nothing to let go.
    runner.PadUp(31, 1, PadButton::South);  // its release, seen late, changes nothing
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down Right@10", "down Jump@12", "up Right@20", "up Jump@20"}));
    EXPECT_FALSE(runner.ActionHeld(Action::Right));
}

TEST_F(RunnerTest, PauseAndSelfDestructRunTheirCommandsOnThePress) {
    input::Bindings bindings = input::Bindings::Defaults();
    // Self-destruct has no default binding; slot 0 is a key slot, so Delete is accepted there.
    bindings.Set({Action::SelfDestruct, 0}, input::Input::Key(keys::Delete));
    runner.SetBindings(bindings);
    StartPlaying(0);
    // Start pauses on its press; its release at 20 does nothing, and the second press at 30
    // resumes play.
    runner.PadDown(10, 1, PadButton::Start);
    EXPECT_EQ(host.State().gameMode, ModePaused);
    runner.PadUp(20, 1, PadButton::Start);
    runner.PadDown(30, 1, PadButton::Start);
    EXPECT_EQ(host.State().gameMode, ModePlaying);
    runner.KeyDown(40, keys::Delete);
    ASSERT_NE(runner.Message(), nullptr);
    EXPECT_EQ(runner.Message()->text, "Miss!");
}

TEST_F(RunnerTest, AVirtualClockAnswersEveryMessageAtOnce) {
    GameHost virtualHost(GameOutside{}, HostSettings{NoFolder(), false, false});
    RunnerSettings settings;
    settings.virtualClock = true;
    // The auto-answer set below replies to each message as it opens, so the runner never waits on
    // one.
    GameRunner r(virtualHost, settings);
    std::vector<std::string> answered;
    r.SetAutoAnswer([&](const ShownMessage& m) {
        answered.push_back(m.text);
        return MessageAnswer::Accepted;
    });
    r.Start(0, Progress{}, 1);
    // The greeting was answered inside Start, so no message is left open.
    EXPECT_EQ(r.Message(), nullptr);
    r.Menu(100, MenuCommand::Death);
    r.RunUntil(1000);
    EXPECT_EQ(answered, (std::vector<std::string>{"ぷりも", "Miss!"}));
    // On a virtual clock the host's time is the driver's time, with no offset and no hold.
    EXPECT_EQ(virtualHost.Now(), 1000);
    EXPECT_EQ(r.SessionTime(1234), 1234);
}

}  // namespace
}  // namespace plimo

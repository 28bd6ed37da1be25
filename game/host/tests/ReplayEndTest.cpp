// A replay kept at any moment of a game (during play, at a message, while
// paused) is played again by the one playback to the very end recorded, and
// the one verdict says so.
#include "game/host/GameRunner.h"
#include "game/host/Playback.h"
#include "game/replay/Playback.h"
#include "game/replay/Verdict.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace plimo {
namespace {

namespace keys = input::keys;

std::string NoFolder() { return (std::filesystem::temp_directory_path() / "plimo-runner-test-no-folder").string() + "/"; }

// Plays a replay's text as plimo-sim does; the verdict.
class Player final : public replay::EventDriver {
public:
    // Reads the text, then plays it on a fresh host with a virtual clock. The playback stops at
    // the recorded end time, with its timers and open message. Each tick is checked by the verdict
    // after it runs, and the final state at the end.
    replay::Verdict Play(const std::string& text) {
        replay::LoadedReplay loaded;
        std::istringstream in(text);
        std::string error;
        // EXPECT rather than ASSERT, because the function returns a value. A failed read is
        // reported, and playback still goes on with whatever was loaded.
        EXPECT_TRUE(replay::ReadReplay(in, loaded, error)) << error << "\n" << text;
        GameHost host(GameOutside{}, HostSettings{NoFolder(), false, false});
        RunnerSettings settings;
        settings.virtualClock = true;
        GameRunner runner(host, settings);
        replay::Verdict verdict(loaded.file);
        replay::Playback playback(runner, loaded.events, loaded.file.progress, *this, loaded.file.end.time,
                                  loaded.file.end.timers,
                                  {.atTime = {}, .afterEvent = {}, .afterTimer =
                                       [&](TimerEvent event, std::int64_t ticks) {
                                           // Only ticks are compared, so a difference is always
                                           // named by a tick count.
                                           if (event == TimerEvent::Tick) verdict.AfterTick(ticks, host.State());
                                       }},
                                  loaded.file.end.message);
        runner.Start(0, loaded.file.progress, loaded.file.seed);
        // The playback runs to the recorded end only when AnswerWaiting(0) returns true.
        if (playback.AnswerWaiting(0)) playback.RunUntil(loaded.file.end.time);
        verdict.End(host.State());
        return verdict;
    }

    void SetDialogChoice(std::optional<std::string>) override {}
    void SetAnswerMode(replay::AnswerMode answer) override { answer_ = answer; }
    // Every message is answered by the stored mode as if its face were FaceStanding, whatever the
    // message's real face.
    MessageAnswer AnswerMessage() override { return replay::AnswerFor(answer_, FaceStanding); }

private:
    replay::AnswerMode answer_ = replay::AnswerMode::Accept;
};

// The driver's clock runs from `from` to `to`, waking every 20 ms.
void Walk(GameRunner& r, std::int64_t from, std::int64_t to) {
    // The loop stops below `to`, so the final call lands on `to` exactly.
    for (std::int64_t t = from; t < to; t += 20) r.RunUntil(t);
    r.RunUntil(to);
}

struct Moment {
    const char* name;
    // Plays from driver time 0 with the greeting answered; returns when to keep it.
    std::function<std::int64_t(GameRunner&)> play;
    // When set, the message that must be open at the moment the replay is kept.
    std::optional<MessageFace> openAtEnd;
};

TEST(ReplayEnd, AReplayKeptAtAnyMomentEndsAsRecorded) {
    const std::vector<Moment> moments = {
        {"during play",
         [](GameRunner& r) {
             Walk(r, 0, 130);
             r.KeyDown(130, keys::Right);
             Walk(r, 130, 1777);
             // The release comes 23 ms after the last wake, so the runner catches up on the timers
             // between 1777 and 1800 first.
             r.KeyUp(1800, keys::Right);
             Walk(r, 1800, 2345);
             return 2345;
         },
         std::nullopt},
        {"at a miss",
         [](GameRunner& r) {
             Walk(r, 0, 700);
             r.Menu(710, MenuCommand::Death);
             r.RunUntil(3000);  // held
             return 3000;
         },
         FaceDying},
        {"at the continue offer after an answered game over",
         [](GameRunner& r) {
             for (int i = 0; i < 20 && r.Host().State().gameMode != ModeGameOver; ++i) {
                 r.Menu(100 + i * 10, MenuCommand::Death);
                 if (r.Message() && r.Message()->text == "Miss!") r.Answer(105 + i * 10, MessageAnswer::Accepted);
             }
             // The replay is kept at 1600, after the last run at 1500, so the kept end lies past
             // the last run the runner was given.
             r.Answer(900, MessageAnswer::Accepted);  // "Game Over!"
             r.RunUntil(1500);
             return 1600;
         },
         FaceContinue},
        {"after the continue offer declined",
         [](GameRunner& r) {
             for (int i = 0; i < 20 && r.Host().State().gameMode != ModeGameOver; ++i) {
                 r.Menu(100 + i * 10, MenuCommand::Death);
                 if (r.Message() && r.Message()->text == "Miss!") r.Answer(105 + i * 10, MessageAnswer::Accepted);
             }
             r.Answer(900, MessageAnswer::Accepted);
             // Escape declines the continue offer, so no message is open at the end.
             r.KeyDown(950, keys::Escape);
             r.RunUntil(1500);
             return 1500;
         },
         std::nullopt},
        {"while paused",
         [](GameRunner& r) {
             Walk(r, 0, 140);
             r.KeyDown(140, keys::Right);
             Walk(r, 140, 600);
             r.Menu(612, MenuCommand::Pause);
             Walk(r, 612, 1999);
             // The kept moment, 2003, lies past the last wake at 1999, while the game is still
             // paused.
             return 2003;
         },
         std::nullopt},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        GameHost host(GameOutside{}, HostSettings{NoFolder(), false, false, true});
        GameRunner runner(host);
        Progress progress;
        progress.total = 10;
        // A total of 10 lets the continue offer appear.
        runner.Start(0, progress, 7);
        runner.Answer(0, MessageAnswer::Accepted);
        const std::int64_t keptAt = m.play(runner);
        if (m.openAtEnd) {
            ASSERT_NE(runner.Message(), nullptr);
            EXPECT_EQ(runner.Message()->face, *m.openAtEnd);
        }
        const std::string text = runner.Snapshot(keptAt);
        // A fresh Player each time, so no answer mode carries over between moments.
        const replay::Verdict verdict = Player().Play(text);
        EXPECT_TRUE(verdict.Matches()) << verdict.Describe() << "\n" << text;
    }
}

TEST(ReplayEnd, TheVerdictNamesTheFirstDifferingCheckOrTheEnd) {
    GameHost host(GameOutside{}, HostSettings{NoFolder(), false, false, true});
    GameRunner runner(host);
    runner.Start(0, Progress{}, 7);
    runner.Answer(0, MessageAnswer::Accepted);
    Walk(runner, 0, 100);
    runner.KeyDown(100, keys::Right);
    Walk(runner, 100, 1600);
    const std::string text = runner.Snapshot(1600);

    // A check's digest changed: the first differing tick is named.
    std::string changedCheck = text;
    // The line holding check 20 is located so its digest can be changed.
    const std::size_t check = changedCheck.find(" check 20 ");
    ASSERT_NE(check, std::string::npos);
    // Flipping the low bit of the last character before the line's end changes the digest while
    // leaving the line readable.
    changedCheck[changedCheck.find('\n', check) - 1] ^= 1;
    const replay::Verdict atTick = Player().Play(changedCheck);
    EXPECT_EQ(atTick.Result(), replay::Verdict::Outcome::DiffersAtTick);
    EXPECT_EQ(atTick.FirstDiffering()->tick, 20);
    EXPECT_NE(atTick.Describe().find("20"), std::string::npos);

    // The end's state changed.
    std::string changedEnd = text;
    // The search starts at the end line, so the "lives=" changed is the end's, not an earlier one.
    const std::size_t lives = changedEnd.find("lives=", changedEnd.find("\nend "));
    // lives + 6 is the first character after "lives=", and replacing it with '9' makes the
    // recorded end disagree with the replay.
    changedEnd[lives + 6] = '9';
    const replay::Verdict atEnd = Player().Play(changedEnd);
    EXPECT_EQ(atEnd.Result(), replay::Verdict::Outcome::DiffersAtEnd);
    EXPECT_NE(atEnd.Describe().find("lives=9"), std::string::npos);
}

}  // namespace
}  // namespace plimo

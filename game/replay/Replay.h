// Replays: every game played, kept as readable text that plays it again
// exactly.
//
// The engine is deterministic: its state after a game depends only on the
// run's seed, the progress at start-up, and the inputs (keys, menu commands,
// dialog choices, answers to the continue offer) with their times on the
// session clock. A replay therefore holds those, one line each in the
// language of plimo-sim's scripts. A game that is not the first of its run
// begins where the games before it left the engine (the random numbers, the
// idle count, the clock's phase), so its replay carries their inputs as a
// lead-in; its own part begins at "game-start".
//
//     plimo-replay 1
//     recorded 2026-12-13_13-05-12 +0900                  (local time and the zone's offset)
//     seed 123456
//     progress total=0 smile=False speed=False select=False gravity=False zerog=False reverse=False music=False
//     file 0123456789abcdef /home/me/stages/basic.stg    (every stage file read, with a digest of its bytes;
//                                                         paths as PathText writes them, see Script.h)
//     game-start 12345
//     game-stage /home/me/stages/basic.stg                (empty: the built-in sample set)
//     game-progress total=12 smile=True ...
//     game-settings speed=50 gravity=2 reverse=False
//     events
//     12345 start
//     12400 down Left
//     12850 check 257 89abcdef01234567                   (the play state's digest after tick 257)
//     end 15000 timers=no mode=0 stage=1 lives=5 total=12 digest=0123456789abcdef
//
// The end line holds the state in which the game ended: after every event
// up to its time, and after that time's timer events when timers=yes.
#pragma once

#include "game/core/GameUi.h"
#include "game/core/PlayState.h"
#include "settings/Progress.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace plimo::replay {

// A digest of a file's bytes (64-bit FNV-1a); none when it cannot be read
// as a stage file is (a regular file of at most 16 MB).
std::optional<std::uint64_t> FileDigest(const std::string& path);
std::string Hex(std::uint64_t value);

// What a game began with.
struct GameStart {
    std::int64_t time = 0;
    std::string stagePath;  // empty: the built-in sample set
    Progress progress;
    int speed = 50;
    int gravity = 2;
    bool reverse = false;
};

// The state a game ended in.
struct GameEnd {
    std::int64_t time = 0;
    bool timers = true;  // that time's timer events had run
    // The game ended with a message open, unanswered: the count of messages
    // shown since start-up, that one included (0: none open). A player of
    // the replay answers every message but that one.
    std::int64_t message = 0;
    int mode = 0, stage = 0, lives = 0, total = 0;
    std::uint64_t digest = 0;

    static GameEnd Of(std::int64_t time, bool timers, const PlayState& state);
    bool Matches(const GameEnd& other) const;
    std::string Describe() const;  // "mode=0 stage=1 lives=5 total=12 digest=..."
};

struct Check {
    std::int64_t tick = 0;  // ticks since start-up
    std::int64_t time = 0;
    std::uint64_t digest = 0;
};

// The log of one run of the game, from start-up to the end of the program.
class Recorder {
public:
    static constexpr int kCheckEvery = 10;  // ticks between two digests

    void BeginRun(std::uint32_t seed, const Progress& progress);
    bool Running() const { return running_; }

    // An input about to be dispatched to the engine at session time `time`.
    void Input(std::int64_t time, const std::string& verb, const std::string& arg = {});
    // The argument of the input being dispatched, known only once it has
    // run (the open dialog's choice).
    void SetInputArgument(const std::string& arg);
    // The input has run.
    void InputDone() { inputLine_ = kNone; }
    // A message is shown: its answer, given later, belongs to the input
    // or timer event being dispatched now.
    // A message shown while the answer to another is taken belongs to the
    // same event (the continue offer after "Game Over!").
    void MessageShown() {
        if (inputLine_ != kNone || !answering_) messageLine_ = inputLine_;
        ++messagesShown_;
    }
    // The answer to a message is being taken (the course that showed it
    // goes on).
    void SetAnswering(bool answering) { answering_ = answering; }
    // The messages shown since start-up.
    std::int64_t MessagesShown() const { return messagesShown_; }
    // The continue offer shown during an input or timer event at `time`
    // was answered (during that event, or later, after MessageShown).
    void ContinueAnswered(std::int64_t time, MessageAnswer answer);
    // After each tick: the count of ticks since start-up and the state.
    void Ticked(std::int64_t time, std::int64_t ticks, const PlayState& state);
    // A stage file the engine reads; the first digest of each path is kept.
    void StageFileRead(const std::string& path);

    // A game begins with the next input (or, for the first, at start-up).
    void StartGame(const GameStart& start);
    // The stage the game plays, once its first input has chosen it.
    void SetGameStage(const std::string& path) { start_.stagePath = path; }
    // The game in progress ends: its replay's text. Empty when none runs.
    std::string FinishGame(const GameEnd& end);
    // The replay of the game in progress as if it ended at `end`; it goes on.
    std::string Snapshot(const GameEnd& end) const;
    // When the game in progress began (local wall clock), for file names.
    const std::string& GameRecordedAt() const { return recordedAt_; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Line {
        std::string text;
        bool check = false;
    };

    bool running_ = false;
    bool gameRunning_ = false;
    std::uint32_t seed_ = 1;
    Progress progress_;
    std::vector<std::pair<std::string, std::uint64_t>> files_;
    std::vector<Line> lines_;
    std::size_t inputLine_ = kNone;
    std::size_t messageLine_ = kNone;  // the input that showed the message open
    std::int64_t messagesShown_ = 0;
    bool answering_ = false;
    std::string answerMode_ = "accept";
    GameStart start_;
    std::string recordedAt_;
    std::string recordedLine_;  // "2026-12-13_13-05-12 +0900"
};

// What a reader takes: a regular file of at most 16 MB (a game of days).
constexpr std::size_t kLargestReplayFile = 16u << 20;
// The latest time a replay may name: a year of the session clock (in
// milliseconds from start-up); later than any game is played.
constexpr std::int64_t kLatestTime = 366LL * 24 * 60 * 60 * 1000;
// The play a replay asks for is bounded by its own lines: the game records
// a check every ten ticks (a tick is at most 100 ms), so a recording holds
// a timed line (an event or a check) for every second or less of play; a
// reader allows this much time per timed line, and no more in all.
constexpr std::int64_t kTimePerLine = 2000;

// A replay file as read.
struct ReplayFile {
    std::uint32_t seed = 1;
    Progress progress;
    std::vector<std::pair<std::string, std::uint64_t>> files;
    GameStart game;
    // The event lines in plimo-sim's script language, every other line of
    // the file left blank so that line numbers stay those of the file.
    std::string script;
    std::vector<Check> checks;
    GameEnd end;
};

// Reads a replay; on malformed text returns false with `error` naming the
// line. Every time is checked: from 0 to kLatestTime, in the order of the
// file, the end no earlier than the last line and within kTimePerLine per
// timed line.
bool ParseReplay(std::istream& in, ReplayFile& replay, std::string& error);

// The folder of the kept replays: $XDG_DATA_HOME/plimo/replays/ (default
// ~/.local/share/plimo/replays/).
std::string ReplayFolder();
// Writes `text` as a new replay in `folder` named by `recordedAt`
// ("2026-12-13_13-05-12.replay", "_2" and on added when taken), then removes
// the oldest of the recorder's own replays (regular files of such names, by
// the time their games began) so that `keep` stay; a link, a hidden file or
// a file the player named is never removed. Returns the file's path, or ""
// on failure with `why` (when given) saying what went wrong.
std::string SaveReplay(const std::string& folder, const std::string& recordedAt,
                       const std::string& text, int keep = 50, std::string* why = nullptr);

}  // namespace plimo::replay

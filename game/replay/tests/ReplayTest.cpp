// The replay log, its text and the folder of kept replays.
#include "game/replay/Playback.h"
#include "game/replay/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace plimo::replay {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "plimo-replay-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Folder() const { return path_.string() + "/"; }

private:
    fs::path path_;
};

std::vector<std::string> ScriptLines(const ReplayFile& r) {
    std::vector<std::string> lines;
    std::istringstream in(r.script);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

ReplayFile Parse(const std::string& text) {
    ReplayFile r;
    std::istringstream in(text);
    std::string error;
    EXPECT_TRUE(ParseReplay(in, r, error)) << error;
    return r;
}

// Two games in one run: the second carries the first's inputs as its
// lead-in, without the first's checks, and ends before the input that
// begins the third.
TEST(Recorder, SecondGameCarriesTheFirstAsLeadIn) {
    TempFolder temp;
    const std::string stage = temp.File("set.stg");
    std::ofstream(stage) << "stage bytes";

    Recorder rec;
    Progress progress;
    progress.total = 12;
    progress.smile = true;
    rec.BeginRun(77, progress);
    rec.StartGame(GameStart{0, "", progress, 50, 2, false});
    rec.Input(100, "down", "Right");
    rec.InputDone();
    PlayState state;
    for (int tick = 1; tick <= 20; ++tick) rec.Ticked(tick * 50, tick, state);

    rec.Input(1200, "open");
    GameStart second{1200, "", progress, 25, 1, true};
    EXPECT_EQ(rec.FinishGame(GameEnd::Of(1200, false, state)).find("1200 open"), std::string::npos);
    rec.StartGame(second);
    rec.SetInputArgument(stage);
    rec.InputDone();
    rec.StageFileRead(stage);
    rec.SetGameStage(stage);
    rec.ContinueAnswered(1500, MessageAnswer::TimedOut);  // from a timer's event
    rec.Input(1600, "start");
    rec.ContinueAnswered(1600, MessageAnswer::Declined);  // from this input's event
    rec.InputDone();
    for (int tick = 21; tick <= 30; ++tick) rec.Ticked(tick * 50, tick, state);
    rec.Input(2000, "start");  // the third game's first input
    const std::string text = rec.FinishGame(GameEnd::Of(2000, false, state));

    const ReplayFile r = Parse(text);
    EXPECT_EQ(r.seed, 77u);
    EXPECT_EQ(r.progress.total, 12);
    EXPECT_TRUE(r.progress.smile);
    ASSERT_EQ(r.files.size(), 1u);
    EXPECT_EQ(r.files[0].first, stage);
    EXPECT_EQ(r.files[0].second, *FileDigest(stage));
    EXPECT_EQ(r.game.time, 1200);
    EXPECT_EQ(r.game.stagePath, stage);
    EXPECT_EQ(r.game.speed, 25);
    EXPECT_EQ(r.game.gravity, 1);
    EXPECT_TRUE(r.game.reverse);
    EXPECT_EQ(ScriptLines(r), (std::vector<std::string>{"100 down Right", "1200 open " + stage,
                                                         "1500 answer timeout", "1600 answer decline",
                                                         "1600 start"}));
    ASSERT_EQ(r.checks.size(), 1u);  // tick 30; tick 10 and 20 belong to the lead-in
    EXPECT_EQ(r.checks[0].tick, 30);
    EXPECT_EQ(r.checks[0].digest, Digest(state));
    EXPECT_EQ(r.end.time, 2000);
    EXPECT_FALSE(r.end.timers);
    EXPECT_TRUE(r.end.Matches(GameEnd::Of(2000, false, state)));
}

TEST(ReplayFile, MalformedTextNamesTheLine) {
    const std::string good =
        "plimo-replay 1\nseed 1\nprogress total=0 smile=False speed=False select=False "
        "gravity=False zerog=False reverse=False music=False\ngame-start 0\nevents\n"
        "end 10 timers=yes mode=0 stage=1 lives=5 total=0 digest=00000000000000ff\n";
    Parse(good);
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "empty"},
        {"plimo-replay 2\n", "line 1: replay version 2"},
        {"hello\n", "line 1: not a plimo replay"},
        {good.substr(0, good.find("end ")), "no end line"},
        {good + "50 down Left\n", "line 7: text after the end line"},
        {"plimo-replay 1\nseed x\n", "line 2: the seed"},
        {"plimo-replay 1\nseed 1\nevents\n", "line 3: the events begin before"},
        {"plimo-replay 1\nwhat 1\n", "line 2: unknown line \"what\""},
        {std::string(good).replace(good.find("digest=00"), 9, "digest=zz"), "line 6: the end line"},
    };
    for (const auto& c : cases) {
        ReplayFile r;
        std::istringstream in(c.text);
        std::string error;
        EXPECT_FALSE(ParseReplay(in, r, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The stage files a replay names are checked before it plays, and a replay
// may name anything: what is no regular file is unreadable at once, never
// read for ever (a device) or waited on (a pipe with no writer).
TEST(ReplayFile, StageFilesThatAreNoFilesAreUnreadable) {
    TempFolder temp;
    const std::string stage = temp.File("set.stg"), pipe = temp.File("pipe.stg");
    std::ofstream(stage) << "not much of a stage\n";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ReplayFile replay;
    replay.files = {{stage, *FileDigest(stage)}};
    EXPECT_FALSE(ChangedStageFile(replay));
    for (const std::string& path : {std::string("/dev/zero"), pipe, temp.Folder()}) {
        EXPECT_FALSE(FileDigest(path)) << path;
        replay.files = {{stage, *FileDigest(stage)}, {path, 0}};
        const auto problem = ChangedStageFile(replay);
        ASSERT_TRUE(problem) << path;
        EXPECT_EQ(problem->path, path);
        EXPECT_TRUE(problem->unreadable) << path;
    }
}

TEST(ReplayFolder, KeepsTheNewestAndNeverOverwrites) {
    TempFolder temp;
    const std::string folder = temp.Folder() + "replays/";
    for (int i = 0; i < 5; ++i) {
        const std::string name = "2026-01-0" + std::to_string(i + 1) + "_10-00-00";
        EXPECT_FALSE(SaveReplay(folder, name, "game " + std::to_string(i), 3).empty());
    }
    const std::string again = SaveReplay(folder, "2026-01-05_10-00-00", "same second", 3);
    EXPECT_EQ(fs::path(again).filename(), "2026-01-05_10-00-00_2.replay");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"2026-01-04_10-00-00.replay",
                                               "2026-01-05_10-00-00.replay",
                                               "2026-01-05_10-00-00_2.replay"}));
    std::ifstream in(folder + "2026-01-05_10-00-00.replay");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "game 4");
}

TEST(ReplayFolder, FollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string before = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(ReplayFolder(), "/data/home/plimo/replays/");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    setenv("HOME", "/home/me", 1);
    EXPECT_EQ(ReplayFolder(), "/home/me/.local/share/plimo/replays/");
    if (saved) setenv("XDG_DATA_HOME", before.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace plimo::replay

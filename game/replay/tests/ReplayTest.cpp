// The replay log, its text and the folder of kept replays.
#include "game/replay/Playback.h"
#include "game/replay/Replay.h"

#include "common/Texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace plimo::replay {
namespace {

// The readers' reasons are checked in English: the translation the
// command-line tools show in an English locale.
const bool kEnglishReasons = (plimo::SetTextTranslation(plimo::EnglishTranslation), true);

}  // namespace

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

void ExpectRefused(const std::string& text, const std::string& expected) {
    ReplayFile r;
    std::istringstream in(text);
    std::string error;
    EXPECT_FALSE(ParseReplay(in, r, error)) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
}

// Two games in one run: the second carries the first's inputs and checks
// as its lead-in, and ends before the input that begins the third.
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
    for (int tick = 21; tick <= 30; ++tick) rec.Ticked(1600 + (tick - 20) * 30, tick, state);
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
    ASSERT_EQ(r.checks.size(), 3u);  // ticks 10 and 20 of the lead-in, and 30
    EXPECT_EQ(r.checks[0].tick, 10);
    EXPECT_EQ(r.checks[2].tick, 30);
    EXPECT_EQ(r.checks[2].digest, Digest(state));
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
        // Each stage file once: 300,000 lines naming one large file would
        // have it read 300,000 times.
        {std::string(good).insert(good.find("game-start"), "file 0f /a.stg\nfile 1f /b.stg\nfile 0f /a.stg\n"),
         "line 6: the file /a.stg is named on an earlier line"},
        // A NUL would cut the path short: another file.
        {std::string(good).insert(good.find("game-start"), "file 0f \"/a.stg\\x00.txt\"\n"), "line 4: the file line"},
        {std::string(good).insert(good.find("game-start"), std::string("file 0f /a.stg\0.txt\n", 20)),
         "line 4: the file line"},
    };
    for (const auto& c : cases) ExpectRefused(c.text, c.error);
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

// Times that no game reaches, or out of order, are refused as the file is
// read: nothing may overflow a clock or keep a player waiting for ever. The
// play a replay asks for is bounded by its own lines.
TEST(ReplayFile, TimesAreThoseOfAGameInOrder) {
    const std::string head =
        "plimo-replay 1\nseed 1\nprogress total=0 smile=False speed=False select=False "
        "gravity=False zerog=False reverse=False music=False\n";
    const std::string tail = "end 1500 timers=yes mode=0 stage=1 lives=5 total=0 digest=00000000000000ff\n";
    Parse(head + "game-start 0\nevents\n100 down Left\n500 check 10 00\n" + tail);
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {head + "game-start -9223372036854775808\nevents\n" + tail, "line 4: the game's start time"},
        {head + "game-start 1000000000000\nevents\n" + tail, "line 4: the game's start time"},
        {head + "game-start 0\nevents\n9223372036854775807 down Left\n" + tail, "line 6: \"9223372036854775807\""},
        {head + "game-start 0\nevents\n600 check 10 00\n500 down Left\n" + tail, "line 7: the event comes before"},
        {head + "game-start 0\nevents\n600 check 10 00\n700 check 10 00\n" + tail, "line 7: the check comes before"},
        {head + "game-start 0\nevents\n1600 down Left\n" + tail, "line 7: the end comes before"},
        {head + "game-start 2000\nevents\n" + tail, "line 6: the end comes before"},
        // An end of 10^15 ms (thirty thousand years) with nothing before it,
        // and an hour after the last of three lines.
        {head + "game-start 0\nevents\nend 1000000000000000 timers=yes mode=0 stage=1 lives=5 total=0 digest=00\n",
         "line 6: the end line is malformed"},
        {head + "game-start 0\nevents\n1 down Left\n2 up Left\n3 down Left\n"
                "end 3600000 timers=yes mode=0 stage=1 lives=5 total=0 digest=00\n",
         "line 9: the end lies further than the replay's events reach"},
    };
    for (const auto& c : cases) ExpectRefused(c.text, c.error);
}

// A replay is read as every file is: never waited on, never read without end.
TEST(ReplayFile, OnlyARegularFileOfAtMost16MBIsRead) {
    TempFolder temp;
    const std::string pipe = temp.File("pipe.replay"), big = temp.File("big.replay");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(big) << "plimo-replay 1\n";
    fs::resize_file(big, kLargestReplayFile + 1);
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {pipe, "the replay " + pipe + ": is a named pipe, not a file"},
        {"/dev/zero", "the replay /dev/zero: is a device, not a file"},
        {big, "the replay " + big + ": is larger than 16 MB"},
        {temp.File("missing"), "cannot read the replay " + temp.File("missing") + ": does not exist"},
    };
    for (const auto& c : cases) {
        LoadedReplay loaded;
        std::string error;
        EXPECT_FALSE(LoadReplay(c.path, loaded, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

// Paths are written so that any path reads back: a newline, a carriage
// return or a leading quote would otherwise break the line. A plain path
// (spaces included) is written as it is, as replays always held it.
TEST(ReplayFile, AnyPathReadsBack) {
    TempFolder temp;
    for (const std::string name : {"nl\nname.stg", "cr\r.stg", "\"quoted\".stg", "tab\tand \\ back.stg",
                                   "trailing .stg ", "plain name.stg",
                                   // Shift_JIS "ステージソ.stg" (no UTF-8; ソ ends in 0x5C)
                                   "\x83X\x83" "e\x81[\x83W\x83\x5C.stg"}) {
        const std::string stage = temp.File(name);
        std::ofstream(stage) << "stage bytes";
        Recorder rec;
        rec.BeginRun(1, Progress{});
        rec.StartGame(GameStart{});
        rec.Input(100, "open");
        rec.SetInputArgument(stage);
        rec.InputDone();
        rec.StageFileRead(stage);
        rec.SetGameStage(stage);
        const std::string text = rec.FinishGame(GameEnd::Of(200, false, PlayState{}));
        LoadedReplay loaded;
        std::istringstream in(text);
        std::string error;
        ASSERT_TRUE(ReadReplay(in, loaded, error)) << error << "\n" << text;
        ASSERT_EQ(loaded.file.files.size(), 1u);
        EXPECT_EQ(loaded.file.files[0].first, stage);
        EXPECT_EQ(loaded.file.game.stagePath, stage);
        ASSERT_EQ(loaded.events.size(), 1u);
        EXPECT_EQ(loaded.events[0].arg, stage);
        EXPECT_FALSE(ChangedStageFile(loaded.file)) << name;
    }
    EXPECT_EQ(PathText("/home/me/my stages/a.stg"), "/home/me/my stages/a.stg");
    std::string path;
    for (const char* broken : {"\"no end", "\"bad \\q escape\"", "\"after\" the end", "\"\\x4\"", "\"a\\x00b\""})
        EXPECT_FALSE(ReadPathText(broken, path)) << broken;
}

// Only the recorder's own files are pruned, oldest game first by the time
// recorded with its zone: never a link, a hidden file or a file the player
// named, and never the game just written (recorded in Honolulu, its local
// name sorts before the others).
TEST(ReplayFolder, PrunesOnlyItsOwnFilesByTheirRecordedTime) {
    TempFolder temp;
    const std::string folder = temp.Folder();
    const auto write = [&](const std::string& name, const std::string& text) { std::ofstream(folder + name) << text; };
    const auto replay = [](const std::string& recorded) { return "plimo-replay 1\nrecorded " + recorded + "\n"; };
    write("2026-06-01_20-00-00.replay", replay("2026-06-01_20-00-00 +0000"));
    write("2026-06-01_21-00-00.replay", replay("2026-06-01_21-00-00 +0000"));
    write("2026-06-01_22-00-00.replay", replay("2026-06-01_22-00-00 +0000"));
    write("0-my-best-run.replay", replay("2020-01-01_00-00-00 +0000"));
    write(".hidden.replay", replay("2020-01-01_00-00-00 +0000"));
    write("2020-01-01_00-00-00.replay.bak", "");
    fs::create_symlink(folder + "0-my-best-run.replay", folder + "1-link.replay");
    fs::create_symlink(folder + "0-my-best-run.replay", folder + "2019-01-01_00-00-00.replay");

    const std::string kept = SaveReplay(folder, "2026-06-01_13-00-00", replay("2026-06-01_13-00-00 -1000"), 3);
    EXPECT_EQ(kept, folder + "2026-06-01_13-00-00.replay");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden.replay", "0-my-best-run.replay", "1-link.replay",
                                               "2019-01-01_00-00-00.replay", "2020-01-01_00-00-00.replay.bak",
                                               "2026-06-01_13-00-00.replay", "2026-06-01_21-00-00.replay",
                                               "2026-06-01_22-00-00.replay"}));
}

// A replay that cannot be kept says why: the folder is a file, or full.
TEST(ReplayFolder, AReplayThatCannotBeKeptSaysWhy) {
    TempFolder temp;
    std::ofstream(temp.File("file")) << "a file where the folder belongs";
    std::string why;
    EXPECT_EQ(SaveReplay(temp.File("file") + "/replays/", "2026-01-01_10-00-00", "text", 50, &why), "");
    EXPECT_NE(why.find("cannot make the folder"), std::string::npos) << why;
    EXPECT_EQ(SaveReplay("", "2026-01-01_10-00-00", "text", 50, &why), "");
    EXPECT_EQ(why, "there is no home folder to keep it in");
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

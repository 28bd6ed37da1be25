// Runs the built plimo-sim on small scripts and stage files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Owns a new folder under the system temp folder for one test. It removes the folder and
// everything in it when destroyed.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "plimo-sim-XXXXXX").string();
        // mkdtemp writes a unique name over the trailing XXXXXX in place and creates the folder.
        // The buffer must be writable and end in those six characters.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Folder() const { return path_.string(); }

private:
    fs::path path_;
};

void WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps the bytes as given, so "\r\n" line ends in stage files reach the program
    // unchanged.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    // Each single quote becomes '\'' (close, escaped quote, reopen). For example, it's.stg becomes
    // 'it'\''s.stg', which the shell reads back as one word.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Holds one run: status is the exit code or -1, lines is standard output split at newlines, and
// err is standard error whole.
struct SimRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;

    // The lines whose "ev" is `ev`.
    std::vector<std::string> Events(const std::string& ev) const {
        std::vector<std::string> found;
        for (const auto& l : lines)
            if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos) found.push_back(l);
        return found;
    }
    // The state line at time t with the given ev.
    std::string At(long t, const std::string& ev) const {
        // A state line begins with t and then ev, as PrintState writes them. The "mode" key tells
        // it apart from a side event with the same t and ev, such as the diag event printed just
        // before its state line.
        const std::string prefix = "{\"t\":" + std::to_string(t) + ",\"ev\":\"" + ev + "\"";
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0 && l.find("\"mode\":") != std::string::npos) return l;
        // Empty when no line matches, which tests check with .empty().
        return {};
    }
};

// A field's raw JSON value in one line (numbers and strings without escapes).
std::string Field(const std::string& line, const std::string& key) {
    // The value is found after the first occurrence of the key. A string keeps both quotes and
    // runs to the next quote; a number runs to the next comma or closing brace. For example,
    // {"t":5,"pic":"Wink"} gives 5 for "t" and "Wink" with its quotes for "pic".
    const std::string k = "\"" + key + "\":";
    const auto at = line.find(k);
    if (at == std::string::npos) return {};
    auto begin = at + k.size();
    auto end = begin;
    if (line[begin] == '"') end = line.find('"', begin + 1) + 1;
    else
        while (end < line.size() && line[end] != ',' && line[end] != '}') ++end;
    return line.substr(begin, end - begin);
}

class SimTest : public ::testing::Test {
protected:
    // The script is written to a file fed as standard input, so "--script -" reads it. Output and
    // errors go to files in the fixture folder and are read back after the child exits. Every call
    // overwrites the same three files.
    SimRun Sim(const std::vector<std::string>& args, const std::string& script = "") {
        const std::string scriptFile = folder.File("script.txt");
        WriteText(scriptFile, script);
        std::string command = Quote(PLIMO_SIM_PATH);
        for (const auto& a : args) command += " " + Quote(a);
        command += " < " + Quote(scriptFile) + " > " + Quote(folder.File("out")) + " 2> " +
                   Quote(folder.File("err"));
        const int raw = std::system(command.c_str());
        SimRun run;
        // std::system returns a wait status here; a child ended by a signal is recorded as -1.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::istringstream out(ReadText(folder.File("out")));
        for (std::string line; std::getline(out, line);) run.lines.push_back(line);
        run.err = ReadText(folder.File("err"));
        return run;
    }

    // A stage file: a floor at row 3 of a 30-wide stage, the start at (2, 2).
    std::string StageFile(const std::string& name, const std::string& bananas, int lives = 5,
                          const std::string& ending = "End") {
        const std::string rows = "000000000000000000000000000000\r\n";
        const std::string floor = "111111111111111111111111111111\r\n";
        // Line ends are CRLF. The lives count goes on the third line, and `bananas` is inserted
        // just before the rows, so callers pass its count line and positions already CRLF-ended.
        const std::string text = " 10 \r\n\r\n1," + std::to_string(lives) + "\r\n 0 \r\nTest\r\n29,3,2,2\r\n" +
                                 bananas + rows + rows + rows + floor + ending + "\r\n";
        const std::string path = folder.File(name);
        WriteText(path, text);
        return path;
    }
    // One banana at 2,2, the same pair as the start. As AnUnlockEndsTheRun shows, the stage clears
    // without any script input.
    std::string StartBanana() { return StageFile("start.stg", " 1 \r\n2,2\r\n"); }

    TempFolder folder;
};

TEST_F(SimTest, StartUpThenTicksAndIdleEventsOnTheVirtualClock) {
    const SimRun run = Sim({"--script", "-", "--ms", "1000"}, "100 down Right\n600 up Right\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.lines.size(), 3u);
    // Start-up music and the opening message come before the first state line, all at t 0, because
    // start-up messages are answered before "start" is printed.
    EXPECT_EQ(run.lines[0], R"j({"t":0,"ev":"music","slot":"Playing"})j");
    EXPECT_EQ(run.lines[1], R"j({"t":0,"ev":"message","text":"ぷりも","face":0,"answer":"accept"})j");
    EXPECT_EQ(run.lines[2],
              R"j({"t":0,"ev":"start","mode":0,"stage":1,"action":4,"x":130,"y":188,"vs":0,"hs":0,)j"
              R"j("cx":4,"cy":6,"lives":5,"left":3,"total":0,"pic":"Standing","caption":"サンプルステージ(残り5)"})j");
    // At one time: script events, then Timer1, then Timer2.
    const auto down = std::find(run.lines.begin(), run.lines.end(), run.At(100, "down"));
    ASSERT_NE(down, run.lines.end());
    // At one time the script event's line comes first and the tick follows right after it.
    EXPECT_EQ((down + 1)->rfind(R"j({"t":100,"ev":"tick")j", 0), 0u);
    EXPECT_EQ(Field(*down, "arg"), "\"Right\"");
    const auto tick500 = std::find(run.lines.begin(), run.lines.end(), run.At(500, "tick"));
    ASSERT_NE(tick500, run.lines.end());
    EXPECT_EQ(*(tick500 + 1), run.At(500, "idle"));
    // Ticks every 50 ms from 50 to 1000 give 20 lines. Idle fires at 500 and 1000, giving 2.
    EXPECT_EQ(run.Events("tick").size(), 20u);
    EXPECT_EQ(run.Events("idle").size(), 2u);
    EXPECT_EQ(run.lines.back(), run.At(1000, "idle"));
    // The key went up at 600, so the action read at 550 and at 650 differs.
    EXPECT_EQ(Field(run.At(550, "tick"), "action"), "6");
    EXPECT_EQ(Field(run.At(650, "tick"), "action"), "8");  // sliding after the key came up
}

TEST_F(SimTest, TheSeedAloneChoosesTheWinks) {
    const auto winks = [](const SimRun& run) {
        std::vector<std::string> at;
        for (const auto& l : run.Events("tick"))
            if (Field(l, "pic") == "\"Wink\"") at.push_back(Field(l, "t"));
        return at;
    };
    // Two runs with seed 7 must match line for line, while seed 8 must place the winks at other
    // ticks.
    const SimRun first = Sim({"--seed", "7"}), again = Sim({"--seed", "7"}), other = Sim({"--seed", "8"});
    EXPECT_EQ(first.lines, again.lines);
    EXPECT_FALSE(winks(first).empty());
    EXPECT_NE(winks(first), winks(other));
}

TEST_F(SimTest, ASpeedCommandRestartsTheTick) {
    const SimRun run = Sim({"--script", "-", "--ms", "600", "--unlock", "speed"},
                        "120 speed 100\n130 speed 30\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> times;
    for (const auto& l : run.Events("tick")) times.push_back(Field(l, "t"));
    // Ticks come at 50 and 100 on the first pace. The command at 120 restarts the timer at 100 ms,
    // giving 220, 320, 420 and 520; the next, 620, lies past the 600 ms end. The command at 130
    // names no item and changes nothing.
    EXPECT_EQ(times, (std::vector<std::string>{"50", "100", "220", "320", "420", "520"}));
    EXPECT_FALSE(run.At(130, "speed").empty());  // an item that does not exist still prints
    EXPECT_EQ(Field(run.At(130, "speed"), "arg"), "\"30\"");

    const SimRun locked = Sim({"--script", "-", "--ms", "200"}, "120 speed 100\n");
    // Without the speed unlock the command is ignored, so 200 ms hold four ticks at 50, 100, 150
    // and 200.
    EXPECT_EQ(locked.Events("tick").size(), 4u);  // hidden without Speed Set
}

TEST_F(SimTest, HiddenMenuItemsDoNothing) {
    const SimRun run = Sim({"--script", "-", "--ms", "400"},
                        "300 down Left\n320 gravity 0\n320 reverse\n320 stage 1\n");
    ASSERT_EQ(run.status, 0);
    // The key went down at 300, so an action of 5 at 320 shows the hidden stage command did not
    // restart the game.
    EXPECT_EQ(Field(run.At(320, "stage"), "action"), "5");  // still running: no new game
    EXPECT_EQ(Field(run.At(320, "stage"), "arg"), "\"1\"");
    EXPECT_FALSE(run.At(320, "reverse").empty());

    const SimRun shown = Sim({"--script", "-", "--ms", "400", "--unlock", "select"}, "300 down Left\n320 stage 1\n");
    // With the select unlock the same command starts a new game, and the action returns to its
    // start value.
    EXPECT_EQ(Field(shown.At(320, "stage"), "action"), "4");  // a new game placed it on its start
}

TEST_F(SimTest, BadCommandLinesAndScriptsExitWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string script;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "", "--bogus"},
        {{"--ms"}, "", "--ms"},
        {{"--ms", "ten"}, "", "ten"},
        {{"--total", "6000"}, "", "--total"},
        {{"--unlock", "smile,fly"}, "", "fly"},
        {{"a.stg", "b.stg"}, "", "b.stg"},
        {{"--script", "-"}, "100 down Left\n50 up Left\n", "2 行目"},
        {{"--script", "-"}, "# comment\n\n100 jump\n", "3 行目"},
        {{"--script", "-"}, "100 down Shift\n", "1 行目"},
        {{"--script", "-"}, "100 start now\n", "1 行目"},
        {{"--script", "-"}, "100 stage\n", "1 行目"},
        {{"--script", "-"}, "x start\n", "1 行目"},
        {{"--script", "-"}, "100 answer maybe\n", "1 行目"},
        {{"--script", "/nonexistent/script.txt"}, "", "/nonexistent/script.txt"},
        {{"--records"}, "", "--records"},
        {{"--records", "r.ini", "--replay", "a.replay"}, "", "--records"},
        {{"--records", "/dev/null"}, "", "/dev/null"},
    };
    for (const auto& c : cases) {
        const SimRun run = Sim(c.args, c.script);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Exactly one newline means the error is one line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;  // one line
        // These errors stop the program before any JSON is printed.
        EXPECT_TRUE(run.lines.empty()) << c.message;
    }
}

TEST_F(SimTest, ExitPrintsTheProgressAndNothingAfter) {
    const SimRun run = Sim({"--script", "-", "--total", "3", "--unlock", "smile,reverse", "--music"},
                        "200 exit\n300 down Left\n");
    ASSERT_EQ(run.status, 0);
    // The exit line is last; the script's event at 300 never runs after it.
    EXPECT_EQ(run.lines.back(),
              R"j({"t":200,"ev":"exit","progress":{"Get Total":"3","Smile":"True","Speed Set":"False",)j"
              R"j("Stage Select":"False","Gravity Set":"False","ZeroG Stage":"False","Reverse":"True",)j"
              R"j("Music":"True","Music File Playing":"","Music File Clear":"","Music File Ending":"",)j"
              R"j("Music File Missing":"","Music File Game Over":""}})j");
    EXPECT_EQ(run.Events("exit").size(), 1u);
}

TEST_F(SimTest, AnUnlockEndsTheRun) {
    const SimRun run = Sim({"--stage-folder", folder.Folder(), StartBanana()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> messages;
    for (const auto& l : run.Events("message")) messages.push_back(Field(l, "text"));
    EXPECT_EQ(messages, (std::vector<std::string>{"\"ぷりも\"", "\"Clear!\"", "\"All Clear!\"", "\"Secret 1\""}));
    EXPECT_EQ(Field(run.lines.back(), "ev"), "\"exit\"");
    EXPECT_NE(run.lines.back().find(R"j("Get Total":"1","Smile":"True")j"), std::string::npos);
    EXPECT_TRUE(run.Events("open").empty());
}

// The built-in sample set played to its all clear.
TEST_F(SimTest, TheSampleSetsFirstAllClearEarnsSecretOneAndNoFileUnlock) {
    // The same script is replayed three times with different progress to reach different unlocks.
    const std::string script = PLIMO_SIM_TESTS "/sample-clear.script";
    const auto messages = [](const SimRun& run) {
        std::vector<std::string> texts;
        for (const auto& l : run.Events("message")) texts.push_back(Field(l, "text"));
        return texts;
    };
    const SimRun first = Sim({"--script", script, "--ms", "20000", "--stage-folder", folder.Folder()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(messages(first), (std::vector<std::string>{"\"ぷりも\"", "\"Clear!\"", "\"All Clear!\"", "\"Secret 1\""}));
    EXPECT_NE(first.lines.back().find(R"j("progress":{"Get Total":"3","Smile":"True","Speed Set":"False")j"),
              std::string::npos);

    // Unlocks 2 to 4 need a stage file; 5 does not.
    const SimRun later = Sim({"--script", script, "--ms", "20000", "--unlock", "smile", "--total", "2996"});
    EXPECT_EQ(messages(later).back(), "\"All Clear!\"");
    EXPECT_TRUE(later.Events("exit").empty());
    EXPECT_EQ(Field(later.lines.back(), "mode"), "100");
    EXPECT_EQ(Field(later.lines.back(), "lives"), "5");

    // A separate empty stage folder, so the fifth unlock's renames touch no file the other runs
    // use.
    TempFolder stageFolder;
    const SimRun fifth = Sim({"--script", script, "--ms", "20000", "--unlock", "smile,speed,select,gravity",
                              "--total", "2997", "--stage-folder", stageFolder.Folder()});
    EXPECT_EQ(messages(fifth).back(), "\"Secret 5\"");
    EXPECT_EQ(Field(fifth.lines.back(), "ev"), "\"exit\"");
}

TEST_F(SimTest, UnlockFiveRenamesTheFilesInTheStageFolder) {
    TempFolder stageFolder;
    WriteText(stageFolder.File("plimo.myg"), "stage");
    WriteText(stageFolder.File("plimo.sec"), "bitmap");
    // Total 2999 with the four earlier unlocks makes this clear the fifth unlock. It renames
    // plimo.myg and plimo.sec in the stage folder to ZeroG.stg and NonOil.bmp.
    const SimRun run = Sim({"--stage-folder", stageFolder.Folder(), "--total", "2999", "--unlock",
                         "smile,speed,select,gravity", StartBanana()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Field(run.Events("message").back(), "text"), "\"Secret 5\"");
    EXPECT_TRUE(fs::exists(stageFolder.File("ZeroG.stg")));
    EXPECT_TRUE(fs::exists(stageFolder.File("NonOil.bmp")));
}

TEST_F(SimTest, AnswerModes) {
    // One life and a banana at 20,2, away from the start, so the stage is not cleared at once.
    const std::string stage = StageFile("one-life.stg", " 1 \r\n20,2\r\n", 1);
    const SimRun run = Sim({"--script", "-", "--ms", "200", "--total", "10", stage},
                        "100 answer timeout\n150 death\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto messages = run.Events("message");
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1], R"j({"t":150,"ev":"message","text":"Game Over!","face":99,"answer":"decline"})j");
    EXPECT_EQ(messages[2], R"j({"t":150,"ev":"message","text":"Continue?","face":100,"answer":"timeout"})j");
    EXPECT_EQ(Field(run.At(150, "death"), "mode"), "2000");
    EXPECT_EQ(Field(run.At(150, "death"), "total"), "10");
    EXPECT_EQ(Field(run.At(150, "death"), "caption"), "\"ゲームオーバー\"");
    EXPECT_EQ(Field(run.At(150, "death"), "pic"), "\"Dying\"");

    // With the default accept mode the same death continues the game: mode 0, total reset to 0.
    const SimRun accepted = Sim({"--script", "-", "--ms", "200", "--total", "10", stage}, "150 death\n");
    EXPECT_EQ(Field(accepted.At(150, "death"), "mode"), "0");
    EXPECT_EQ(Field(accepted.At(150, "death"), "total"), "0");
    EXPECT_EQ(Field(accepted.At(150, "death"), "lives"), "1");
}

TEST_F(SimTest, AnUnreadableStageFileIsReportedAndTheRunGoesOn) {
    // A missing stage file gives one error line but status 0; the open line still prints, with the
    // sample stage still loaded.
    const SimRun run = Sim({"--ms", "100", folder.File("missing.stg")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.rfind("plimo-sim: ", 0), 0u);
    EXPECT_NE(run.err.find("missing.stg"), std::string::npos);
    const std::string open = run.At(0, "open");
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(Field(open, "arg"), "\"" + folder.File("missing.stg") + "\"");
    EXPECT_EQ(Field(open, "caption"), "\"サンプルステージ(残り5)\"");
    EXPECT_EQ(Field(open, "mode"), "0");
}

TEST_F(SimTest, DiagnosticAboutAndMusicVerbs) {
    const SimRun run = Sim({"--script", "-", "--ms", "400"}, "100 diag\n200 about\n300 music\n");
    ASSERT_EQ(run.status, 0);
    // The diag event is compared whole, text included, against the engine's state at 100.
    EXPECT_EQ(run.Events("diag").front(), R"j({"t":100,"ev":"diag","text":"0FalseFalse50FalseFalse2FalseFalse"})j");
    EXPECT_EQ(run.Events("diag").size(), 2u);  // the event, then the state line
    std::vector<std::string> music;
    for (const auto& l : run.Events("music"))
        if (!Field(l, "slot").empty()) music.push_back(Field(l, "t") + Field(l, "slot"));
    // Only music lines with a slot are kept. The about verb at 200 stops and restarts the music;
    // the music verb at 300 stops it.
    EXPECT_EQ(music, (std::vector<std::string>{"0\"Playing\"", "200\"stop\"", "200\"Playing\"", "300\"stop\""}));
    EXPECT_EQ(Field(run.At(200, "about"), "mode"), "0");
    EXPECT_EQ(Field(run.At(300, "music"), "mode"), "1");
    EXPECT_EQ(Field(run.At(300, "music"), "pic"), "\"StandingG\"");
    EXPECT_EQ(Field(run.At(350, "tick"), "mode"), "1");
}

}  // namespace

// A replay whose stage file has changed is refused before anything runs; a
// malformed one is an error of its own.
TEST_F(SimTest, ReplayWithChangedStageFileOrMalformedText) {
    // Shares the fixture folder, so the replay files sit beside Sim's script and output files.
    TempFolder& temp = folder;
    const std::string stage = temp.File("set.stg");
    WriteText(stage, "bytes as they were recorded");
    const std::string header =
        "plimo-replay 1\nseed 1\nprogress total=0 smile=False speed=False select=False "
        "gravity=False zerog=False reverse=False music=False\n";
    const std::string body = "game-start 0\nevents\n100 open " + stage +
                             "\nend 200 timers=yes mode=0 stage=1 lives=5 total=0 "
                             "digest=0000000000000000\n";
    // The file line names the stage with a hash that does not match the bytes written, so the run
    // is refused with status 1 and no output.
    WriteText(temp.File("changed.replay"), header + "file 0123456789abcdef " + stage + "\n" + body);
    const SimRun changed = Sim({"--replay", temp.File("changed.replay")});
    EXPECT_EQ(changed.status, 1);
    EXPECT_TRUE(changed.lines.empty());
    EXPECT_NE(changed.err.find("ステージファイル " + stage + " はリプレイが記録されたあとで変わっています"),
              std::string::npos)
        << changed.err;

    // A replay with no end line is malformed: status 2.
    WriteText(temp.File("cut.replay"), header + "game-start 0\nevents\n100 down Left\n");
    const SimRun cut = Sim({"--replay", temp.File("cut.replay")});
    EXPECT_EQ(cut.status, 2);
    EXPECT_NE(cut.err.find("終わりの行がありません"), std::string::npos) << cut.err;

    WriteText(temp.File("verb.replay"), header + "game-start 0\nevents\n100 jump\n" +
                                            "end 200 timers=yes mode=0 stage=1 lives=5 total=0 "
                                            "digest=0000000000000000\n");
    const SimRun verb = Sim({"--replay", temp.File("verb.replay")});
    EXPECT_EQ(verb.status, 2);
    EXPECT_NE(verb.err.find("6 行目: 知らない動詞です: \"jump\""), std::string::npos) << verb.err;

    // The recorded end is not reached: the wrong digest is named.
    WriteText(temp.File("wrong.replay"), header + body);
    // This replay runs and prints, but the reached end differs from the recorded one, so the
    // status is 1 and the recorded end is quoted.
    const SimRun wrong = Sim({"--replay", temp.File("wrong.replay")});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_FALSE(wrong.lines.empty());
    EXPECT_NE(wrong.err.find("記録の終わりは mode=0 stage=1 lives=5 total=0 "
                             "digest=0000000000000000"),
              std::string::npos)
        << wrong.err;
}


// plimo-sim takes a replay as every reader does: a pipe or a device is
// refused at once (exit 2), and a replay that asks for more play than its
// lines hold is refused before anything runs.
TEST_F(SimTest, ReplayThatIsNoFileOrRunsForEverIsRefused) {
    TempFolder& temp = folder;
    const std::string pipe = temp.File("pipe.replay");
    // mkfifo makes a named pipe; it is refused at once without being read.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const SimRun fromPipe = Sim({"--replay", pipe});
    EXPECT_EQ(fromPipe.status, 2);
    EXPECT_EQ(fromPipe.err, "plimo-sim: リプレイ " + pipe + ": is a named pipe, not a file\n");
    EXPECT_EQ(Sim({"--replay", "/dev/zero"}).err, "plimo-sim: リプレイ /dev/zero: is a device, not a file\n");

    WriteText(temp.File("year.replay"),
              "plimo-replay 1\nseed 1\nprogress total=0 smile=False speed=False select=False "
              "gravity=False zerog=False reverse=False music=False\ngame-start 0\nevents\n"
              "end 31536000000 timers=yes mode=0 stage=1 lives=5 total=0 digest=00\n");
    const SimRun year = Sim({"--replay", temp.File("year.replay")});
    EXPECT_EQ(year.status, 2);
    EXPECT_NE(year.err.find("6 行目: 終わりがリプレイのイベントの届くより先にあります"), std::string::npos)
        << year.err;
    EXPECT_TRUE(year.lines.empty());
}

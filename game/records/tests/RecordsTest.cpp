// Stage records: the rules of a clear time played through the headless
// runner, the ghost against the run it plays, and the records file.
#include "game/records/Ghost.h"
#include "game/records/Par.h"
#include "game/records/Records.h"
#include "Simulation.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo::records {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "plimo-records-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The script that clears the built-in sample stage.
std::string SampleClear() { return ReadText(std::string(PLIMO_SIM_TESTS) + "/sample-clear.script"); }

// The script's events `shift` ms later and `scale` times as far apart.
std::string Moved(const std::string& script, std::int64_t shift, std::int64_t scale = 1) {
    std::istringstream in(script);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        out += std::to_string(std::stoll(line.substr(0, space)) * scale + shift) + line.substr(space) + "\n";
    }
    return out;
}

struct SimRun {
    explicit SimRun(std::string text, Progress given = {}) : script(std::move(text)), progress(given) {}
    std::string script;
    Progress progress;
    int status = 0;
    std::string err;
    std::vector<PlayState> ticks;  // the state after each tick
};

// Runs the script on the built-in set with the records in `records`.
void Play(SimRun& run, const std::string& records) {
    sim::SimOptions options;
    options.ms = 40000;
    options.progress = run.progress;
    options.recordsPath = records;
    options.stageFolder = fs::path(records).parent_path().string();
    std::vector<replay::ScriptEvent> events;
    std::istringstream in(run.script);
    std::string error;
    ASSERT_TRUE(replay::ParseScript(in, events, error)) << error;
    sim::SimObserver observer;
    observer.afterTick = [&run](std::int64_t, const Cleater& engine) { run.ticks.push_back(engine.State()); };
    std::ostringstream out, err;
    run.status = sim::RunSimulation(options, events, out, err, &observer);
    run.err = err.str();
}

RecordKey Sample(int speed = 50) { return {"builtin", 1, {speed, 2, false}}; }

// A record line of `set` for stage 1 at normal gravity.
std::string Line(const std::string& set, std::int64_t ticks, int speed = 50) {
    return set + " 1 " + std::to_string(speed) + " 2 0 = " + std::to_string(ticks) + " 2026-01-02T03:04 0 d0R\n";
}

class RecordRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TempFolder folder;
        SimRun run(SampleClear());
        Play(run, folder.File("records.ini"));
        const RecordBook book = RecordBook::Parse(ReadText(folder.File("records.ini")));
        ASSERT_EQ(book.All().size(), 1u);
        const Record* record = book.Find(Sample());
        ASSERT_NE(record, nullptr);
        clearTicks_ = record->ticks;
        firstClear_ = *record;
    }
    static inline std::int64_t clearTicks_ = 0;
    static inline Record firstClear_;
};

TEST_F(RecordRules, FirstClearIsTheTicksFromTheStartToTheClearWithItsInputsAndDate) {
    EXPECT_GT(clearTicks_, 100);
    EXPECT_FALSE(firstClear_.inputs.empty());
    EXPECT_EQ(firstClear_.date.size(), 16u);
    // Written back, read again: the same record.
    RecordBook book;
    book.Offer(Sample(), firstClear_);
    const RecordBook read = RecordBook::Parse(book.Text());
    const Record* again = read.Find(Sample());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ticks, firstClear_.ticks);
    EXPECT_EQ(again->inputs, firstClear_.inputs);
}

TEST_F(RecordRules, RecordsByTheRulesOfAClear) {
    const std::string clear = SampleClear();
    // The stage starts again at 250, and its first tick is the one at 250.
    const std::string missFirst = "250 death\n" + Moved(clear, 200);
    const std::string gameOverFirst = "250 death\n250 death\n250 death\n250 death\n250 death\n" + Moved(clear, 200);
    Progress rich;
    rich.total = 10;
    Progress fast;
    fast.speedSet = true;
    const std::int64_t t = clearTicks_;
    struct Case {
        const char* name;
        std::string before;  // the records file before the run ("": none)
        std::string script;
        Progress progress;
        bool unchanged;                                      // the file is left byte for byte
        std::vector<std::pair<RecordKey, std::int64_t>> after;  // the records then
    };
    const std::vector<Case> cases = {
        {"faster", Line("builtin", t + 7), clear, {}, false, {{Sample(), t}}},
        {"slower", Line("builtin", t - 7), clear, {}, true, {{Sample(), t - 7}}},
        {"equal", Line("builtin", t), clear, {}, true, {{Sample(), t}}},
        {"a miss restarts the clock", "", missFirst, {}, false, {{Sample(), t}}},
        {"a continue restarts the clock", "", gameOverFirst, rich, false, {{Sample(), t}}},
        {"other options keep their own record", Line("builtin", t - 7), "0 speed 100\n" + Moved(clear, 0, 2), fast,
         false, {{Sample(), t - 7}, {Sample(100), t}}},
        {"another set's record does not count", Line("0123456789abcdef", 1), clear, {}, false,
         {{Sample(), t}, {{"0123456789abcdef", 1, {50, 2, false}}, 1}}},
        {"no clear, no record", Line("builtin", t + 7), "300 down Space\n310 down Left\n", {}, true,
         {{Sample(), t + 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("records.ini");
        if (!c.before.empty()) WriteText(path, c.before);
        SimRun run(c.script, c.progress);
        Play(run, path);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string text = ReadText(path);
        if (c.unchanged) {
            EXPECT_EQ(text, c.before);
        }
        const RecordBook book = RecordBook::Parse(text);
        EXPECT_EQ(book.All().size(), c.after.size());
        for (const auto& [key, ticks] : c.after) {
            const Record* record = book.Find(key);
            ASSERT_NE(record, nullptr) << key.set << " speed " << key.options.speed;
            EXPECT_EQ(record->ticks, ticks) << key.set << " speed " << key.options.speed;
        }
    }
}

TEST(SetDigest, AnEditedSetIsAnotherSet) {
    TempFolder folder;
    const std::string path = folder.File("a.stg");
    fs::copy_file(std::string(PLIMO_SAMPLE_STAGES) + "/basic.stg", path);
    const std::string before = SetDigest(path);
    EXPECT_EQ(before.size(), 16u);
    EXPECT_EQ(SetDigest(path), before);
    std::ofstream(path, std::ios::binary | std::ios::app) << ' ';
    EXPECT_NE(SetDigest(path), before);
    EXPECT_EQ(SetDigest(""), "builtin");
    EXPECT_EQ(SetDigest(folder.File("none.stg")), "");
}

// The ghost plays the kept inputs on a second engine: it is where the run
// was, tick by tick, whatever came before the run (a miss) and at any speed.
TEST(Ghost, MovesExactlyAsTheRecordedRun) {
    const std::string clear = SampleClear();
    Progress fast;
    fast.speedSet = true;
    struct Case {
        const char* name;
        std::string script;
        Progress progress;
        int speed;
        std::size_t runStart;  // ticks before the run began
    };
    const std::vector<Case> cases = {
        {"from the start", clear, {}, 50, 0},
        {"after a miss", "250 death\n" + Moved(clear, 200), {}, 50, 4},
        {"at another speed", "0 speed 100\n" + Moved(clear, 0, 2), fast, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        SimRun run(c.script, c.progress);
        Play(run, folder.File("records.ini"));
        const RecordBook book = RecordBook::Parse(ReadText(folder.File("records.ini")));
        const Record* record = book.Find(Sample(c.speed));
        ASSERT_NE(record, nullptr);
        // The clearing tick ends the program (an unlock): the states before it.
        ASSERT_GE(run.ticks.size(), c.runStart + static_cast<std::size_t>(record->ticks) - 1);

        Ghost ghost(folder.File(""), c.progress, "", 1, {c.speed, 2, false}, *record);
        ASSERT_TRUE(ghost.Valid());
        for (std::int64_t k = 0; k < record->ticks - 1; ++k) {
            ghost.Tick();
            const PlayState& was = run.ticks[c.runStart + static_cast<std::size_t>(k)];
            const PlayState& is = ghost.State();
            ASSERT_TRUE(is.body.X == was.body.X && is.body.Y == was.body.Y && is.body.Action == was.body.Action &&
                        is.vSpeed == was.vSpeed && is.hSpeed == was.hSpeed && is.bananasLeft == was.bananasLeft &&
                        is.picture == was.picture)
                << "tick " << k + 1 << ": ghost at " << is.body.X << "," << is.body.Y << ", run at " << was.body.X
                << "," << was.body.Y;
        }
        EXPECT_FALSE(ghost.Finished());
        ghost.Tick();
        EXPECT_TRUE(ghost.Finished());
        EXPECT_EQ(ghost.State().bananasLeft, 0);
        // Further ticks of the player leave the ghost where the run ended.
        const PlayState end = ghost.State();
        ghost.Tick();
        EXPECT_EQ(ghost.State(), end);
    }
}

TEST(RecordsFile, ABadLineIsSkippedAndTheRestKept) {
    const std::string good = Line("builtin", 300);
    const std::vector<std::string> bad = {
        "builtin 1 50 2 0 = 300\n",                       // cut short
        "builtin 31 50 2 0 = 300 2026-01-02T03:04 0\n",   // no such stage
        "builtin 1 60 2 0 = 300 2026-01-02T03:04 0\n",    // no such speed
        "builtin 1 50 2 0 = -3 2026-01-02T03:04 0\n",     // negative time
        "builtin 1 50 2 0 = 300 yesterday 0\n",           // no date
        "XYZ 1 50 2 0 = 300 2026-01-02T03:04 0\n",        // no digest
        "builtin 1 50 2 0 = 300 2026-01-02T03:04 0 d5R d4R\n",  // inputs out of order
        "builtin 1 50 2 0 = 300 2026-01-02T03:04 0 d301R\n",    // an input after the clear
        "builtin 1 50 2 0 = 300 2026-01-02T03:04 0 x5R\n",      // no such input
        std::string("builtin 1 50 2 0 = 3\0" "00 2026-01-02T03:04 0\n", 43),
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        int skipped = 0;
        const RecordBook book = RecordBook::Parse(Line("0123456789abcdef", 9) + line + good, &skipped);
        EXPECT_EQ(skipped, 1);
        EXPECT_EQ(book.All().size(), 2u);
        ASSERT_NE(book.Find(Sample()), nullptr);
        EXPECT_EQ(book.Find(Sample())->ticks, 300);
    }
}

TEST(RecordsFile, AFailedWriteLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder.File("records.ini");
    RecordBook book;
    Record run;
    run.ticks = 500;
    run.date = "2026-01-02T03:04";
    run.inputs.assign(5000, RunInput{0, RunInput::Kind::Down, GameKey::Right});
    ASSERT_TRUE(book.Offer(Sample(), run));
    std::string error;
    ASSERT_TRUE(WriteRecords(path, book, error)) << error;
    const std::string old = ReadText(path);

    // A full disk: no file may grow past a few bytes.
    run.ticks = 400;
    ASSERT_TRUE(book.Offer(Sample(), run));
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written = WriteRecords(path, book, error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(ReadText(path), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("")), fs::directory_iterator()), 1)
        << "no temporary file is left";

    // A target that is no regular file is never replaced.
    const std::string fifo = folder.File("pipe.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(WriteRecords(fifo, book, error));
    EXPECT_TRUE(fs::is_fifo(fifo));
    RecordBook read;
    EXPECT_FALSE(ReadRecords(fifo, read, error));
    EXPECT_TRUE(ReadRecords(folder.File("none.ini"), read, error));
    EXPECT_TRUE(read.Empty());
    EXPECT_TRUE(ReadRecords(path, read, error));
    ASSERT_NE(read.Find(Sample()), nullptr);
    EXPECT_EQ(read.Find(Sample())->ticks, 500);
}

Record Clear(std::int64_t ticks, const std::string& date) {
    Record run;
    run.ticks = ticks;
    run.date = date;
    return run;
}

// Two programs that each read the book once and write it later (the game and
// plimo-sim): each write merges with the file as it is, so neither erases
// the other's record, and the better of two records of one key stays. The
// file's link and mode stay as they were.
TEST(RecordsFile, TwoWritersKeepEachOthersRecords) {
    TempFolder folder;
    const std::string real = folder.File("real.ini"), path = folder.File("records.ini");
    WriteText(real, "");
    ::chmod(real.c_str(), 0600);
    fs::create_symlink("real.ini", path);
    RecordBook game, sim;
    std::string error;
    ASSERT_TRUE(ReadRecords(path, game, error));
    ASSERT_TRUE(ReadRecords(path, sim, error));
    const RecordKey stage2{"builtin", 2, {}};
    game.Offer(Sample(), Clear(300, "2026-01-01T00:00"));
    sim.Offer(stage2, Clear(700, "2026-01-02T00:00"));
    sim.Offer(Sample(), Clear(350, "2026-01-02T00:00"));  // worse than the game's
    ASSERT_TRUE(WriteRecords(path, game, error)) << error;
    ASSERT_TRUE(WriteRecords(path, sim, error)) << error;
    game.Offer(Sample(25), Clear(200, "2026-01-03T00:00"));
    ASSERT_TRUE(WriteRecords(path, game, error)) << error;

    RecordBook read;
    ASSERT_TRUE(ReadRecords(path, read, error));
    ASSERT_EQ(read.All().size(), 3u);
    EXPECT_EQ(read.Find(Sample())->ticks, 300);
    EXPECT_EQ(read.Find(stage2)->ticks, 700);
    EXPECT_EQ(read.Find(Sample(25))->ticks, 200);
    EXPECT_TRUE(fs::is_symlink(path));
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// A book that would outgrow what the reader takes loses its oldest records
// under other options first, then the oldest of the rest, never the new
// one; the writer says so.
TEST(RecordsFile, KeptWithinTheReadLimit) {
    TempFolder folder;
    const std::string path = folder.File("records.ini");
    RecordBook old;
    old.Offer({"builtin", 1, {}}, Clear(100, "2026-01-01T00:00"));
    old.Offer({"builtin", 1, {25, 2, false}}, Clear(100, "2026-01-03T00:00"));
    old.Offer({"builtin", 2, {50, 3, true}}, Clear(100, "2026-01-02T00:00"));
    old.Offer({"builtin", 3, {}}, Clear(100, "2026-01-05T00:00"));
    std::string error, note;
    ASSERT_TRUE(WriteRecords(path, old, error)) << error;
    const std::size_t full = ReadText(path).size();

    RecordBook mine;
    mine.Offer({"builtin", 4, {}}, Clear(100, "2025-01-01T00:00"));  // oldest of all, but new
    // Room for the header and three lines of about equal length.
    const std::size_t line = (full - old.Text().find('\n') - 1) / 4;
    ASSERT_TRUE(WriteRecords(path, mine, error, &note, full - line)) << error;
    EXPECT_NE(note.find("2 older records"), std::string::npos) << note;
    RecordBook read;
    ASSERT_TRUE(ReadRecords(path, read, error));
    EXPECT_LE(ReadText(path).size(), full - line);
    EXPECT_NE(read.Find({"builtin", 4, {}}), nullptr);
    EXPECT_NE(read.Find({"builtin", 1, {}}), nullptr);
    EXPECT_NE(read.Find({"builtin", 3, {}}), nullptr);
    EXPECT_EQ(read.Find({"builtin", 2, {50, 3, true}}), nullptr) << "the oldest of other options goes first";
    EXPECT_EQ(read.Find({"builtin", 1, {25, 2, false}}), nullptr);
}

// Pars are found by the digest of the set they were proven on; what a par
// file cannot say is passed over.
TEST(ParFiles, FoundByTheSetsDigest) {
    TempFolder folder;
    WriteText(folder.File("basic.par"), "; comment\nset 0123456789abcdef\n1 57\n2 x\n3 40 9\n31 5\n4 12\n");
    WriteText(folder.File("other.par"), "1 99\n");                            // no set: nothing
    WriteText(folder.File("notes.txt"), "set fedcba9876543210\n1 1\n");      // no par file
    const ParBook book = ParBook::Load({folder.File("")});
    EXPECT_EQ(book.Find("0123456789abcdef", 1), std::optional<std::int64_t>(57));
    EXPECT_EQ(book.Find("0123456789abcdef", 4), std::optional<std::int64_t>(12));
    for (int stage : {2, 3, 5, 31}) EXPECT_FALSE(book.Find("0123456789abcdef", stage).has_value()) << stage;
    EXPECT_FALSE(book.Find("fedcba9876543210", 1).has_value());
    EXPECT_FALSE(book.Find("builtin", 1).has_value());
}

// Two sets in one file: each stage line counts for the set line above it; a
// set that is no hex digest owns its lines and gives them to no other set.
TEST(ParFiles, EachSetKeepsItsOwnLines) {
    ParBook book;
    EXPECT_TRUE(book.Add("set 0123456789abcdef\n1 57\nset fedcba9876543210\n1 99\n2 40\n"
                         "set 0123456789abcdeg\n3 7\nset 0123456789ABCDEF\n4 8\n"));
    EXPECT_EQ(book.Find("0123456789abcdef", 1), std::optional<std::int64_t>(57));
    EXPECT_FALSE(book.Find("0123456789abcdef", 2).has_value());
    EXPECT_EQ(book.Find("fedcba9876543210", 1), std::optional<std::int64_t>(99));
    EXPECT_EQ(book.Find("fedcba9876543210", 2), std::optional<std::int64_t>(40));
    for (const char* set : {"0123456789abcdef", "fedcba9876543210", "0123456789abcdeg", "0123456789ABCDEF"}) {
        EXPECT_FALSE(book.Find(set, 3).has_value()) << set;
        EXPECT_FALSE(book.Find(set, 4).has_value()) << set;
    }
    EXPECT_FALSE(ParBook().Add("set zzzzzzzzzzzzzzzz\n1 5\n"));
}

}  // namespace
}  // namespace plimo::records

// Every replay of tests/replays runs in process on its shipped stage file
// and must give the play state recorded beside it (NAME.expected): a digest
// every 100 ticks and the final mode, stage, lives and banana total. A
// difference names the first checked tick whose state differs.
// PLIMO_RECORD_REPLAYS=1 rewrites the expected files.
#include "game/replay/Script.h"
#include "SimOptions.h"
#include "Simulation.h"
#include "game/core/Cleater.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>

namespace plimo::sim {
namespace {

// Replays and their .expected files are read from the source tree named at build time by
// PLIMO_SOURCE_DIR, not from the build folder.
const std::string kReplays = PLIMO_SOURCE_DIR "/tests/replays/";
const std::string kStages = PLIMO_SOURCE_DIR "/assets/stages/";

// One test case: the replay's base name, which gives NAME.script, NAME.expected and the test's
// displayed name, and the shipped stage file it plays.
struct Replay {
    std::string name;
    std::string stageFile;  // in assets/stages
};

// Lets gtest show a parameter by its name in failure messages instead of its bytes.
void PrintTo(const Replay& r, std::ostream* os) { *os << r.name; }

// The state of one run or of one expected file; digests are keyed by tick, so walking the map
// visits ticks in increasing order.
struct Recorded {
    std::string final;                       // "mode M stage S lives L total T ticks N"
    std::map<std::int64_t, std::string> digests;  // tick -> 16 hex digits
};

// Always exactly 16 lower-case hex digits with leading zeros, e.g. 255 gives "00000000000000ff",
// so digests from a run and from a file compare as plain strings.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string FinalLine(const Cleater& e, std::int64_t ticks) {
    return "mode " + std::to_string(e.GameMode()) + " stage " + std::to_string(e.Body().StageIndex) +
           " lives " + std::to_string(e.Body().Lives) + " total " +
           std::to_string(e.CurrentProgress().total) + " ticks " + std::to_string(ticks);
}

// Accepts and drops every character, so the simulation's output and error text never reach the
// test log.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The options come from the simulator's own command-line parser: all four unlocks, a 900000 ms
// limit, the replay's script and its stage file. EXPECT records a parse failure without leaving
// the function.
Recorded RunReplay(const Replay& replay) {
    SimOptions options;
    std::string error;
    const bool parsed = ParseCommandLine({"--unlock", "smile,speed,select,gravity", "--ms", "900000",
                                          "--script", kReplays + replay.name + ".script",
                                          kStages + replay.stageFile},
                                         options, error);
    EXPECT_TRUE(parsed) << error;
    std::ifstream script(*options.scriptPath, std::ios::binary);
    std::vector<replay::ScriptEvent> events;
    EXPECT_TRUE(replay::ParseScript(script, events, error)) << error;

    Recorded run;
    SimObserver observer;
    // Only ticks divisible by 100 get a digest, so the number of entries shows how far the run
    // got.
    observer.afterTick = [&](std::int64_t ticks, const Cleater& engine) {
        if (ticks % 100 == 0) run.digests[ticks] = Hex(Digest(engine.State()));
    };
    observer.atEnd = [&](std::int64_t ticks, const Cleater& engine) { run.final = FinalLine(engine, ticks); };
    NullBuffer nothing;
    std::ostream out(&nothing), err(&nothing);
    EXPECT_EQ(RunSimulation(options, events, out, err, &observer), 0);
    return run;
}

// Reads what WriteExpected writes. Blank lines and '#' lines are skipped, and a line starting
// "final " gives the final state. Any other line whose first two fields read as a tick and a word
// gives a digest; lines that don't are dropped.
Recorded ReadExpected(const std::string& path) {
    Recorded expected;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("final ", 0) == 0) {
            expected.final = line.substr(6);
            continue;
        }
        std::istringstream fields(line);
        std::int64_t tick = 0;
        std::string digest;
        if (fields >> tick >> digest) expected.digests[tick] = digest;
    }
    return expected;
}

// Binary mode keeps line ends as '\n' alone; the map writes digests in tick order.
void WriteExpected(const std::string& path, const Recorded& run) {
    std::ofstream out(path, std::ios::binary);
    out << "# The play state of this replay: written by ReplayTest (PLIMO_RECORD_REPLAYS=1).\n"
        << "# The final mode, stage, lives and banana total, then a digest every 100 ticks.\n"
        << "final " << run.final << '\n';
    for (const auto& [tick, digest] : run.digests) out << tick << ' ' << digest << '\n';
}

class ReplayTest : public ::testing::TestWithParam<Replay> {};

TEST_P(ReplayTest, GivesTheRecordedStates) {
    const Replay& replay = GetParam();
    const std::string path = kReplays + replay.name + ".expected";
    const Recorded run = RunReplay(replay);
    // Only the exact value "1" records: the run becomes the expectation and the test is skipped
    // rather than compared.
    if (const char* record = std::getenv("PLIMO_RECORD_REPLAYS"); record && std::string(record) == "1") {
        WriteExpected(path, run);
        GTEST_SKIP() << "recorded " << path;
    }
    const Recorded expected = ReadExpected(path);
    // A missing or unreadable file reads as no digests; without this check the loop below would
    // compare nothing and pass.
    ASSERT_FALSE(expected.digests.empty()) << "no recorded states in " << path;
    // Expected ticks are visited in increasing order and ASSERT stops at the first mismatch, so
    // the message names the earliest checked tick that differs.
    for (const auto& [tick, digest] : expected.digests) {
        const auto found = run.digests.find(tick);
        ASSERT_TRUE(found != run.digests.end()) << "the run ended before tick " << tick;
        ASSERT_EQ(found->second, digest) << "the first tick that differs is tick " << tick
                                         << " (states are compared every 100 ticks)";
    }
    // Every expected tick has already matched here, so extra digests mean the run lasted longer
    // than the recording.
    EXPECT_EQ(run.digests.size(), expected.digests.size()) << "the run went on past the recording";
    EXPECT_EQ(run.final, expected.final);
}

// The name lambda gives each instance the replay's name, e.g.
// Shipped/ReplayTest.GivesTheRecordedStates/basic.
INSTANTIATE_TEST_SUITE_P(Shipped, ReplayTest,
                         ::testing::Values(Replay{"basic", "basic.stg"}, Replay{"expert", "expert.stg"},
                                           Replay{"ZeroG", "plimo.myg"}),
                         [](const ::testing::TestParamInfo<Replay>& info) { return info.param.name; });

}  // namespace
}  // namespace plimo::sim

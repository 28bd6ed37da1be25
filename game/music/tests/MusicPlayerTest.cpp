/*
 * Runs MusicPlayer against real SDL with the disk audio driver, which writes the mixed samples to
 * a file, so the tests can tell whether sound came out. Each test has its own scratch folder. The
 * environment variables set in SetUp choose the driver when the player first opens audio. Tests
 * that need FluidSynth skip when the soundfont is absent.
 */
#include "game/music/MusicInfo.h"
#include "game/music/MusicPlayer.h"

#include "MidiFiles.h"

#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace plimo {
namespace {

namespace fs = std::filesystem;
using namespace plimo::testing;

// A scratch folder, and SDL's disk audio driver writing into a file there.
class MusicPlayerTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs and tests from sharing a folder.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("plimo-music-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        audioOut_ = folder_ / "out.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", audioOut_.c_str(), 1);
    }
    // The variables are unset so that a driver choice does not carry over into later tests.
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(folder_);
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // True when the audio written so far holds a sample other than zero.
    bool AudioIsNonSilent() const {
        // A missing output file reads as empty, which counts as silent.
        std::ifstream in(audioOut_, std::ios::binary);
        const std::string samples{std::istreambuf_iterator<char>(in), {}};
        return samples.find_first_not_of('\0') != std::string::npos;
    }

    static void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    fs::path folder_;
    fs::path audioOut_;
};

TEST_F(MusicPlayerTest, PlaysMidiInALoopUntilStopped) {
    if (!fs::exists(kSoundFontPath)) GTEST_SKIP() << "no soundfont at " << kSoundFontPath;
    MusicPlayer player;
    player.PlayLoop(Write("tune.mid", ValidMidi()));
    ASSERT_TRUE(player.Available());
    EXPECT_EQ(player.AudioDriver(), "disk");
    // Playing must hold right after PlayLoop, because PlayLoop opens audio and starts the loop
    // itself.
    ASSERT_TRUE(player.Playing());
    Wait(1500);  // twice the tune's length: still going means it loops
    EXPECT_TRUE(player.Playing());
    player.Stop();
    EXPECT_FALSE(player.Playing());
    // Nonzero samples in the disk file show that FluidSynth rendered the tune.
    EXPECT_TRUE(AudioIsNonSilent());
}

// text.mid has no "MThd" but its .mid name sends it the MIDI way, where CheckMidi refuses it like
// the other three.
TEST_F(MusicPlayerTest, RefusesBrokenMidiFiles) {
    const std::string whole = ValidMidi();
    const std::pair<const char*, std::string> broken[] = {
        {"empty.mid", ""},
        {"truncated.mid", whole.substr(0, whole.size() - 9)},
        {"no-end.mid", Header(0, 1) + Chunk("MTrk", TuneEvents())},
        {"text.mid", "MIDI? No, a shopping list.\n"},
    };
    MusicPlayer player;
    for (const auto& [name, bytes] : broken) {
        player.PlayLoop(Write(name, bytes));
        EXPECT_FALSE(player.Playing()) << name;
    }
    Wait(300);
    player.Stop();
    // The device opened on the first PlayLoop, even though no file played.
    EXPECT_TRUE(player.Available());
    // Nothing was loaded, so the disk file holds only zero samples, if it exists at all.
    EXPECT_FALSE(AudioIsNonSilent());
}

TEST_F(MusicPlayerTest, NewFileReplacesTheOldAndMissingFilesStopIt) {
    if (!fs::exists(kSoundFontPath)) GTEST_SKIP() << "no soundfont at " << kSoundFontPath;
    MusicPlayer player;
    const std::string tune = Write("tune.mid", ValidMidi());
    player.PlayLoop(tune);
    ASSERT_TRUE(player.Playing());
    // Each PlayLoop halts the current song first, so a path that cannot be played leaves silence.
    player.PlayLoop((folder_ / "gone.mid").string());
    EXPECT_FALSE(player.Playing());
    player.PlayLoop(tune);
    EXPECT_TRUE(player.Playing());
    player.PlayLoop(folder_.string());  // a folder is no music file
    EXPECT_FALSE(player.Playing());
    // The content is not MIDI and the name is not MIDI, so it goes to Mix_LoadMUS, which cannot
    // decode it.
    player.PlayLoop(Write("noise.ogg", "not really ogg"));
    EXPECT_FALSE(player.Playing());
}

// SDL would take SIGINT and SIGTERM for its own event queue; the program
// must still end on them.
TEST_F(MusicPlayerTest, LeavesTheTerminationSignalsAlone) {
    // The handlers are read before any SDL use, then compared after audio is up.
    struct sigaction before[2] {}, after[2] {};
    const int signals[2] = {SIGINT, SIGTERM};
    for (int i = 0; i < 2; ++i) ::sigaction(signals[i], nullptr, &before[i]);
    MusicPlayer player;
    player.PlayLoop(Write("tune.mid", ValidMidi()));
    ASSERT_TRUE(player.Available());
    for (int i = 0; i < 2; ++i) {
        ::sigaction(signals[i], nullptr, &after[i]);
        EXPECT_EQ(after[i].sa_handler, before[i].sa_handler) << "signal " << signals[i];
    }
}

// The unknown driver name makes opening audio fail. Because the open is tried only once, the
// second PlayLoop does not retry.
TEST_F(MusicPlayerTest, WithoutADeviceEverythingIsASilentNoOp) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MusicPlayer player;
    player.PlayLoop(Write("tune.mid", ValidMidi()));
    EXPECT_FALSE(player.Available());
    EXPECT_FALSE(player.Playing());
    player.Stop();
    player.PlayLoop(Write("tune.mid", ValidMidi()));
    EXPECT_TRUE(player.AudioDriver().empty());
    bool mentionsDriver = false;
    for (const auto& line : MusicSystemInfo()) {
        // rfind at position 0 tests for a prefix. After the failure, MusicSystemInfo reports "none
        // (...)" with the stored error.
        mentionsDriver |= line.rfind("Audio driver: none", 0) == 0;
    }
    EXPECT_TRUE(mentionsDriver);
}

}  // namespace
}  // namespace plimo

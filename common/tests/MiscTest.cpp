/*
 * Tests Misc helpers: path checks, the program's own folder, counter steppers that share one
 * direction, and colour arithmetic on values with red in the low byte.
 */
#include "common/Misc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(ExistingPath, FileFolderAndMissing) {
    const fs::path dir = fs::temp_directory_path() / "misc_existing_path";
    fs::create_directories(dir);
    const fs::path file = dir / "a.bmp";
    std::ofstream(file) << "x";

    EXPECT_EQ(Misc::ExistingPath(file.string()), file.string());
    EXPECT_EQ(Misc::ExistingPath(dir.string()), "");  // a folder does not count
    EXPECT_EQ(Misc::ExistingPath((dir / "missing.bmp").string()), "");
    // Only an existing file counts: a folder, a missing path and empty text all give empty.
    EXPECT_EQ(Misc::ExistingPath(""), "");
    fs::remove_all(dir);
}

TEST(EnsureTrailingSeparator, Cases) {
    // Empty text becomes the root "/".
    EXPECT_EQ(Misc::EnsureTrailingSeparator(""), "/");
    EXPECT_EQ(Misc::EnsureTrailingSeparator("/"), "/");
    EXPECT_EQ(Misc::EnsureTrailingSeparator("/usr/games"), "/usr/games/");
    EXPECT_EQ(Misc::EnsureTrailingSeparator("/usr/games/"), "/usr/games/");
}

TEST(ApplicationFolder, IsTheTestProgramsFolder) {
    const std::string folder = Misc::ApplicationFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The folder must hold the test program itself, common_tests.
    EXPECT_TRUE(fs::exists(fs::path(folder) / "common_tests"));
}

TEST(PingPongStep, SharedDirectionRunsBackAndForth) {
    // The direction is one value shared by every counter, so it is reset first to make the run
    // repeatable.
    Misc::PingPongDirection() = 0;
    std::int16_t counter = 0;
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        Misc::PingPongStep(counter, 0, 2);
        seen.push_back(counter);
    }
    // The first call only turns the direction upward.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 1, 0, 1, 2, 1}));

    // The last step went down from 2 to 1; another caller keeps going down.
    std::int16_t other = 5;
    // other starts at 5 and steps down to 4, since the shared direction is still downward from the
    // first counter.
    Misc::PingPongStep(other, 0, 9);
    EXPECT_EQ(other, 4);
}

TEST(WrapStep, WrapsPastHigh) {
    std::int16_t frame = 0;
    // Each call adds one; past high, the frame goes back to low.
    Misc::WrapStep(frame, 0, 1);
    EXPECT_EQ(frame, 1);
    Misc::WrapStep(frame, 0, 1);
    EXPECT_EQ(frame, 0);
}

TEST(ContrastLabelColour, Table) {
    struct Case {
        std::int32_t colour;
        std::int32_t expected;
    };
    // White when the average of the three channels is at most 128, black above it: 0x818181
    // averages 129, so it gets black.
    const Case cases[] = {
        {0x808080, Misc::kWhite},  // average exactly 128
        {0x818181, Misc::kBlack},
        {0xFFFFFF, Misc::kBlack},
        {0x000000, Misc::kWhite},
        {0x0000FF, Misc::kWhite},  // pure red averages 85
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Misc::ContrastLabelColour(c.colour), c.expected) << std::hex << c.colour;
    }
}

TEST(ColourComponents, RedInLowByte) {
    // 0x123456 splits into red 0x56, green 0x34 and blue 0x12.
    EXPECT_EQ(Misc::ColourRed(0x123456), 0x56);
    EXPECT_DOUBLE_EQ(Misc::ColourGreen(0x123456), 0x34);
    EXPECT_DOUBLE_EQ(Misc::ColourBlue(0x123456), 0x12);
}

}  // namespace

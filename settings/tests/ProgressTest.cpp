/*
 * Tests the text conversion of the progress record, the shared truth-value rule, and the
 * unlock-file renames on real files. TempFolder makes a unique folder with mkdtemp and removes it
 * with all its contents when destroyed; each UnlockFilesTest gets a fresh one from its fixture.
 * The table-driven cases trace each stored text through ReadTruthText and ProgressFromTexts.
 */
#include "settings/Progress.h"
#include "settings/UnlockFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace plimo {
namespace test {

// Not copyable: two copies would each remove the same folder.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plimo-progress-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, which is why the pattern is a writable
        // std::string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // The trailing slash makes InFolder take its no-extra-slash branch.
    std::string Folder() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

inline void WriteText(const std::string& path, const std::string& text) {
    // Binary mode writes the text exactly as given.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace test

namespace {

using Texts = std::array<const std::string*, 13>;

TEST(ProgressTexts, RoundTripInKeyOrder) {
    Progress p;
    p.total = 1234;
    p.smile = true;
    p.gravitySet = true;
    p.music = true;
    p.musicFile(MusicSlot::GameOver) = "/music/over.mid";
    const auto texts = ProgressToTexts(p);
    // Indexes follow kProgressKeys: 0 is Get Total, 1 Smile, 2 Speed Set, 4 Gravity Set, 7 Music
    // and 12 Music File Game Over.
    EXPECT_EQ(texts[0], "1234");
    EXPECT_EQ(texts[1], "True");
    EXPECT_EQ(texts[2], "False");
    EXPECT_EQ(texts[4], "True");
    EXPECT_EQ(texts[7], "True");
    EXPECT_EQ(texts[12], "/music/over.mid");

    Texts in;
    // The pointers refer to texts, which lives until the end of the test.
    for (std::size_t i = 0; i < 13; ++i) in[i] = &texts[i];
    const Progress back = ProgressFromTexts(in);
    EXPECT_EQ(back.total, 1234);
    EXPECT_TRUE(back.smile && back.gravitySet && back.music);
    EXPECT_FALSE(back.speedSet || back.stageSelect || back.zeroGStage || back.reverse);
    EXPECT_EQ(back.musicFile(MusicSlot::GameOver), "/music/over.mid");
}

TEST(ProgressTexts, MissingKeysGiveTheFirstRunDefaults) {
    // All pointers are null, meaning every key is missing.
    Texts none{};
    const Progress p = ProgressFromTexts(none);
    EXPECT_EQ(p.total, 0);
    EXPECT_FALSE(p.smile || p.speedSet || p.stageSelect || p.gravitySet || p.zeroGStage ||
                 p.reverse || p.music);
    for (const auto& f : p.musicFiles) EXPECT_TRUE(f.empty());
}

TEST(ProgressTexts, BadValuesReadAsDefaults) {
    struct Case {
        std::string total;
        std::int16_t expectedTotal;
        std::string flag;
        bool expectedFlag;
    };
    // Traces: "5001" is over kMaxTotal and gives 0. "-1" gives total 0 but flag true, since it is
    // non-zero. " 7 " is trimmed to 7. "12x" has trailing text and gives 0. An empty flag and
    // "yes" are no truth values and give false. "2.5" gives true.
    const Case cases[] = {
        {"12", 12, "True", true},     {"abc", 0, "true", true},   {"5001", 0, "FALSE", false},
        {"-1", 0, "-1", true},        {"5000", 5000, "0", false}, {" 7 ", 7, "yes", false},
        {"12x", 0, "", false},        {"", 0, "2.5", true},
    };
    for (const auto& c : cases) {
        Texts in{};
        // Only the total and Smile are present; the other keys read as missing.
        in[0] = &c.total;
        in[1] = &c.flag;
        const Progress p = ProgressFromTexts(in);
        EXPECT_EQ(p.total, c.expectedTotal) << "total \"" << c.total << "\"";
        EXPECT_EQ(p.smile, c.expectedFlag) << "flag \"" << c.flag << "\"";
    }
}

// One reading for the game and the remover; "0x1" is no truth value.
TEST(TruthText, OneRuleForEveryReader) {
    const struct {
        const char* text;
        std::optional<bool> expected;
    } cases[] = {
        {"True", true},   {"FALSE", false}, {" true ", true}, {"2.5", true},     {"-1", true},
        {"+1", true},     {"1e3", true},    {"0", false},     {"0.0", false},    {"", std::nullopt},
        {"yes", std::nullopt}, {"1x", std::nullopt}, {"0x1", std::nullopt}, {"0x0", std::nullopt},
        {"Truex", std::nullopt}, {"1 1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadTruthText(c.text), c.expected) << '"' << c.text << '"';
        const std::string text = c.text;
        std::array<const std::string*, 13> in{};
        in[5] = &text;
        // Through ProgressFromTexts an empty result becomes false.
        EXPECT_EQ(ProgressFromTexts(in).zeroGStage, c.expected.value_or(false)) << '"' << c.text << '"';
    }
}

class UnlockFilesTest : public ::testing::Test {
protected:
    bool Exists(const std::string& name) { return std::filesystem::exists(folder.File(name)); }
    test::TempFolder folder;
};

TEST_F(UnlockFilesTest, RenamesBothFiles) {
    test::WriteText(folder.File("plimo.myg"), "stage");
    test::WriteText(folder.File("plimo.sec"), "bitmap");
    EXPECT_EQ(RenameUnlockFiles(folder.Folder()), 2);
    EXPECT_TRUE(Exists("ZeroG.stg") && Exists("NonOil.bmp"));
    EXPECT_FALSE(Exists("plimo.myg") || Exists("plimo.sec"));
}

// ZeroG.stg is already taken, so the first rename is refused and the second still happens: 1
// renamed.
TEST_F(UnlockFilesTest, RenamesWhatCanBeRenamedAndOverwritesNothing) {
    test::WriteText(folder.File("plimo.myg"), "hidden stage");
    test::WriteText(folder.File("ZeroG.stg"), "the player's own file");
    test::WriteText(folder.File("plimo.sec"), "bitmap");
    EXPECT_EQ(RenameUnlockFiles(folder.Folder()), 1);
    EXPECT_TRUE(Exists("plimo.myg"));
    EXPECT_TRUE(Exists("NonOil.bmp"));
    std::ifstream kept(folder.File("ZeroG.stg"));
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "the player's own file");

    test::TempFolder empty;
    // No files at all: nothing is renamed.
    EXPECT_EQ(RenameUnlockFiles(empty.Folder()), 0);
}

TEST_F(UnlockFilesTest, RenamesBackWithTheSameCare) {
    test::WriteText(folder.File("ZeroG.stg"), "stage");
    test::WriteText(folder.File("NonOil.bmp"), "bitmap");
    // plimo.sec already exists, so NonOil.bmp stays while ZeroG.stg goes back to plimo.myg.
    test::WriteText(folder.File("plimo.sec"), "older");
    EXPECT_EQ(RenameUnlockFilesBack(folder.Folder()), 1);
    EXPECT_TRUE(Exists("plimo.myg") && Exists("NonOil.bmp"));
    EXPECT_FALSE(Exists("ZeroG.stg"));
    std::ifstream kept(folder.File("plimo.sec"));
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "older");
}

// Neither a dangling link under the new name nor a folder under the old one
// is renamed over or moved.
TEST_F(UnlockFilesTest, NoReplaceCoversLinksAndFolders) {
    test::WriteText(folder.File("plimo.myg"), "stage");
    // A dangling symlink takes the shown name. lstat sees it, and link fails with EEXIST.
    std::filesystem::create_symlink(folder.File("nowhere"), folder.File("ZeroG.stg"));
    // A folder under the hidden name fails IsRegularFile, so it is never moved.
    std::filesystem::create_directory(folder.File("plimo.sec"));
    EXPECT_FALSE(RenameNoReplace(folder.File("plimo.myg"), folder.File("ZeroG.stg")));
    EXPECT_EQ(RenameUnlockFiles(folder.Folder()), 0);
    EXPECT_TRUE(Exists("plimo.myg"));
    // std::filesystem::exists follows links and would report a dangling link as absent, so the
    // link itself is checked with is_symlink.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("ZeroG.stg")));
    EXPECT_FALSE(Exists("NonOil.bmp"));
}

}  // namespace
}  // namespace plimo

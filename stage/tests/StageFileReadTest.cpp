/*
 * Tests the stage file readers against hand-built files. The game reader keeps row lines as text,
 * the editor reader decodes them into cells, and both must leave their targets untouched on any
 * error. Each test writes its files into its own temporary folder. The checking mode of
 * ParseStageFile and the tile bitmap lookup are tested too.
 */
#include "TestFiles.h"
#include "stage/ShiftJis.h"
#include "stage/StageFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace plimo {
namespace {

using testing::Lines;
using testing::Sjis;
using testing::TempFolder;
using testing::WriteBytes;


// A one-stage file of 4 by 3 cells; `last` is the last line.
std::string SmallFile(const std::string& last = "End") {
    // Traced line by line: friction 20, an empty bitmap path, one stage and 3 lives, colour 255,
    // the title, then maxX 3, maxY 2 and start (1,1). Next come two bananas at (6,1) and (2,1),
    // three row lines for rows 0 to 2, and finally `last`.
    return Lines({" 20 ", "", "1,3", " 255 ", Sjis("タイトル"), "3,2,1,1", " 2 ", "6,1", "2,1",
                  "1  2", "0", "0111", last});
}

// The sets live on the heap through unique_ptr, and each test gets a fresh temporary folder.
struct ReaderTest : ::testing::Test {
    TempFolder folder;
    std::unique_ptr<GameStageSet> game = std::make_unique<GameStageSet>();
    std::unique_ptr<StageRows> rows = std::make_unique<StageRows>();
    std::unique_ptr<EditorStageSet> editor = std::make_unique<EditorStageSet>();
    StageFileError error;

    // Writing the same name again replaces the earlier bytes, which the looping tests rely on.
    std::string Write(const std::string& bytes, const std::string& name = "t.stg") {
        const std::string path = folder.File(name);
        WriteBytes(path, bytes);
        return path;
    }
};

TEST_F(ReaderTest, GameReaderTakesEveryField) {
    const std::string path = Write(SmallFile());
    ASSERT_TRUE(ReadGameStageFile(path, *game, *rows, error)) << error.text();
    EXPECT_EQ(game->friction, 20);  // " 20 " reads back as 20
    EXPECT_EQ(game->count, 1);
    EXPECT_EQ(game->lives, 3);
    EXPECT_EQ(game->backColour, 255);
    const GameStageInfo& s = game->stages[1];
    EXPECT_EQ(s.title, "タイトル");
    EXPECT_EQ(s.maxX, 3);
    EXPECT_EQ(s.maxY, 2);
    EXPECT_EQ(s.bananaCount, 2);
    EXPECT_EQ(s.banana(1).X, 6);  // column first
    EXPECT_EQ(s.banana(1).Y, 1);
    EXPECT_EQ((*rows)[1][0], "1  2");
    EXPECT_EQ((*rows)[1][2], "0111");
    EXPECT_EQ(game->endingType, 0);
}

// endingType is set to 9 before each read, so a reader that left it alone would fail the check; "
// 2 " shows that padding is accepted.
TEST_F(ReaderTest, EndingTypeFromTheLastLine) {
    const std::pair<std::string, int> cases[] = {{"End", 0}, {"1", 1}, {"2", 2}, {" 2 ", 2}};
    for (const auto& [last, type] : cases) {
        game->endingType = 9;
        ASSERT_TRUE(ReadGameStageFile(Write(SmallFile(last)), *game, *rows, error)) << last;
        EXPECT_EQ(game->endingType, type) << last;
    }
}

// Cells outside the file's 4 by 3 area, stage 2 and banana slot 5 are set beforehand, to prove
// that the editor reader writes only what the file names. Spaces and the short row "0" decode as
// 0.
TEST_F(ReaderTest, EditorReaderDecodesAndKeepsWhatTheFileDoesNotName) {
    editor->stages[1].cells.set(10, 10, 1);  // outside the new stage
    editor->stages[2].title = "kept";
    editor->stages[1].banana(5) = {9, 9};
    ASSERT_TRUE(ReadEditorStageFile(Write(SmallFile()), *editor, error)) << error.text();
    const EditorStageInfo& s = editor->stages[1];
    const int expected[3][4] = {{1, 0, 0, 2}, {0, 0, 0, 0}, {0, 1, 1, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(s.cells.at(c, r), expected[r][c]);
    EXPECT_EQ(s.cells.at(10, 10), 1);
    EXPECT_EQ(editor->stages[2].title, "kept");
    EXPECT_EQ(s.banana(5).X, 9);
    EXPECT_EQ(editor->lives, 3);
}

// Half-width ｱ is one Shift_JIS byte and full-width ア is two, yet each takes one column. The game
// cells are cleared and rebuilt with DecodeRows, so the row decoder is checked as well as the
// editor reader.
TEST_F(ReaderTest, KanaInARowTakeOneColumnEach) {
    const std::string file = Lines({" 20 ", "", "1,3", " 255 ", "t", "3,0,1,0", " 1 ", "1,0",
                                    Sjis("ｱ1ア2"), "End"});
    ASSERT_TRUE(ReadEditorStageFile(Write(file), *editor, error)) << error.text();
    ASSERT_TRUE(ReadGameStageFile(Write(file), *game, *rows, error)) << error.text();
    game->stages[1].cells = {};
    DecodeRows(*game, *rows);
    const int expected[4] = {0, 1, 0, 2};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(editor->stages[1].cells.at(c, 0), expected[c]) << c;
        EXPECT_EQ(game->stages[1].cells.at(c, 0), expected[c]) << c;
    }
}

// Lines end in LF only, and text after a closing quote is dropped. Spaces around numbers are
// allowed, and "xyz" reads as 0 without an error in this mode. The title keeps its comma inside
// the quotes, and with zero bananas the three rows follow directly.
TEST_F(ReaderTest, FieldRules) {
    // Quotes, commas, leading spaces, numbers that are not numbers, LF-only lines.
    const std::string file = " 5 \n\"a, b.bmp\" ignored\n  1 , 2\nxyz\n\"t,1\"\n3,2,1,1\n0\n0\n0\n0\nEnd\n";
    ASSERT_TRUE(ReadGameStageFile(Write(file), *game, *rows, error)) << error.text();
    EXPECT_EQ(game->friction, 5);
    EXPECT_EQ(game->bitmapPath, "a, b.bmp");
    EXPECT_EQ(game->count, 1);
    EXPECT_EQ(game->lives, 2);
    EXPECT_EQ(game->backColour, 0);  // "xyz" reads as 0
    EXPECT_EQ(game->stages[1].title, "t,1");
    EXPECT_EQ(game->stages[1].bananaCount, 0);
}

TEST_F(ReaderTest, EmptyTitleAndPathReadBackEmpty) {
    const std::string file = Lines({" 10 ", "", "1,5", " 0 ", "", "2,2,1,1", " 0 ", "0", "0", "0", "End"});
    ASSERT_TRUE(ReadEditorStageFile(Write(file), *editor, error)) << error.text();
    EXPECT_EQ(editor->stages[1].title, "");
    EXPECT_EQ(editor->bitmapPath, "");
}

// Each case gives the bytes, the line the error must name and a fragment its message must hold.
// Both readers must fail and leave stage 1's title as "before".
TEST_F(ReaderTest, BadFilesAreErrorsNamingTheLineAndTouchNothing) {
    struct Case {
        std::string bytes;
        int line;
        std::string mention;
    };
    const std::string head = Lines({" 10 ", "", "1,5", " 0 ", "t"});
    const Case cases[] = {
        {Lines({" 10 ", "", "1,5"}), 4, "途中で終わって"},
        {head + Lines({"3,2,1,1", " 1 ", "1,1", "0"}), 10, "1 行目"},
        {Lines({" 10 ", "", "31,5", " 0 "}), 3, "1～30 の範囲外"},
        {Lines({" 10 ", "", "0,5", " 0 "}), 3, "1～30 の範囲外"},
        {head + Lines({"40,2,1,1"}), 6, "maxX 40"},
        {head + Lines({"3,-1,1,1"}), 6, "maxY -1"},
        {head + Lines({"3,2,1,1", " 6 "}), 7, "バナナの数 6"},
        {Lines({" 40000 "}), 1, "16 ビット"},
        {Lines({" 10 ", "", "1,5", " 99999999999 "}), 4, "32 ビット"},
        {Lines({" 10 ", "\x82", "1,5"}), 2, "Shift_JIS"},
    };
    for (const Case& c : cases) {
        game->stages[1].title = "before";
        editor->stages[1].title = "before";
        const std::string path = Write(c.bytes);
        StageFileError gameError, editorError;
        EXPECT_FALSE(ReadGameStageFile(path, *game, *rows, gameError)) << c.mention;
        EXPECT_FALSE(ReadEditorStageFile(path, *editor, editorError)) << c.mention;
        EXPECT_EQ(gameError.line, c.line) << gameError.text();
        EXPECT_NE(gameError.message.find(c.mention), std::string::npos) << gameError.text();
        EXPECT_NE(gameError.text().find(path), std::string::npos);
        EXPECT_EQ(game->stages[1].title, "before");
        EXPECT_EQ(editor->stages[1].title, "before");
    }
}

TEST_F(ReaderTest, EditorReaderNeedsNoLastLine) {
    std::string file = SmallFile();
    // The five bytes are "End" and its CR LF.
    file.erase(file.size() - 5);  // drop "End\r\n"
    EXPECT_TRUE(ReadEditorStageFile(Write(file), *editor, error)) << error.text();
    EXPECT_FALSE(ReadGameStageFile(Write(file), *game, *rows, error));
    EXPECT_NE(error.message.find("途中で終わって"), std::string::npos);
}

TEST_F(ReaderTest, MissingOrHugeFile) {
    EXPECT_FALSE(ReadGameStageFile(folder.File("none.stg"), *game, *rows, error));
    EXPECT_NE(error.text().find("none.stg"), std::string::npos);

    // Something else named .stg (a film, a disk image): refused before it is read in.
    const std::string huge = Write(SmallFile(), "huge.stg");
    // 64 << 20 bytes is 64 MiB. The title still reading "before" shows that nothing was parsed
    // into the set.
    std::filesystem::resize_file(huge, 64u << 20);
    game->stages[1].title = "before";
    EXPECT_FALSE(ReadGameStageFile(huge, *game, *rows, error));
    EXPECT_NE(error.message.find("大きすぎ"), std::string::npos) << error.text();
    EXPECT_EQ(game->stages[1].title, "before");
}

TEST_F(ReaderTest, CheckingReadListsProblemsAndGoesOn) {
    const std::string file = Lines({" 10 ", "", "1,5", " x ", "t", "45,2,1,1", " 7 ", "1,1", "1,1",
                                    "1,1", "1,1", "1,1", "1,1", "1,1", "0", "0", "0", "End"});
    StageFileContents contents;
    ASSERT_TRUE(ParseStageFile(Write(file), StageReader::Game, ReadMode::Checking, contents, error))
        << error.text();
    ASSERT_EQ(contents.problems.size(), 3u);
    EXPECT_EQ(contents.problems[0].line, 4);  // not a number
    EXPECT_EQ(contents.problems[1].line, 6);  // maxX 45
    EXPECT_EQ(contents.problems[2].line, 7);  // banana count 7
}

TEST(TileBitmapPath, RelativeAbsoluteAndForeignPaths) {
    TempFolder folder;
    // Only tiles.bmp exists in the folder.
    WriteBytes(folder.File("tiles.bmp"), "BM");
    const std::string stage = folder.File("set.stg");
    EXPECT_EQ(ResolveTileBitmapPath(stage, "tiles.bmp"), folder.File("tiles.bmp"));
    EXPECT_EQ(ResolveTileBitmapPath(stage, folder.File("tiles.bmp")), folder.File("tiles.bmp"));
    // A drive-letter path and a backslash path both fall back to the name beside the stage file; a
    // missing name and an empty path both give empty.
    EXPECT_EQ(ResolveTileBitmapPath(stage, "C:\\Games\\plimo\\tiles.bmp"), folder.File("tiles.bmp"));
    EXPECT_EQ(ResolveTileBitmapPath(stage, "sets\\tiles.bmp"), folder.File("tiles.bmp"));
    EXPECT_EQ(ResolveTileBitmapPath(stage, "missing.bmp"), "");
    EXPECT_EQ(ResolveTileBitmapPath(stage, ""), "");
}

}  // namespace
}  // namespace plimo

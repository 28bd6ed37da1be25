#include "stage/StageSet.h"

#include <gtest/gtest.h>

#include <memory>

namespace plimo {
namespace {

struct GameFixture : ::testing::Test {
    std::unique_ptr<GameStageSet> set = std::make_unique<GameStageSet>();
    std::unique_ptr<StageRows> rows = std::make_unique<StageRows>();
};

TEST_F(GameFixture, SampleSetDecodesItsRows) {
    BuildSampleSet(*set, *rows);
    ClearCells(*set);
    DecodeRows(*set, *rows);
    const GameStageInfo& s = set->stages[1];
    EXPECT_EQ(s.title, "サンプルステージ");
    EXPECT_EQ(s.maxX, 15);
    EXPECT_EQ(s.maxY, 8);
    EXPECT_EQ(s.cells.at(4, 6), 0);   // the start cell is open
    EXPECT_EQ(s.cells.at(4, 7), 1);   // with a block below it
    EXPECT_EQ(s.cells.at(11, 3), 2);  // the third banana lies on a hazard
    EXPECT_EQ(s.cells.at(0, 0), 2);
    EXPECT_EQ(s.cells.at(15, 2), 2);
    EXPECT_EQ(s.cells.at(16, 2), 0);  // outside the stage
    EXPECT_EQ(s.banana(3).X, 11);
    EXPECT_EQ(s.banana(3).Y, 3);
}

TEST_F(GameFixture, RowTextsShortLongAndOdd) {
    set->count = 1;
    GameStageInfo& s = set->stages[1];
    s.maxX = 4;
    s.maxY = 2;
    (*rows)[1][0] = "1";         // shorter than the stage: the rest is open
    (*rows)[1][1] = "1234567";   // longer: cut at maxX
    (*rows)[1][2] = "9 x-3";     // space and other characters give 0
    s.cells.set(6, 1, 7);        // outside the rectangle: cleared by ClearCells
    ClearCells(*set);
    DecodeRows(*set, *rows);
    const int expected[3][6] = {{1, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 0}, {9, 0, 0, 0, 3, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(s.cells.at(c, r), expected[r][c]) << c << "," << r;
    EXPECT_EQ(s.cells.at(6, 1), 0);
}

// A hand-edited row with half-width and full-width kana: each character is
// one column, whatever the length of its UTF-8 form.
TEST_F(GameFixture, RowTextsCountCharactersNotBytes) {
    set->count = 1;
    GameStageInfo& s = set->stages[1];
    s.maxX = 6;
    s.maxY = 1;
    (*rows)[1][0] = "1ｱ2アx3９";  // a full-width digit is no digit
    (*rows)[1][1] = "ぷりも1";
    ClearCells(*set);
    DecodeRows(*set, *rows);
    const int expected[2][7] = {{1, 0, 2, 0, 0, 3, 0}, {0, 0, 0, 1, 0, 0, 0}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(s.cells.at(c, r), expected[r][c]) << c << "," << r;
}

TEST_F(GameFixture, DemoStageFillsSlotZeroAndRedecodes) {
    BuildSampleSet(*set, *rows);
    ClearCells(*set);
    BuildDemoStage(*set, *rows);
    const GameStageInfo& demo = set->stages[0];
    EXPECT_EQ(demo.maxX, 13);
    EXPECT_EQ(demo.maxY, 9);
    EXPECT_EQ(demo.cells.at(5, 5), 0);
    EXPECT_EQ(demo.cells.at(5, 6), 1);
    EXPECT_EQ(demo.cells.at(13, 0), 5);
    EXPECT_EQ(demo.startX, 5);
    EXPECT_EQ(demo.startY, 5);
    EXPECT_EQ(demo.bananaCount, 1);
    EXPECT_EQ(demo.banana(1).X, -1);
    EXPECT_EQ(set->stages[1].cells.at(4, 7), 1);  // stage 1 decoded again
}

TEST(CellGrid, OutsideReadsOpenAndIgnoresWrites) {
    CellGrid<kGameGridRows> grid;
    grid.set(-1, 0, 1);
    grid.set(40, 0, 1);
    grid.set(0, 42, 1);
    EXPECT_EQ(grid.at(-1, 0), 0);
    EXPECT_EQ(grid.at(0, 41), 0);
    EXPECT_EQ(grid.at(0, 42), 0);
    grid.set(39, 41, 1);
    EXPECT_EQ(grid.at(39, 41), 1);
}

TEST(EditorDocument, NewDocumentKeepsLivesColourAndBitmap) {
    auto set = std::make_unique<EditorStageSet>();
    set->lives = 9;
    set->backColour = 0x123456;
    set->bitmapPath = "tiles.bmp";
    set->count = 3;
    set->stages[2].title = "old";
    set->stages[1].cells.set(3, 3, 1);
    NewDocumentData(*set);
    EXPECT_EQ(set->count, 1);
    EXPECT_EQ(set->friction, 10);
    EXPECT_EQ(set->lives, 9);
    EXPECT_EQ(set->backColour, 0x123456);
    EXPECT_EQ(set->bitmapPath, "tiles.bmp");
    EXPECT_EQ(set->stages[1].title, "ステージ1");
    EXPECT_EQ(set->stages[1].maxX, 7);
    EXPECT_EQ(set->stages[1].cells.at(3, 3), 0);
    EXPECT_EQ(set->stages[1].banana(1).X, 1);
    EXPECT_EQ(set->stages[2].title, "");
    EXPECT_EQ(NewStageTitle(2), "ステージ2");
}

}  // namespace
}  // namespace plimo

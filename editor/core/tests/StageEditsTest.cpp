/*
 * Checks the single-stage edit helpers on a stage set to the new-stage defaults. They place the
 * start and bananas from pixel positions, paint one cell, word the start label, size the map's
 * scroll bars, find the marker under a point and hold hand-made sizes inside the grid. Pixels
 * become cells at 32 pixels a cell, so pixel 100 is column 3. The table-driven cases carry a name,
 * which PrintTo gives to the test listing.
 */
#include "editor/core/StageEdits.h"

#include <gtest/gtest.h>

#include <ostream>

namespace plimo::mod1 {
namespace {

// The comments below rely on the defaults: maxX = maxY = 7, with the start and banana 1 at (1, 1).
EditorStageInfo EightByEight() {
    EditorStageInfo stage;
    ApplyNewStageDefaults(stage);
    return stage;
}

// A pixel point, whether PlaceStart takes it, and the start cell expected afterwards. When the
// point is refused, the start stays at (1, 1).
struct StartCase {
    const char* what;
    int x, y;
    bool accepted;
    int column, row;
};

// Test listings name a case by what it checks.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.what; }

class PlaceStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(PlaceStartTest, AcceptsOnlyCellsInsideTheBorder) {
    const StartCase& c = GetParam();
    EditorStageInfo stage = EightByEight();  // 256 pixels wide, start (1, 1)
    EXPECT_EQ(PlaceStart(stage, c.x, c.y, 256), c.accepted) << c.what;
    EXPECT_EQ(stage.startX, c.column) << c.what;
    EXPECT_EQ(stage.startY, c.row) << c.what;
}

// Column 0, row 0 and column maxX 7 (x = 224) are refused. x = 223 is still column 6 and is taken.
// Row maxY is allowed even though column maxX is not: y = 255 gives (3, 7).
INSTANTIATE_TEST_SUITE_P(
    Cells, PlaceStartTest,
    ::testing::Values(StartCase{"column 0", 31, 100, false, 1, 1},
                      StartCase{"row 0", 100, 31, false, 1, 1},
                      StartCase{"column maxX", 7 * 32, 100, false, 1, 1},
                      StartCase{"last pixel of column maxX - 1", 223, 100, true, 6, 3},
                      StartCase{"first allowed pixel", 32, 32, true, 1, 1},
                      StartCase{"row maxY is allowed", 100, 7 * 32 + 31, true, 3, 7},
                      StartCase{"cell (3, 5)", 3 * 32 + 10, 5 * 32 + 2, true, 3, 5}));

TEST(StartPositionTextTest, NamesColumnThenRow) {
    EXPECT_EQ(StartPositionText(3, 5), "スタート位置 3 , 5");
    EXPECT_EQ(StartPositionText(12, 0), "スタート位置 12 , 0");
}

TEST(PaintCellTest, StoresATileOnlyWhenTheCellChanges) {
    EditorStageInfo stage = EightByEight();
    // Pixels (70, 40) and (95, 63) both lie in cell (2, 1). A call returns true only when it
    // changes the cell's tile.
    EXPECT_TRUE(PaintCell(stage, 70, 40, 2));  // cell (2, 1)
    EXPECT_EQ(stage.cells.at(2, 1), 2);
    EXPECT_FALSE(PaintCell(stage, 95, 63, 2));  // same cell, same tile
    EXPECT_TRUE(PaintCell(stage, 95, 63, 0));
    EXPECT_EQ(stage.cells.at(2, 1), 0);
    EXPECT_FALSE(PaintCell(stage, -1, 10, 1)) << "a point left of the picture lies in no cell";
    // 40 × 32 = 1280 is column 40, past the grid's columns 0..39.
    EXPECT_FALSE(PaintCell(stage, 40 * 32, 10, 1)) << "past the 40-column grid";
}

TEST(PlaceBananaTest, MarkerIndexNamesTheSlotAfterIt) {
    EditorStageInfo stage = EightByEight();
    // Marker index 2 writes slot 3. Pixel (325, 159) is cell (10, 4), outside the 8 × 8 stage yet
    // stored as given.
    PlaceBanana(stage, 2, 10 * 32 + 5, 4 * 32 + 31);
    EXPECT_EQ(stage.banana(3).X, 10);
    EXPECT_EQ(stage.banana(3).Y, 4);
    EXPECT_EQ(stage.banana(1).X, 1) << "other slots stay";
    PlaceBanana(stage, 0, 0, 0);  // border cells are fine for bananas
    EXPECT_EQ(stage.banana(1).X, 0);
    EXPECT_EQ(stage.banana(1).Y, 0);
}

// The picture and view lengths in pixels, the scroll bar's thickness, and the expected result.
struct ScrollCase {
    const char* what;
    int picture, client, bar;
    ScrollRangeResult expected;
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.what; }

class ScrollRangeTest : public ::testing::TestWithParam<ScrollCase> {};

// A bar is enabled only when picture > client - bar, and then its maximum is picture - client +
// bar. For example, 1280 - 364 + 17 = 933. 347 exactly fills 364 - 17 and gets no bar, while 348
// gets a maximum of 1.
TEST_P(ScrollRangeTest, EnablesABarOnlyForAPictureLargerThanTheView) {
    const ScrollCase& c = GetParam();
    const ScrollRangeResult r = ScrollRange(c.picture, c.client, c.bar);
    EXPECT_EQ(r.enabled, c.expected.enabled) << c.what;
    if (c.expected.enabled) {
        EXPECT_EQ(r.maximum, c.expected.maximum) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ScrollRangeTest,
    ::testing::Values(ScrollCase{"40x40 across", 40 * 32, 364, 17, {true, 933}},
                      ScrollCase{"40x40 down", 40 * 32, 285, 17, {true, 40 * 32 - 285 + 17}},
                      ScrollCase{"8x8 across in the minimum window", 256, 347 + 17, 17, {false, 0}},
                      ScrollCase{"8x8 down in the minimum window", 256, 268 + 17, 17, {false, 0}},
                      ScrollCase{"exactly fits", 347, 364, 17, {false, 0}},
                      ScrollCase{"one pixel over", 348, 364, 17, {true, 1}}));

// Banana slots 1 and 2 both lie on the start cell (1, 1). The answer there is marker index 1, slot
// 2, so a later slot is found before an earlier one and bananas before the start. Pixel (128, 95)
// is cell (4, 2), slot 3, marker index 2.
TEST(MarkerAtTest, FindsTheTopmostShownMarker) {
    EditorStageInfo stage = EightByEight();  // start (1, 1), banana 1 at (1, 1)
    stage.bananaCount = 3;
    stage.banana(2) = {1, 1};
    stage.banana(3) = {4, 2};
    stage.banana(4) = {5, 5};  // beyond the count: not shown
    EXPECT_EQ(MarkerAt(stage, 40, 40), (Marker{Marker::Kind::Banana, 1}));
    EXPECT_EQ(MarkerAt(stage, 4 * 32, 2 * 32 + 31), (Marker{Marker::Kind::Banana, 2}));
    EXPECT_EQ(MarkerAt(stage, 5 * 32 + 1, 5 * 32 + 1), std::nullopt);
    stage.bananaCount = 0;
    EXPECT_EQ(MarkerAt(stage, 40, 40), (Marker{Marker::Kind::Start, 0}));
}

TEST(ShownSizeTest, KeepsHandMadeSizesInsideTheGrid) {
    EditorStageInfo stage;
    stage.maxX = 120;
    stage.maxY = -4;
    stage.bananaCount = 9;
    // A maxX of 120 is held to 40 columns, a maxY of -4 gives 1 row, and a bananaCount of 9 is
    // held to 5.
    EXPECT_EQ(ShownColumns(stage), 40);
    EXPECT_EQ(ShownRows(stage), 1);
    EXPECT_EQ(ShownBananas(stage), 5);
}

}  // namespace
}  // namespace plimo::mod1

// The rectangle and the flood fill.
#include "editor/core/Fills.h"

#include <gtest/gtest.h>

namespace plimo::mod1 {
namespace {

// A stage from row texts, one digit per cell.
EditorStageInfo StageOf(const std::vector<std::string>& rows) {
    // maxX and maxY hold the last index, not the size, so four texts of four digits give maxX =
    // maxY = 3. The width comes from rows[0], so all rows must be that long and at least one row
    // is needed. Each character minus '0' becomes the cell's tile.
    EditorStageInfo stage;
    stage.maxY = static_cast<std::int16_t>(rows.size() - 1);
    stage.maxX = static_cast<std::int16_t>(rows[0].size() - 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            stage.cells.set(static_cast<int>(c), static_cast<int>(r), static_cast<std::int16_t>(rows[r][c] - '0'));
        }
    }
    return stage;
}

// Reads only cells within maxX and maxY, so a cell set outside the stage, like (4, 0) below, never
// shows in the texts.
std::vector<std::string> RowsOf(const EditorStageInfo& stage) {
    std::vector<std::string> rows;
    for (int r = 0; r <= stage.maxY; ++r) {
        std::string row;
        for (int c = 0; c <= stage.maxX; ++c) row += static_cast<char>('0' + stage.cells.at(c, r));
        rows.push_back(row);
    }
    return rows;
}

TEST(FloodFillTest, FillsTheFourNeighbourAreaOfTheClickedTile) {
    EditorStageInfo stage = StageOf({
        "0001",
        "0110",
        "0100",
        "1000",
    });
    stage.cells.set(4, 0, 0);  // outside the stage, joined to nothing shown
    const auto changes = FloodFill(stage, {0, 0}, 2);
    EXPECT_EQ(RowsOf(stage), (std::vector<std::string>{"2221", "2110", "2100", "1000"}))
        << "diagonal cells are not joined";
    // The zeros reached from (0, 0) through edges are (0,0), (1,0), (2,0), (0,1) and (0,2). The
    // zeros at (1,3) and (2,2) touch that area only at corners.
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_EQ(stage.cells.at(4, 0), 0);
    // The fields read column, row, old tile, new tile, and the clicked cell comes first.
    EXPECT_EQ(changes.front(), (CellChange{0, 0, 0, 2}));

    EXPECT_TRUE(FloodFill(stage, {1, 1}, 1).empty()) << "the tile it already holds";
    EXPECT_TRUE(FloodFill(stage, {4, 0}, 3).empty()) << "outside the stage";
    // Tile 1 at (1, 1) is joined to (2, 1) and (1, 2), so all three become 0.
    FloodFill(stage, {1, 1}, 0);
    EXPECT_EQ(RowsOf(stage), (std::vector<std::string>{"2221", "2000", "2000", "1000"}));
}

TEST(FillRectangleTest, FillsTheCellsBetweenTheCornersWithinTheStage) {
    EditorStageInfo stage = StageOf({"000", "010", "000"});
    // Whichever corner comes first, the range is ordered left, top, right, bottom: (2, 2) and (1,
    // 0) give columns 1..2 and rows 0..2.
    EXPECT_EQ(RangeBetween({2, 2}, {1, 0}), (CellRange{1, 0, 2, 2}));
    // On a 3-wide stage the asked columns 1..5 shrink to 1..2. Cell (1, 1) already holds 1 and
    // gives no change, which leaves three changes.
    const auto changes = FillRectangle(stage, {1, 0, 5, 1}, 1);
    EXPECT_EQ(RowsOf(stage), (std::vector<std::string>{"011", "011", "000"}));
    EXPECT_EQ(changes, (std::vector<CellChange>{{1, 0, 0, 1}, {2, 0, 0, 1}, {2, 1, 0, 1}}))
        << "only cells that change, row by row, none past the stage";
    EXPECT_EQ(stage.cells.at(3, 0), 0);
    // Each coordinate is pulled into 0..max: -1 becomes 0 and 7 becomes maxY 2.
    EXPECT_EQ(ClampToStage(stage, {-1, 7}), (Cell{0, 2}));
}

}  // namespace
}  // namespace plimo::mod1

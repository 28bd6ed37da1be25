// The map window's zoom steps and pixel arithmetic.
#include "editor/core/MapZoom.h"
#include "editor/core/StageEdits.h"

#include <gtest/gtest.h>

#include <vector>

namespace plimo::mod1 {
namespace {

// The steps are 25, 50, 75 and 100, then up by 100 to 400. At either end ZoomIn or ZoomOut returns
// its input, which ends the loops. A value between steps goes to the next step in the chosen
// direction: 110 gives 200 in and 100 out.
TEST(MapZoomTest, StepsRunFrom25To400Percent) {
    std::vector<int> in{25};
    while (ZoomIn(in.back()) != in.back()) in.push_back(ZoomIn(in.back()));
    EXPECT_EQ(in, (std::vector<int>{25, 50, 75, 100, 200, 300, 400}));
    std::vector<int> out{400};
    while (ZoomOut(out.back()) != out.back()) out.push_back(ZoomOut(out.back()));
    EXPECT_EQ(out, (std::vector<int>{400, 300, 200, 100, 75, 50, 25}));
    EXPECT_EQ(ZoomIn(110), 200);
    EXPECT_EQ(ZoomOut(110), 100);
}

// Every step gives a whole number of pixels per 32-pixel cell, 24 at 75% for example. A shown
// pixel 3 × cell maps back to the first pixel of column 3, and one pixel less to column 2. Pixel
// -1 gives column -1, not 0.
TEST(MapZoomTest, ShownPixelsMapBackToTheCellUnderThem) {
    for (int percent : {25, 50, 75, 100, 200, 300, 400}) {
        SCOPED_TRACE(percent);
        const int cell = ZoomedLength(32, percent);
        EXPECT_EQ(cell * 100, 32 * percent) << "a whole number of pixels per cell";
        EXPECT_EQ(CellAt(PicturePixel(3 * cell, percent), 0).column, 3);
        EXPECT_EQ(CellAt(PicturePixel(3 * cell - 1, percent), 0).column, 2);
        EXPECT_EQ(CellAt(PicturePixel(-1, percent), 0).column, -1) << "left of the picture stays outside";
    }
}

}  // namespace
}  // namespace plimo::mod1

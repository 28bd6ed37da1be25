#include "Arithmetic.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

struct RoundCase {
    int position, speed, expected;
};

// round(X + HSpeed / 10), halves to even.
TEST(Rounding, HorizontalStepsRoundHalvesToEven) {
    const RoundCase cases[] = {
        {10, 5, 10},   {11, 5, 12},    // half a pixel: even stays, odd moves on
        {10, 4, 10},   {10, 1, 10},    // 1 to 4 tenths move nothing
        {10, 15, 12},  {11, 15, 12},   // 1.5 pixels
        {10, -5, 10},  {11, -5, 10},   // leftward halves
        {10, -15, 8},  {-3, 5, -2},    // negative positions
        {-4, -5, -4},  {0, 100, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepByTenths(c.position, c.speed), c.expected) << c.position << " + " << c.speed << "/10";
}

// round(Y - VSpeed / 2) for rising, round(Y + VSpeed / 2) for falling.
TEST(Rounding, VerticalStepsRoundHalvesToEven) {
    const RoundCase cases[] = {
        {100, -27, 86},  // 100 - 13.5 = 86.5 -> 86
        {101, -27, 88},  // 87.5 -> 88
        {100, 3, 102},   // 101.5 -> 102
        {100, 1, 100},   // 100.5 -> 100
        {101, 1, 102},   // 101.5 -> 102
        {-1, -1, -2},    // -1.5 -> -2
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepByHalves(c.position, c.speed), c.expected) << c.position << " + " << c.speed << "/2";
}

TEST(Rounding, SixteenBitValuesStopAtTheEdges) {
    EXPECT_EQ(Saturate16(40000), 32767);
    EXPECT_EQ(Saturate16(-40000), -32768);
    std::int16_t counter = 32766;
    CountUp(counter);
    CountUp(counter);
    EXPECT_EQ(counter, 32767);
}

}  // namespace
}  // namespace plimo

// The engine's number rules: 16-bit values that stop at the edges of their
// range, and rounding to the nearest integer with halves to the even one.
#pragma once

#include <cstdint>
#include <limits>

namespace plimo {

constexpr int kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr int kInt16Max = std::numeric_limits<std::int16_t>::max();

constexpr std::int16_t Saturate16(int value) {
    return static_cast<std::int16_t>(value < kInt16Min ? kInt16Min
                                     : value > kInt16Max ? kInt16Max
                                                         : value);
}

constexpr int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// numerator / denominator (denominator > 0) rounded to the nearest integer,
// a half going to the even neighbour.
constexpr int RoundHalfEven(int numerator, int denominator) {
    int quotient = numerator / denominator;
    int remainder = numerator % denominator;
    if (remainder < 0) {  // make it floor division
        quotient -= 1;
        remainder += denominator;
    }
    const int twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += 1;
    return quotient;
}

// round(position + speed / 10): the new position after a horizontal step.
constexpr int StepByTenths(int position, int tenths) {
    return RoundHalfEven(position * 10 + tenths, 10);
}
// round(position + halves / 2): the new position after a vertical step.
constexpr int StepByHalves(int position, int halves) {
    return RoundHalfEven(position * 2 + halves, 2);
}

// counter + 1, stopping at the largest 16-bit value.
constexpr void CountUp(std::int16_t& counter) {
    if (counter < kInt16Max) counter = static_cast<std::int16_t>(counter + 1);
}

}  // namespace plimo

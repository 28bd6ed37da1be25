#include "game/core/RandomSource.h"

namespace plimo {

void RandomSource::Seed(std::uint32_t seed) { state_ = seed; }

// SplitMix64; the top 53 bits make the fraction.
double RandomSource::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace plimo

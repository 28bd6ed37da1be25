// A small seeded generator of uniform numbers in [0, 1). Deterministic for a
// seed, so a replay with the same seed winks at the same ticks.
#pragma once

#include <cstdint>

namespace plimo {

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);
    double Next();  // uniform in [0, 1)

private:
    std::uint64_t state_ = 0;
};

}  // namespace plimo

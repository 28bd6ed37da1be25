#include "game/core/Session.h"

namespace plimo {

void Session::Start(const Progress& progress, std::uint32_t seed) {
    engine_.Seed(seed);
    engine_.StartUp(progress);
}

void Session::RestartTick(int milliseconds) {
    tickInterval_ = milliseconds;
    nextTick_ = now_ + milliseconds;
}

}  // namespace plimo

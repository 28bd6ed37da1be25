/*
 * Seeds and starts the engine, keeps the tick interval with its next due time, and passes message
 * answers on, then may run a held timer callback.
 */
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

void Session::Answer(MessageAnswer answer) {
    if (running_ || !engine_.MessagePending()) return;
    running_ = true;
    // Clears running_ on every return, so an Answer made from inside the callback is refused.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    engine_.Answer(answer);
    if (engine_.Ended()) afterAnswer_ = nullptr;
    if (engine_.MessagePending() || !afterAnswer_) return;
    std::function<bool(TimerEvent)> after = std::move(afterAnswer_);
    afterAnswer_ = nullptr;
    if (!after(TimerEvent::Tick)) return;
    RunIdle(after);
}

}  // namespace plimo

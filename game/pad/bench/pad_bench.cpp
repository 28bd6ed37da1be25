// The game pads' cost: starting SDL's controller support (what the game
// does just after its window is shown), and one poll with no pad and with a
// pad plugged in (SDL's virtual pad), as the share of a core at the game's
// poll rates: every 500 ms with no pad, every 16 ms with one.
#include "game/pad/GamePads.h"
#include "game/pad/tests/VirtualPad.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double PollMicros(plimo::pad::GamePads& pads) {
    std::vector<double> times;
    for (int i = 0; i < 2000; ++i) {
        const auto start = Clock::now();
        pads.Poll();
        times.push_back(Micros(Clock::now() - start));
    }
    return Median(times);
}

}  // namespace

int main() {
    std::vector<double> starts;
    for (int i = 0; i < 5; ++i) {
        plimo::pad::GamePads pads;
        const auto start = Clock::now();
        if (!pads.Start()) {
            std::printf("SDL's controller support cannot start: %s\n", pads.Error().c_str());
            return 0;
        }
        pads.Poll();  // the pads already plugged in
        starts.push_back(Micros(Clock::now() - start) / 1000.0);
    }
    std::printf("start (controller subsystem and first poll): median %.2f ms, first %.2f ms\n",
                Median(starts), starts.front());

    plimo::pad::GamePads pads;
    pads.Start();
    pads.Poll();
    const double idle = PollMicros(pads);
    std::printf("poll, no pad:  median %.2f us -> %.4f %% of a core at 2 Hz\n", idle, idle * 2 / 1e4);

    if (plimo::pad::testing::AttachVirtualPad("bench pad") < 0) return 0;
    pads.Poll();
    const double busy = PollMicros(pads);
    std::printf("poll, one pad: median %.2f us -> %.4f %% of a core at 62.5 Hz (goal: the game at rest < 0.5 %%)\n",
                busy, busy * 62.5 / 1e4);
    return 0;
}

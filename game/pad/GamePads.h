// Game pads through SDL's game-controller support: the pads plugged in
// before start-up and while the game runs, several at once, each button as
// a pad button of the binding table (game/input). The left stick's four
// directions and the triggers are buttons too: one goes down past half
// way and up again below a third of the way.
//
// No toolkit: the game window calls Poll from its own timer.
#pragma once

#include "game/input/Bindings.h"

#include <string>
#include <vector>

struct _SDL_GameController;

namespace plimo::pad {

struct PadEvent {
    enum class Kind { Added, Removed, Down, Up };
    Kind kind = Kind::Added;
    int device = 0;  // 1 and up; a pad plugged in again gets a new one
    input::PadButton button = input::PadButton::South;
    bool operator==(const PadEvent&) const = default;
};

class GamePads {
public:
    GamePads() = default;
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Starts SDL's controller support; the pads already plugged in come
    // as Added events from the first Poll. False when SDL cannot
    // (Error() says why).
    bool Start();
    bool Started() const { return started_; }
    const std::string& Error() const { return error_; }

    // SDL's events since the last call, as pad events, in order. A pad
    // unplugged comes with the Up of every button it held, then Removed.
    std::vector<PadEvent> Poll();
    int Attached() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        int device = 0;
        int instance = 0;
        _SDL_GameController* controller = nullptr;
        std::vector<bool> down = std::vector<bool>(input::kPadButtonCount, false);
    };
    Pad* Find(int instance);
    void Set(Pad& pad, input::PadButton button, bool down, std::vector<PadEvent>& out);
    void Axis(Pad& pad, int axis, int value, std::vector<PadEvent>& out);

    bool started_ = false;
    std::string error_;
    std::vector<Pad> pads_;
};

}  // namespace plimo::pad

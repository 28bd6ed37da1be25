#include "game/pad/GamePads.h"

#include <SDL.h>
#include <dlfcn.h>

#include <array>

namespace plimo::pad {

namespace {

using input::PadButton;

// SDL2 is opened when the pads start (after the first window is up), not
// with the program: it brings thirty-odd libraries (the sound servers'
// clients, Wayland, DRM) that the first window does not need. Without it
// there are simply no pads.
struct SdlApi {
#define PLIMO_PAD_FUNCTIONS(X)                                                               \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_PumpEvents) \
    X(SDL_PeepEvents) X(SDL_GameControllerOpen) X(SDL_GameControllerClose)                   \
    X(SDL_GameControllerGetJoystick) X(SDL_JoystickInstanceID)
#define PLIMO_DECLARE(name) decltype(&::name) name = nullptr;
    PLIMO_PAD_FUNCTIONS(PLIMO_DECLARE)
#undef PLIMO_DECLARE
    std::string error;  // why SDL2 is not there

    SdlApi() {
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (sdl == nullptr) {
            const char* why = dlerror();
            error = why != nullptr ? why : "SDL2 cannot be loaded";
            return;
        }
#define PLIMO_LOAD(name)                                                   \
    name = reinterpret_cast<decltype(name)>(dlsym(sdl, #name));            \
    if (name == nullptr) error = std::string("no ") + #name + " in SDL2";
        PLIMO_PAD_FUNCTIONS(PLIMO_LOAD)
#undef PLIMO_LOAD
    }
};

// Loaded once, when the pads first start, and kept for the program's life.
const SdlApi& Api() {
    static const SdlApi api;
    return api;
}

constexpr int kPressAt = 16384;    // half way
constexpr int kReleaseBelow = 10923;  // a third of the way

}  // namespace

GamePads::~GamePads() {
    if (!started_) return;
    for (Pad& pad : pads_) Api().SDL_GameControllerClose(pad.controller);
    Api().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamePads::Start() {
    if (started_) return true;
    if (!Api().error.empty()) {
        error_ = Api().error;
        return false;
    }
    // SDL would otherwise take SIGINT and SIGTERM away from the program.
    Api().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Buttons by their place (south is south on every pad), not by label.
    Api().SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // The game has no SDL window: the pads count whichever window has the focus.
    Api().SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (Api().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error_ = Api().SDL_GetError();
        return false;
    }
    started_ = true;
    return true;
}

GamePads::Pad* GamePads::Find(int instance) {
    for (Pad& pad : pads_) {
        if (pad.instance == instance) return &pad;
    }
    return nullptr;
}

void GamePads::Set(Pad& pad, PadButton button, bool down, std::vector<PadEvent>& out) {
    const auto index = static_cast<std::size_t>(button);
    if (pad.down[index] == down) return;
    pad.down[index] = down;
    out.push_back({down ? PadEvent::Kind::Down : PadEvent::Kind::Up, pad.device, button});
}

// A direction goes down past half way and up below a third: a stick
// resting near the edge of its dead zone does not chatter.
void GamePads::Axis(Pad& pad, int axis, int value, std::vector<PadEvent>& out) {
    auto half = [&](PadButton button, int amount) {
        const bool was = pad.down[static_cast<std::size_t>(button)];
        Set(pad, button, was ? amount >= kReleaseBelow : amount >= kPressAt, out);
    };
    switch (axis) {
        // The direction let go comes before the one taken.
        case SDL_CONTROLLER_AXIS_LEFTX:
            if (value < 0) half(PadButton::LeftStickRight, value);
            half(PadButton::LeftStickLeft, -value);
            if (value >= 0) half(PadButton::LeftStickRight, value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            if (value < 0) half(PadButton::LeftStickDown, value);
            half(PadButton::LeftStickUp, -value);
            if (value >= 0) half(PadButton::LeftStickDown, value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            half(PadButton::LeftTrigger, value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            half(PadButton::RightTrigger, value);
            break;
        default:
            break;
    }
}

std::vector<PadEvent> GamePads::Poll() {
    std::vector<PadEvent> out;
    if (!started_) return out;
    Api().SDL_PumpEvents();
    std::array<SDL_Event, 32> events;
    for (;;) {
        const int count = Api().SDL_PeepEvents(events.data(), static_cast<int>(events.size()),
                                         SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (count <= 0) break;
        for (int i = 0; i < count; ++i) {
            const SDL_Event& e = events[static_cast<std::size_t>(i)];
            switch (e.type) {
                case SDL_CONTROLLERDEVICEADDED: {
                    SDL_GameController* controller = Api().SDL_GameControllerOpen(e.cdevice.which);
                    if (controller == nullptr) break;
                    const int instance =
                        Api().SDL_JoystickInstanceID(Api().SDL_GameControllerGetJoystick(controller));
                    if (Find(instance) != nullptr) {  // already open (added twice)
                        Api().SDL_GameControllerClose(controller);
                        break;
                    }
                    Pad pad;
                    pad.device = instance + 1;
                    pad.instance = instance;
                    pad.controller = controller;
                    pads_.push_back(pad);
                    out.push_back({PadEvent::Kind::Added, pad.device});
                    break;
                }
                case SDL_CONTROLLERDEVICEREMOVED: {
                    Pad* pad = Find(e.cdevice.which);
                    if (pad == nullptr) break;
                    for (int b = 0; b < input::kPadButtonCount; ++b)
                        Set(*pad, static_cast<PadButton>(b), false, out);
                    out.push_back({PadEvent::Kind::Removed, pad->device});
                    Api().SDL_GameControllerClose(pad->controller);
                    std::erase_if(pads_, [&](const Pad& p) { return p.instance == e.cdevice.which; });
                    break;
                }
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP: {
                    Pad* pad = Find(e.cbutton.which);
                    if (pad == nullptr || e.cbutton.button >= SDL_CONTROLLER_BUTTON_MISC1) break;
                    Set(*pad, static_cast<PadButton>(e.cbutton.button),
                        e.type == SDL_CONTROLLERBUTTONDOWN, out);
                    break;
                }
                case SDL_CONTROLLERAXISMOTION: {
                    if (Pad* pad = Find(e.caxis.which)) Axis(*pad, e.caxis.axis, e.caxis.value, out);
                    break;
                }
                default:
                    break;  // the joystick events under the controller events
            }
        }
    }
    return out;
}

}  // namespace plimo::pad

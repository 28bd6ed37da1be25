// One of SDL's virtual game controllers, for the tests and benchmarks of the
// pads: every button and axis, no device, no window.
#pragma once

#include <SDL.h>

namespace plimo::pad::testing {

// Attaches a controller; its device index, or -1 (SDL_GetError says why).
inline int AttachVirtualPad(const char* name = "plimo test pad") {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace plimo::pad::testing

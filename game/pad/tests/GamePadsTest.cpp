// SDL's virtual pads stand in for devices: no hardware, no window.
#include "game/pad/GamePads.h"
#include "game/pad/tests/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace plimo::pad {
namespace {

using input::PadButton;
using Kind = PadEvent::Kind;

using testing::AttachVirtualPad;

// Assumes a pad's device number is SDL's joystick instance ID plus one; if GamePads numbered
// devices otherwise, this returns null and the assert after the Added event fails.
SDL_Joystick* JoystickOf(int device) { return SDL_JoystickFromInstanceID(device - 1); }

TEST(GamePadsTest, ButtonsSticksAndPadsComingAndGoing) {
    GamePads pads;
    // Start comes before any virtual pad exists, so the pad attached below must arrive through
    // Poll as the only Added event.
    ASSERT_TRUE(pads.Start()) << pads.Error();
    EXPECT_EQ(pads.Attached(), 0);

    // The device index is kept because detaching the virtual pad at the end needs it, not the
    // event's device number.
    const int index = AttachVirtualPad();
    ASSERT_GE(index, 0) << SDL_GetError();
    std::vector<PadEvent> events = pads.Poll();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].kind, Kind::Added);
    const int first = events[0].device;
    SDL_Joystick* joystick = JoystickOf(first);
    ASSERT_NE(joystick, nullptr);

    // Both presses land before one Poll; the expected South-then-Start order follows the order
    // they were set.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(pads.Poll(), (std::vector<PadEvent>{{Kind::Down, first, PadButton::South},
                                                  {Kind::Down, first, PadButton::Start}}));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 0);
    EXPECT_EQ(pads.Poll(), (std::vector<PadEvent>{{Kind::Up, first, PadButton::Start}}));

    // The stick: down past half way, held at 40 %, up below a third.
    const struct {
        int axis;
        int value;
        std::vector<PadEvent> events;
    } stick[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -10000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, {{Kind::Down, first, PadButton::LeftStickLeft}}},
        {SDL_CONTROLLER_AXIS_LEFTX, -13000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, -5000, {{Kind::Up, first, PadButton::LeftStickLeft}}},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, {{Kind::Down, first, PadButton::LeftStickRight}}},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, {{Kind::Down, first, PadButton::LeftStickDown}}},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768,
         {{Kind::Up, first, PadButton::LeftStickDown}, {Kind::Down, first, PadButton::LeftStickUp}}},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, {{Kind::Down, first, PadButton::LeftTrigger}}},
    };
    // Each step moves one axis and polls once. Traced: -20000 is about 61 % of the way, past half,
    // so Down; -13000 is about 40 %, between a third and half, so still held; -5000 is about 15 %,
    // below a third, so Up. Y swinging from 32767 to -32768 releases Down before pressing Up in
    // the same poll.
    for (const auto& s : stick) {
        SDL_JoystickSetVirtualAxis(joystick, s.axis, static_cast<Sint16>(s.value));
        EXPECT_EQ(pads.Poll(), s.events) << "axis " << s.axis << " at " << s.value;
    }

    // A second pad at the same time: its own device.
    const int second = AttachVirtualPad();
    ASSERT_GE(second, 0);
    events = pads.Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Added);
    // After the loop the first pad still holds South, LeftStickRight, LeftStickUp and LeftTrigger,
    // which the unplug below must release.
    EXPECT_NE(events[0].device, first);
    EXPECT_EQ(pads.Attached(), 2);

    // Unplugged with buttons held: they go up, then the pad goes.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    events = pads.Poll();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), (PadEvent{Kind::Removed, first}));
    std::vector<PadButton> released;
    // Every event except the last must be an Up; their order is not checked.
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, Kind::Up);
        released.push_back(events[i].button);
    }
    // Sorting compares PadButton values, so the expected list relies on being written in the
    // enum's declared order.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<PadButton>{PadButton::South, PadButton::LeftStickRight,
                                                PadButton::LeftStickUp, PadButton::LeftTrigger}));
    // Only the second pad remains.
    EXPECT_EQ(pads.Attached(), 1);
}

}  // namespace
}  // namespace plimo::pad

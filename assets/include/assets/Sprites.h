// The character's sprite sheet: one 32x32 picture per sprite, kept in the
// resources as ":/sprites/<stem>.xpm". Plain C++, no toolkit.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace plimo {

// In sheet order.
enum class Sprite : std::uint8_t {
    Standing,
    Wink,
    Sitting,
    WalkingL,
    WalkingR,
    RunningL0,
    RunningL1,
    RunningL2,
    RunningR0,
    RunningR1,
    RunningR2,
    JumpingUp,
    JumpingUpL,
    JumpingUpR,
    JumpingDown,
    JumpingDownL,
    JumpingDownR,
    Happy,
    Dying,
    Sleeping0,
    Sleeping1,
    StandingG,
    JumpingUpG,
    JumpingUpLG,
    JumpingUpRG,
    JumpingDownG,
    JumpingDownLG,
    JumpingDownRG,
    Food,
};
constexpr int kSpriteCount = static_cast<int>(Sprite::Food) + 1;

// The file stem of each sprite's artwork, in sheet order.
constexpr std::array<std::string_view, kSpriteCount> kSpriteStems = {
    "Standing",     "Wink",          "Sitting",       "WalkingL",     "WalkingR",
    "RunningL0",    "RunningL1",     "RunningL2",     "RunningR0",    "RunningR1",
    "RunningR2",    "JumpingUp",     "JumpingUpL",    "JumpingUpR",   "JumpingDown",
    "JumpingDownL", "JumpingDownR",  "Happy",         "Dying",        "Sleeping0",
    "Sleeping1",    "StandingG",     "JumpingUpG",    "JumpingUpLG",  "JumpingUpRG",
    "JumpingDownG", "JumpingDownLG", "JumpingDownRG", "Food",
};

constexpr std::string_view SpriteStem(Sprite sprite) {
    return kSpriteStems[static_cast<std::size_t>(sprite)];
}

}  // namespace plimo

// The pictures the character shows, in the order of its sprite sheet.
#pragma once

#include <cstdint>
#include <string_view>

namespace plimo {

enum class Picture : std::uint8_t {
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
constexpr int kPictureCount = static_cast<int>(Picture::Food) + 1;

// The picture's name as the sim prints it: "Standing", "RunningL(0)",
// "Sleeping(1)", ...
std::string_view PictureName(Picture picture);

inline Picture RunningLeft(int frame) {
    return static_cast<Picture>(static_cast<int>(Picture::RunningL0) + frame);
}
inline Picture RunningRight(int frame) {
    return static_cast<Picture>(static_cast<int>(Picture::RunningR0) + frame);
}
inline Picture SleepingFrame(int frame) {
    return frame == 0 ? Picture::Sleeping0 : Picture::Sleeping1;
}

}  // namespace plimo

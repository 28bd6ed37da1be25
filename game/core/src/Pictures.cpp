#include "game/core/Pictures.h"

#include <array>

namespace plimo {

namespace {

struct PictureNames {
    std::string_view name;
    std::string_view fileStem;
};

constexpr std::array<PictureNames, kPictureCount> kNames = {{
    {"Standing", "Standing"},
    {"Wink", "Wink"},
    {"Sitting", "Sitting"},
    {"WalkingL", "WalkingL"},
    {"WalkingR", "WalkingR"},
    {"RunningL(0)", "RunningL0"},
    {"RunningL(1)", "RunningL1"},
    {"RunningL(2)", "RunningL2"},
    {"RunningR(0)", "RunningR0"},
    {"RunningR(1)", "RunningR1"},
    {"RunningR(2)", "RunningR2"},
    {"JumpingUp", "JumpingUp"},
    {"JumpingUpL", "JumpingUpL"},
    {"JumpingUpR", "JumpingUpR"},
    {"JumpingDown", "JumpingDown"},
    {"JumpingDownL", "JumpingDownL"},
    {"JumpingDownR", "JumpingDownR"},
    {"Happy", "Happy"},
    {"Dying", "Dying"},
    {"Sleeping(0)", "Sleeping0"},
    {"Sleeping(1)", "Sleeping1"},
    {"StandingG", "StandingG"},
    {"JumpingUpG", "JumpingUpG"},
    {"JumpingUpLG", "JumpingUpLG"},
    {"JumpingUpRG", "JumpingUpRG"},
    {"JumpingDownG", "JumpingDownG"},
    {"JumpingDownLG", "JumpingDownLG"},
    {"JumpingDownRG", "JumpingDownRG"},
    {"Food", "Food"},
}};

}  // namespace

std::string_view PictureName(Picture picture) {
    return kNames[static_cast<std::size_t>(picture)].name;
}

std::string_view PictureFileStem(Picture picture) {
    return kNames[static_cast<std::size_t>(picture)].fileStem;
}

}  // namespace plimo

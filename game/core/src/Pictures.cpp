/*
 * Gives each Picture value a readable name by indexing a table laid out in enum order. The entries
 * must match Picture's order and count, because kPictureCount sizes the array and any missing
 * entry at the end would be an empty name.
 */
#include "game/core/Pictures.h"

#include <array>

namespace plimo {

namespace {

constexpr std::array<std::string_view, kPictureCount> kNames = {
    "Standing",
    "Wink",
    "Sitting",
    "WalkingL",
    "WalkingR",
    "RunningL(0)",
    "RunningL(1)",
    "RunningL(2)",
    "RunningR(0)",
    "RunningR(1)",
    "RunningR(2)",
    "JumpingUp",
    "JumpingUpL",
    "JumpingUpR",
    "JumpingDown",
    "JumpingDownL",
    "JumpingDownR",
    "Happy",
    "Dying",
    "Sleeping(0)",
    "Sleeping(1)",
    "StandingG",
    "JumpingUpG",
    "JumpingUpLG",
    "JumpingUpRG",
    "JumpingDownG",
    "JumpingDownLG",
    "JumpingDownRG",
    "Food",
};

}  // namespace

std::string_view PictureName(Picture picture) {
    // There is no range check, so the value must be below kPictureCount.
    return kNames[static_cast<std::size_t>(picture)];
}

}  // namespace plimo

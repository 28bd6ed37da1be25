/*
 * Maps stage settings to what the controls show and clamps stage size values into their allowed
 * ranges.
 */
#include "editor/core/StageSettings.h"

#include <algorithm>

namespace plimo::mod1 {

std::optional<int> FrictionMenuItem(int friction) {
    switch (friction) {
        // Only these frictions have menu items; others, such as 7, check none.
        case 0: case 1: case 5: case 10: case 20: return friction;
        default: return std::nullopt;
    }
}

std::optional<int> FrictionBarValue(int friction) {
    if (friction < kMinFriction || friction > kMaxFriction) return std::nullopt;
    return friction;
}

int ClampLives(int lives) { return std::clamp(lives, kMinLives, kMaxLives); }

StageSize StageSizeOf(const EditorStageInfo& stage) {
    // maxX and maxY are last indices, so adding 1 gives the size; in the tests a hand-made 1 by 2
    // stage reports 3 by 3.
    return {std::clamp(stage.maxX + 1, kMinStageCells, kMaxStageCells),
            std::clamp(stage.maxY + 1, kMinStageCells, kMaxStageCells),
            std::clamp<int>(stage.bananaCount, kMinBananas, kMaxBananas)};
}

void ApplyStageSize(EditorStageInfo& stage, const StageSize& size) {
    stage.maxX = static_cast<std::int16_t>(std::clamp(size.width, kMinStageCells, kMaxStageCells) - 1);
    stage.maxY = static_cast<std::int16_t>(std::clamp(size.height, kMinStageCells, kMaxStageCells) - 1);
    stage.bananaCount = static_cast<std::int16_t>(std::clamp(size.bananas, kMinBananas, kMaxBananas));
}

}  // namespace plimo::mod1

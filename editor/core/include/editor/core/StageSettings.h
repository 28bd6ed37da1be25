// Values of the settings palette and the stage size dialog. No toolkit.
#pragma once

#include "stage/StageSet.h"

#include <optional>

namespace plimo::mod1 {

// The limits of a stage set, as the editor keeps them.
using plimo::kMaxBananas;
using plimo::kMaxFriction;
using plimo::kMaxLives;
using plimo::kMaxStageCells;
using plimo::kMinBananas;
using plimo::kMinFriction;
using plimo::kMinLives;
using plimo::kMinStageCells;

// The friction menu item (its index: 0, 1, 5, 10 or 20) for a value, or
// nothing for any other value.
std::optional<int> FrictionMenuItem(int friction);

// The friction scroll bar's position for a value, or nothing when the value
// lies outside the bar's range (the bar then stays where it is).
std::optional<int> FrictionBarValue(int friction);

// Lives kept within the lives scroll bar's range.
int ClampLives(int lives);

// The three values of the stage size dialog.
struct StageSize {
    int width = 0;    // cells
    int height = 0;   // cells
    int bananas = 0;
    friend bool operator==(const StageSize&, const StageSize&) = default;
};
// What the dialog shows for a stage: its values kept within the dialog's
// ranges (a hand-made file may hold others).
StageSize StageSizeOf(const EditorStageInfo& stage);
// The dialog's OK: maxX, maxY and the banana count from the values, which are
// kept within the dialog's ranges. Nothing else of the stage changes.
void ApplyStageSize(EditorStageInfo& stage, const StageSize& size);

}  // namespace plimo::mod1

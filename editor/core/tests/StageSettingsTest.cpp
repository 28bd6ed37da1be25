/*
 * Tests the stage-settings helpers. They map friction values to a menu item and a bar position,
 * and map a stage's maxX, maxY and bananaCount to the size dialog's values and back. They also
 * clamp lives to the bar's range.
 */
#include "editor/core/StageSettings.h"

#include <gtest/gtest.h>

namespace plimo::mod1 {
namespace {

// Only the five presets 0, 1, 5, 10 and 20 have an item, and each item number equals its value;
// values in between or outside get none.
TEST(FrictionMenuItemTest, OnlyThePresetsHaveAnItem) {
    const struct {
        int value;
        std::optional<int> item;
    } cases[] = {{0, 0}, {1, 1}, {5, 5}, {10, 10}, {20, 20},
                 {2, std::nullopt}, {7, std::nullopt}, {-1, std::nullopt}, {21, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(FrictionMenuItem(c.value), c.item) << c.value;
}

// The bar covers 0 to 20; a value outside it yields nothing, so the bar keeps its position.
TEST(FrictionBarValueTest, ValuesOutsideTheBarLeaveItAlone) {
    EXPECT_EQ(FrictionBarValue(0), 0);
    EXPECT_EQ(FrictionBarValue(20), 20);
    EXPECT_EQ(FrictionBarValue(21), std::nullopt);
    EXPECT_EQ(FrictionBarValue(-3), std::nullopt);
}

// The shown size is maxX + 1 and maxY + 1 kept within 3 to 40, and bananas within 1 to 5. For
// example, {39, 2, 5} shows {40, 3, 5} and {200, -7, 9} shows {40, 3, 5}.
TEST(StageSizeTest, TheDialogShowsValuesWithinItsRanges) {
    const struct {
        int maxX, maxY, bananas;
        StageSize shown;
    } cases[] = {
        {7, 7, 2, {8, 8, 2}},
        {39, 2, 5, {40, 3, 5}},
        {0, 0, 0, {3, 3, 1}},        // a 1x1 stage with no banana from a hand-made file
        {200, -7, 9, {40, 3, 5}},
    };
    for (const auto& c : cases) {
        EditorStageInfo stage;
        stage.maxX = static_cast<std::int16_t>(c.maxX);
        stage.maxY = static_cast<std::int16_t>(c.maxY);
        stage.bananaCount = static_cast<std::int16_t>(c.bananas);
        EXPECT_EQ(StageSizeOf(stage), c.shown) << c.maxX << "," << c.maxY << "," << c.bananas;
    }
}

// ApplyStageSize stores each size less one: {3, 40, 4} gives maxX 2 and maxY 39. Cells and the
// start position are left untouched.
TEST(StageSizeTest, OkChangesOnlySizeAndBananaCount) {
    EditorStageInfo stage;
    ApplyNewStageDefaults(stage);
    stage.cells.set(6, 6, 3);
    ApplyStageSize(stage, {3, 40, 4});
    EXPECT_EQ(stage.maxX, 2);
    EXPECT_EQ(stage.maxY, 39);
    EXPECT_EQ(stage.bananaCount, 4);
    EXPECT_EQ(stage.cells.at(6, 6), 3) << "cells outside the new size keep their tiles";
    EXPECT_EQ(stage.startX, 1);
}

// Lives are held to 1 through 100.
TEST(ClampLivesTest, KeepsTheLivesBarRange) {
    EXPECT_EQ(ClampLives(0), 1);
    EXPECT_EQ(ClampLives(5), 5);
    EXPECT_EQ(ClampLives(250), 100);
}

}  // namespace
}  // namespace plimo::mod1

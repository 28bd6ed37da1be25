// The record kept between runs: banana total, unlock flags and music; its
// settings keys and how their stored texts read. Plain C++: the engine and
// plimo-sim use it without a toolkit; SettingsStore.h keeps it on disk.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plimo {

enum class MusicSlot : std::uint8_t { Playing, Clear, Ending, Missing, GameOver };
constexpr int kMusicSlotCount = 5;

// "Playing", "Clear", "Ending", "Missing", "Game Over".
const char* MusicSlotName(MusicSlot slot);

struct Progress {
    std::int16_t total = 0;  // 0 to 5000
    bool smile = false;
    bool speedSet = false;
    bool stageSelect = false;
    bool gravitySet = false;
    bool zeroGStage = false;
    bool reverse = false;
    bool music = false;
    std::array<std::string, kMusicSlotCount> musicFiles;

    std::string& musicFile(MusicSlot slot) { return musicFiles[static_cast<int>(slot)]; }
    const std::string& musicFile(MusicSlot slot) const {
        return musicFiles[static_cast<int>(slot)];
    }
};

constexpr std::int16_t kMaxTotal = 5000;

// The thirteen settings keys in the order they are read and written.
constexpr std::array<const char*, 13> kProgressKeys = {
    "Get Total",   "Smile",   "Speed Set",          "Stage Select",     "Gravity Set",
    "ZeroG Stage", "Reverse", "Music",              "Music File Playing", "Music File Clear",
    "Music File Ending",      "Music File Missing", "Music File Game Over"};

// Where the record lives in the per-user settings store: application
// "plimo", section "Settings". The game and the remover share both.
constexpr const char* kSettingsApplication = "plimo";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kZeroGStageKey = "ZeroG Stage";

// How a stored truth value reads, for the game and the remover alike:
// "True" or "False" in any case, or a number in decimal notation as the
// whole text (spaces around it and a leading sign allowed, "2.5" and "1e3"
// too, and "inf" and "nan", which are not zero; non-zero is true). Anything
// else, "0x1" and "yes" included, is no truth value and gives nothing; the
// readers then take false.
std::optional<bool> ReadTruthText(std::string_view text);

// The stored text of each key, in key order ("True"/"False", decimal total, paths).
std::array<std::string, 13> ProgressToTexts(const Progress& progress);
// Reads stored texts (an empty optional text = missing key). A value that
// does not convert reads as its default.
Progress ProgressFromTexts(const std::array<const std::string*, 13>& texts);

}  // namespace plimo

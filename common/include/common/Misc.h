// Small shared routines of the game and the editor: file and folder names,
// bounded counters and colour components. No toolkit.
#pragma once

#include <cstdint>
#include <string>

namespace Misc {

// The path itself when it names an existing file (not a folder), else "".
std::string ExistingPath(const std::string& path);

// The folder path ending in the platform's separator ("/"), appended when
// missing; an empty path gives "/".
std::string EnsureTrailingSeparator(const std::string& path);

// The folder that holds the running program, ending in "/".
std::string ApplicationFolder();

// Steps a counter back and forth between low and high. The direction is one
// piece of state shared by every caller in the program; it starts at 0, so
// the first call only turns it upward.
void PingPongStep(std::int16_t& counter, std::int16_t low, std::int16_t high);
// The shared direction (0 at start, then 1 or -1).
std::int16_t& PingPongDirection();

// counter + 1, wrapping to low past high.
void WrapStep(std::int16_t& counter, std::int16_t low, std::int16_t high);

// Colour components of a colour value with red in the low byte.
std::int32_t ColourRed(std::int32_t colour);
double ColourGreen(std::int32_t colour);
double ColourBlue(std::int32_t colour);

constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kWhite = 0xFFFFFF;

// Black for a light colour (average component above 128), else white.
std::int32_t ContrastLabelColour(std::int32_t colour);

}  // namespace Misc

// The play window's keys as the engine's key handlers know them.
#pragma once

#include <optional>

namespace plimo {

// Enter 13, Space 32, Left 37, Up 38, Right 39, Down 40 (the keypad's too);
// letters and digits as their own character codes. Other keys have no code
// here (their Qt codes could be mistaken for the six keys above).
std::optional<int> EngineKeyCode(int qtKey);

}  // namespace plimo

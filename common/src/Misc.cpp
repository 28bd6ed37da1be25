/*
 * Small helpers: path checks, the program's folder, two stepping counters and the channels of a
 * packed colour value.
 */
#include "common/Misc.h"

#include <filesystem>
#include <system_error>

namespace Misc {

namespace fs = std::filesystem;

std::string ExistingPath(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // Errors, missing paths and folders all give an empty string, and status follows links.
    if (ec || !fs::exists(status) || fs::is_directory(status)) return {};
    return path;
}

std::string EnsureTrailingSeparator(const std::string& path) {
    if (path.empty() || path.back() != '/') return path + '/';
    return path;
}

std::string ApplicationFolder() {
    std::error_code ec;
    // The folder of the running executable comes from /proc/self/exe, or else the current folder
    // is used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return EnsureTrailingSeparator(fs::current_path(ec).string());
    return EnsureTrailingSeparator(exe.parent_path().string());
}

// One direction is shared by every PingPongStep caller and starts at 0.
std::int16_t& PingPongDirection() {
    static std::int16_t direction = 0;
    return direction;
}

// Example with low 0 and high 3, from 0: the first call only sets the direction, then the counter
// goes 1, 2, 3, 2, 1, 0, 1.
void PingPongStep(std::int16_t& counter, std::int16_t low, std::int16_t high) {
    std::int16_t& d = PingPongDirection();
    counter = static_cast<std::int16_t>(counter + d);
    if (d == 1 && counter >= high) d = -1;
    if (d == 0) d = 1;
    if (d == -1 && counter <= low) d = 1;
}

// Example: low 0 and high 2 give 0, 1, 2, 0.
void WrapStep(std::int16_t& counter, std::int16_t low, std::int16_t high) {
    counter = static_cast<std::int16_t>(counter + 1);
    if (counter > high) counter = low;
}

std::int32_t ColourRed(std::int32_t colour) { return colour & 0xFF; }

double ColourGreen(std::int32_t colour) {
    // The mask keeps the top byte too; colours from the colour dialog have none.
    return static_cast<double>(static_cast<std::int32_t>(colour & static_cast<std::int32_t>(0xFF00FF00u))) / 256.0;
}

// The third byte, 0 to 255.
double ColourBlue(std::int32_t colour) { return static_cast<double>(colour & 0xFF0000) / 65536.0; }

// Black when the channel average is above 128, white otherwise.
std::int32_t ContrastLabelColour(std::int32_t colour) {
    const double average = (ColourBlue(colour) + ColourGreen(colour) + ColourRed(colour)) / 3.0;
    return average > 128 ? kBlack : kWhite;
}

}  // namespace Misc

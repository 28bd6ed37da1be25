/*
 * Reads and writes the preferences file: values in the [Preferences] group and binding lines in
 * the [Bindings] group, which pass through Bindings::FromEntries and ToEntries. ParsePreferences
 * walks the text one line at a time, takes key=value lines only inside those two groups, and keeps
 * the default for anything unreadable. PreferencesText writes every value, the window place only
 * when one is set, and then every binding line.
 */
#include "game/input/PreferencesText.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

namespace plimo {

namespace {

constexpr std::string_view kGroup = "[Preferences]";
constexpr std::string_view kBindingsGroup = "[Bindings]";

// Also strips carriage returns, so a file with CRLF line ends reads the same.
std::string_view Trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// "True" or "False" in any case, as the settings' truth values read; other
// texts leave the default.
void ReadFlag(std::string_view text, bool& value) {
    const auto is = [text](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
               });
    };
    if (is("true")) value = true;
    else if (is("false")) value = false;
}

const char* Flag(bool value) { return value ? "True" : "False"; }

// A whole number of at most a screen's reach, or nothing.
std::optional<int> ReadCoordinate(std::string_view text) {
    // The whole text must be the number: 1e3 stops at e and is refused, and 99999999999 overflows
    // or falls outside ±100000.
    int v = 0;
    const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || at != text.data() + text.size() || v < -100000 || v > 100000) return std::nullopt;
    return v;
}

}  // namespace

Preferences ParsePreferences(const std::string& text) {
    Preferences p;
    bool inGroup = false;
    bool inBindings = false;
    std::vector<std::pair<std::string, std::string>> bindings;
    std::optional<int> x, y;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Any line starting with [ changes group; an unknown header such as [Other] turns both
        // groups off, so its Zoom=2 is ignored.
        if (!line.empty() && line.front() == '[') {
            inGroup = line == kGroup;
            inBindings = line == kBindingsGroup;
            continue;
        }
        const std::size_t eq = line.find('=');
        // Skips lines before any header, lines in unknown groups, and lines without '='.
        if (!(inGroup || inBindings) || eq == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, eq));
        const std::string_view value = Trimmed(line.substr(eq + 1));
        if (inBindings) {
            // Binding lines are gathered and read together at the end, so FromEntries settles
            // conflicts across the whole group.
            bindings.emplace_back(key, value);
        } else if (key == "Zoom") {
            // An unreadable or out-of-range zoom keeps the default: Zoom=9 leaves 0.
            int zoom = -1;
            const auto [at, ec] = std::from_chars(value.data(), value.data() + value.size(), zoom);
            if (ec == std::errc() && at == value.data() + value.size() && zoom >= 0 && zoom <= 4) p.zoom = zoom;
        } else if (key == "FullScreen") {
            ReadFlag(value, p.fullScreen);
        } else if (key == "PauseWhenLeft") {
            ReadFlag(value, p.pauseWhenLeft);
        } else if (key == "ShowTime") {
            ReadFlag(value, p.showTime);
        } else if (key == "Ghost") {
            ReadFlag(value, p.ghost);
        } else if (key == "WindowX") {
            // A later WindowX replaces an earlier one even when it cannot be read; a place is kept
            // only when both values are read.
            x = ReadCoordinate(value);
        } else if (key == "WindowY") {
            y = ReadCoordinate(value);
        }
    }
    if (x && y) p.place = Preferences::Place{*x, *y};
    // With no [Bindings] group the list is empty, which gives the default bindings.
    p.bindings = input::Bindings::FromEntries(bindings);
    return p;
}

std::string PreferencesText(const Preferences& p) {
    std::string out = std::string(kGroup) + "\n";
    out += "Zoom=" + std::to_string(p.zoom) + "\n";
    out += std::string("FullScreen=") + Flag(p.fullScreen) + "\n";
    out += std::string("PauseWhenLeft=") + Flag(p.pauseWhenLeft) + "\n";
    out += std::string("ShowTime=") + Flag(p.showTime) + "\n";
    out += std::string("Ghost=") + Flag(p.ghost) + "\n";
    if (p.place) out += "WindowX=" + std::to_string(p.place->x) + "\nWindowY=" + std::to_string(p.place->y) + "\n";
    // The blank line between groups has no '=', so the reader skips it.
    out += "\n" + std::string(kBindingsGroup) + "\n";
    for (const auto& [key, value] : p.bindings.ToEntries()) out += key + "=" + value + "\n";
    return out;
}

}  // namespace plimo

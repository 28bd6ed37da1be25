// The preferences reader on any file text, bindings included: what it reads
// holds no two slots with one key or button, and writes back to a text that
// reads the same.
#include "game/input/PreferencesText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Preferences read = ParsePreferences(text);
    if (!read.bindings.Conflicts().empty()) std::abort();
    if (read.zoom < 0 || read.zoom > 4) std::abort();
    if (!(ParsePreferences(PreferencesText(read)) == read)) std::abort();
    return 0;
}

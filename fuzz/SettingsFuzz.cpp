// The settings store's reader on any file text: the INI reader, then the
// progress record made from the values it found.
#include "common/IniText.h"
#include "settings/Progress.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto entries = ReadIniSection(text, "Settings");
    std::array<const std::string*, kProgressKeys.size()> present{};
    for (std::size_t i = 0; i < kProgressKeys.size(); ++i) {
        const auto found = entries.find(kProgressKeys[i]);
        if (found != entries.end()) present[i] = &found->second;
    }
    const Progress progress = ProgressFromTexts(present);
    ProgressToTexts(progress);
    return 0;
}

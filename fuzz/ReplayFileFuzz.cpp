// A replay file on any text: read as the replay viewer and plimo-sim read it,
// and what they accept played by plimo-sim's replay player for a short while,
// its digests and end compared with the recorded ones.
#include "Replay.h"
#include "SimOptions.h"
#include "game/replay/Playback.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    replay::LoadedReplay loaded;
    std::string error;
    if (!replay::ReadReplay(in, loaded, error)) return 0;
    // The stage files a replay names are not read here: no event may open one.
    std::erase_if(loaded.events, [](const replay::ScriptEvent& e) { return e.verb == replay::Verb::Open; });
    sim::SimOptions options;
    options.msGiven = true;
    options.ms = std::clamp<std::int64_t>(loaded.file.end.time, 0, 3000);
    std::ostringstream out, err;
    sim::PlayReplay(loaded, options, out, err);
    return 0;
}

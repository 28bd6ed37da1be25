// A replay as read for playing it again, and the test that its stage files
// are still those recorded (the playing itself: game/host/Playback.h).
#pragma once

#include "game/replay/Replay.h"
#include "game/replay/Script.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace plimo::replay {

// A replay file as read, with its events parsed.
struct LoadedReplay {
    ReplayFile file;
    std::vector<ScriptEvent> events;
};

// Reads the replay at `path`; false with `error` naming what is wrong
// ("cannot read the replay PATH", "PATH: line N: ...").
bool LoadReplay(const std::string& path, LoadedReplay& replay, std::string& error);
// The same for replay text; `error` ("line N: ...") names no file.
bool ReadReplay(std::istream& in, LoadedReplay& replay, std::string& error);

// A stage file of a replay that is no longer the one recorded.
struct StageFileChange {
    std::string path;
    bool unreadable = false;  // else its bytes have changed
    std::string Describe() const;
};

// The first stage file of the replay that cannot be read or has changed
// since the recording; none when every digest matches.
std::optional<StageFileChange> ChangedStageFile(const ReplayFile& replay);

}  // namespace plimo::replay

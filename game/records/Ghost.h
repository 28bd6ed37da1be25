// The ghost: the best run of a stage played again by a second engine, from
// the stage's start, fed the run's inputs through the host API at the very
// ticks they came. It is drawn only: it shares nothing with the player's
// game (its own host, no window, no sound, no store, nothing saved) and is
// advanced one tick for each tick the player plays.
#pragma once

#include "game/host/GameHost.h"
#include "game/records/Records.h"

#include <cstddef>
#include <memory>
#include <string>

namespace plimo::records {

class Ghost {
public:
    // Stage `index` of the set file at `path` ("" for the built-in set), on
    // `progress` (its smile flag counts), with `options`, playing `run`.
    Ghost(const std::string& stageFolder, const Progress& progress, const std::string& path, int index,
          const PlayOptions& options, const Record& run);
    ~Ghost();

    // One tick of the player's run: the inputs that came before it, then
    // the tick. After the run's last tick the ghost stands where it ended.
    void Tick();

    const PlayState& State() const { return host_->State(); }
    std::int64_t Ticks() const { return ticks_; }
    // The run has been played to its end (its clear).
    bool Finished() const { return ticks_ >= run_.ticks; }
    // False when the stage could not be started as the run was.
    bool Valid() const { return valid_; }

private:
    void Give(const RunInput& input);

    std::unique_ptr<GameHost> host_;
    Record run_;
    std::size_t next_ = 0;
    std::int64_t ticks_ = 0;
    bool valid_ = false;
};

}  // namespace plimo::records

// Whether a replay played again ends as it was recorded: the digest of the
// play state every ten ticks (the recording's checks), then the state at
// the end. One verdict for every player of replays (plimo-sim --replay, the
// game's replay viewer, the browser page), with one set of texts.
//
//     Verdict verdict(loaded.file);
//     ... after every tick:  verdict.AfterTick(ticks, host.State());
//     ... at the end:        verdict.End(host.State());
//     verdict.Matches(), verdict.Describe()
#pragma once

#include "game/replay/Replay.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plimo::replay {

class Verdict {
public:
    enum class Outcome {
        Playing,        // neither a check has differed nor the end been reached
        Matches,        // every check and the end as recorded
        DiffersAtTick,  // a check differs (the first: FirstDiffering)
        DiffersAtEnd,   // every check matched, the end does not
    };

    // Keeps the recording's checks and end (copies).
    explicit Verdict(const ReplayFile& recorded);

    // After each tick: the count of ticks since start-up and the state then.
    void AfterTick(std::int64_t ticks, const PlayState& state);
    // The play has reached the recording's end in `state`.
    void End(const PlayState& state);

    Outcome Result() const;
    bool Matches() const { return Result() == Outcome::Matches; }
    const std::optional<Check>& FirstDiffering() const { return firstDiffering_; }
    const GameEnd& Recorded() const { return recorded_; }
    // The end reached, once End has been called.
    const std::optional<GameEnd>& Reached() const { return reached_; }
    // One line for a person, in the language set (common/Texts.h):
    // "the replay ended as recorded", "the play first differs from the
    // recording at tick 40 (t=2000)", "the play ends in mode=... where the
    // recording ends in mode=...".
    std::string Describe() const;

private:
    std::vector<Check> checks_;
    GameEnd recorded_;
    std::size_t next_ = 0;
    std::optional<Check> firstDiffering_;
    std::optional<GameEnd> reached_;
};

}  // namespace plimo::replay

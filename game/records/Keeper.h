// The keeper of stage records for one game host: told of the play (it is
// the host's PlayWatch), it times each run from its stage start to the
// clear and offers the clear to the record book, by the rules of
// Records.h. With the ghost on, each stage that has a record starts a
// Ghost of the best run beside the player. Plain C++: the game window and
// plimo-sim keep records through it alike.
//
//     RecordKeeper keeper(host, book);
//     host.SetPlayWatch(&keeper);
//     keeper.OnNewRecord([&](const RecordKey&, const Record&) { WriteRecords(path, book, error); });
#pragma once

#include "game/core/GameUi.h"
#include "game/host/GameHost.h"
#include "game/records/Ghost.h"
#include "game/records/Records.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plimo::records {

class RecordKeeper final : public PlayWatch {
public:
    RecordKeeper(const GameHost& host, RecordBook& book);
    ~RecordKeeper() override;

    // Called when a clear makes a new record (it is in the book by then).
    void OnNewRecord(std::function<void(const RecordKey&, const Record&)> kept) { kept_ = std::move(kept); }
    // Where the date of a record comes from (Today by default).
    void SetClock(std::function<std::string()> today) { today_ = std::move(today); }
    // The ghost of the best run starts with each stage that has a record.
    void SetGhostShown(bool shown);
    bool GhostShown() const { return ghostShown_; }

    // --- What a driver shows ---
    // A run is being timed (from a stage start to its clear).
    bool Running() const { return running_; }
    // The ticks of the run so far (or of the last one, once it has ended).
    std::int64_t StageTicks() const { return ticks_; }
    // The key the stage being played is kept under, with the options now.
    RecordKey CurrentKey() const;
    const Record* CurrentRecord() const { return book_.Find(CurrentKey()); }
    const std::string& CurrentSet() const { return set_; }
    // The ghost of the stage being played, when one runs.
    const Ghost* CurrentGhost() const { return ghost_.get(); }
    PlayOptions CurrentOptions() const;

    // PlayWatch
    void SetRead(const std::string& path) override;
    void StageStarted(int index) override;
    void KeyTaken(GameKey key, bool down) override;
    void TickTaken() override;
    void IdleTaken() override;
    void StageCleared(int index) override;

private:
    void Add(RunInput input);
    void StartGhost();

    const GameHost& host_;
    RecordBook& book_;
    std::function<void(const RecordKey&, const Record&)> kept_;
    std::function<std::string()> today_;
    std::string set_;      // the digest of the set read last
    std::string setPath_;  // and its path
    bool running_ = false;
    bool ghostShown_ = false;
    int stage_ = 0;
    PlayOptions startOptions_;
    std::int64_t ticks_ = 0;
    Record run_;
    std::unique_ptr<Ghost> ghost_;
};

}  // namespace plimo::records

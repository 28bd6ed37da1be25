// Stage records: the best clear time of each stage, kept per stage set (by
// the digest of the set file's bytes, so an edited set starts fresh), per
// stage and per combination of the options that change play (speed,
// gravity, reverse), with the date and the run's inputs (for the ghost).
//
// The rules, once for every driver (the game window and plimo-sim):
// - a clear time is the count of ticks played from the stage's start (the
//   first, after a miss, after a continue) to the clear; ticks while the
//   game is paused are not played;
// - every tick of a run is played under the options it is kept under: a
//   change before the first tick is the run's options, a later one makes
//   the run count for no combination (no record);
// - a time is a new record when the stage has none yet under its set and
//   options, or when it is fewer ticks; an equal time is not.
//
// The file, "records.ini" in $XDG_DATA_HOME/plimo/, holds one record a line;
// a line that cannot be read is skipped, never the whole file. A write
// merges the book with the file as it is at that moment, under a lock, so
// the game and plimo-sim never erase each other's records. Plain C++.
#pragma once

#include "game/core/PlayState.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace plimo::records {

// The options that change play.
struct PlayOptions {
    int speed = 50;  // the tick interval: 25, 50 or 100
    int gravity = 2;  // 0 to 3
    bool reverse = false;

    bool operator==(const PlayOptions&) const = default;
    auto Tie() const { return std::tie(speed, gravity, reverse); }
    // The options every par is proven under (any speed: a tick is a tick).
    bool ParApplies() const { return gravity == 2 && !reverse; }
};

struct RecordKey {
    std::string set;  // SetDigest
    int stage = 1;    // 1 to 30
    PlayOptions options;

    bool operator<(const RecordKey& other) const {
        return std::tie(set, stage) < std::tie(other.set, other.stage) ||
               (std::tie(set, stage) == std::tie(other.set, other.stage) &&
                options.Tie() < other.options.Tie());
    }
};

// One input of a run, after `tick` ticks of it.
struct RunInput {
    enum class Kind : std::uint8_t { Down, Up, Idle };
    std::int32_t tick = 0;
    Kind kind = Kind::Down;
    GameKey key = GameKey::Left;  // for Down and Up

    bool operator==(const RunInput&) const = default;
};

struct Record {
    std::int64_t ticks = 0;
    std::string date;  // local time, "2026-12-14T04:05"
    // The idle count the character started with (it decides when a
    // character standing still falls asleep).
    int startIdle = 0;
    std::vector<RunInput> inputs;  // in the order they came
};

// Bounds of what is kept and read.
constexpr std::int64_t kMaxTicks = 10'000'000;
constexpr std::size_t kMaxInputs = 200'000;

// The key of a stage set: the hex digest of its file's bytes, "builtin" for
// the built-in set, "" when the file cannot be read.
std::string SetDigest(const std::string& path);

// The local date and time as records keep it.
std::string Today();

class RecordBook {
public:
    const Record* Find(const RecordKey& key) const;
    // Keeps `run` when it is a new record under `key` (see the rules above);
    // true then.
    bool Offer(const RecordKey& key, Record run);
    void Remove(const RecordKey& key);
    const std::map<RecordKey, Record>& All() const { return records_; }
    bool Empty() const { return records_.empty(); }

    // The file's text and back. A line that cannot be read is skipped (and
    // counted in `skipped`); of two lines with one key the better is kept.
    std::string Text() const;
    static RecordBook Parse(const std::string& text, int* skipped = nullptr);

private:
    std::map<RecordKey, Record> records_;
};

// "$XDG_DATA_HOME/plimo/records.ini" ("" when there is no home).
std::string RecordsFilePath();

// Reads the records at `path`; a file that does not exist is an empty book.
// False, with `error` saying why, for a file that cannot be read (not a
// regular file, too large, unreadable).
bool ReadRecords(const std::string& path, RecordBook& book, std::string& error);
// The most a records file may hold: the reader refuses a larger one.
constexpr std::size_t kRecordsFileLimit = 64u << 20;

// Writes the book's records into the file, merged with what the file holds
// at that moment (read and written under a lock; of two records of one key
// the better stays), or leaves the old file as it was: a failed write
// changes nothing (common/FileWriter.h). A target that exists and is no
// regular file, or one the reader refuses, is left alone. The file never
// grows past `limit` (at most kRecordsFileLimit): the records under other
// options than the usual ones go first, the oldest first, then the oldest
// of the rest, never one that `book` brings to the file; `note` then says
// how many went.
// False, with `error`, on failure.
bool WriteRecords(const std::string& path, const RecordBook& book, std::string& error,
                  std::string* note = nullptr, std::size_t limit = kRecordsFileLimit);

}  // namespace plimo::records

// The states whose X, Y or speeds lie outside the fields of a key. A
// friction far beyond the editor's range (the file allows -32768 to 32767)
// gives a slide speeds of thousands of pixels a tick, and the character
// leaves the stage's area in one move. Such a state is held whole in this
// table; its key (StateKey::IsWide) names its place here. Shared by every
// thread of a search.
#pragma once

#include "StateKey.h"
#include "game/core/PlayState.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace plimo::solver {

class WideStates {
public:
    // The key of `s` held here, at `phase` in the idle timer's cycle,
    // without the key bits `dropped` (the record leaves those fields out
    // too). False when `s` is no state of play the search follows.
    bool Pack(const PlayState& s, int phase, std::uint64_t dropped, std::uint64_t& key);
    // A state with the fields of wide key `key` on `base`.
    PlayState Unpack(std::uint64_t key, const PlayState& base) const;
    std::size_t Count() const;

private:
    struct Record {
        std::uint64_t motion;  // X, Y, vertical and horizontal speed, 16 bits each
        std::uint32_t rest;    // Action code, held direction, flags, idle count
        bool operator==(const Record&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Record& r) const {
            return static_cast<std::size_t>(r.motion * 0x9E3779B97F4A7C15ull ^ r.rest);
        }
    };
    mutable std::mutex mutex_;
    std::unordered_map<Record, std::uint64_t, Hash> index_;
    std::vector<Record> records_;
};

}  // namespace plimo::solver

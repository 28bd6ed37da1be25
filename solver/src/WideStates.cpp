/*
 * Holds whole, in a table every thread shares, the states a key cannot hold, and gives each one a
 * key naming its place. Pack turns a state into a Record, finds or appends it under the mutex, and
 * splits its index between the key's low bits and the speed fields. Unpack joins those bits back
 * into the index, reads the record and rebuilds the state on a base. Records are only appended, so
 * an index once given keeps its record.
 */
#include "WideStates.h"

namespace plimo::solver {

namespace {
constexpr std::uint64_t kLowBits = 22;  // of the index: in the X and Y fields; the rest in the speeds'
// The rest of the index: in both speeds' fields.
constexpr std::uint64_t kHighBits = keyfield::kVSpeed.width + keyfield::kHSpeed.width;
// The two speed fields must touch, so that the high part of the index is one run of bits starting
// at kVSpeed.shift.
static_assert(keyfield::kVSpeed.shift + keyfield::kVSpeed.width == keyfield::kHSpeed.shift);
constexpr std::uint64_t kIndexLimit = std::uint64_t{1} << (kLowBits + kHighBits);

// Keeps the low 16 bits as two's complement; Signed16 sign-extends them back, so -3 is stored as
// 0xFFFD and read back as -3.
std::uint64_t Field16(int value, int shift) {
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(value)) << shift;
}
int Signed16(std::uint64_t bits, int shift) { return static_cast<std::int16_t>(bits >> shift & 0xFFFF); }
}  // namespace

bool WideStates::Pack(const PlayState& s, int phase, std::uint64_t dropped, std::uint64_t& key) {
    KeyFields f;
    if (!ReadKeyFields(s, f)) return false;
    using namespace keyfield;
    // Clearing the dropped fields makes states that differ only in them share one record.
    if (dropped & kHeld.Mask()) f.held = 0;
    if (dropped & kFlags.Mask()) f.flags = 0;
    if (dropped & kIdle.Mask()) f.idle = 0;
    const Record record{Field16(s.body.X, 0) | Field16(s.body.Y, 16) | Field16(s.vSpeed, 32) | Field16(s.hSpeed, 48),
                        static_cast<std::uint32_t>(f.action | f.held << 6 | f.flags << 8 | f.idle << 10)};
    std::uint64_t index;
    {
        std::lock_guard lock(mutex_);
        const auto [at, added] = index_.try_emplace(record, records_.size());
        if (added) {
            // The key cannot carry this index, so the new entry is removed and index_ names only
            // stored records.
            if (records_.size() >= kIndexLimit) {
                index_.erase(at);
                return false;
            }
            records_.push_back(record);
        }
        index = at->second;
    }
    // For example, index 2^22 + 5 puts 5 in the low 22 bits and 1 in the speed fields.
    key = (index & ((std::uint64_t{1} << kLowBits) - 1)) | (index >> kLowBits) << kVSpeed.shift |
          kAction.Put(kCodeWide) | kPhase.Put(phase) | kBananas.Put(s.bananas);
    key &= ~dropped;
    return true;
}

PlayState WideStates::Unpack(std::uint64_t key, const PlayState& base) const {
    using namespace keyfield;
    const std::uint64_t index =
        (key & ((std::uint64_t{1} << kLowBits) - 1)) | (key >> kVSpeed.shift & ((std::uint64_t{1} << kHighBits) - 1)) << kLowBits;
    Record record;
    {
        std::lock_guard lock(mutex_);
        // The read is under the lock because another thread's push_back may move the vector.
        record = records_[index];
    }
    // The key's own fields first, then the record's over them.
    PlayState s = UnpackState(kAction.Put(static_cast<int>(record.rest & 63)) | kPhase.Put(StateKey{key}.Phase()) |
                                  kBananas.Put(static_cast<int>(StateKey{key}.Bananas())) |
                                  kHeld.Put(static_cast<int>(record.rest >> 6 & 3)) |
                                  kFlags.Put(static_cast<int>(record.rest >> 8 & 3)) |
                                  kIdle.Put(static_cast<int>(record.rest >> 10 & 31)),
                              base);
    SetBodyAt(s.body, Signed16(record.motion, 0), Signed16(record.motion, 16));
    s.vSpeed = static_cast<std::int16_t>(Signed16(record.motion, 32));
    s.hSpeed = static_cast<std::int16_t>(Signed16(record.motion, 48));
    return s;
}

std::size_t WideStates::Count() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

}  // namespace plimo::solver

/*
 * Turns a record book into the records file's text and back, and merges it into that file on disk.
 * Every record enters a RecordBook through Offer, so one key only ever holds its fewest ticks,
 * whether it comes from play, from parsing or from merging. Parse checks each field of a line and
 * drops a line that fails any check, so one bad line never spoils the rest. WriteRecords re-reads
 * the file inside EditFileLocked, merges the caller's book into it, and trims it to the size limit
 * before writing the text back.
 */
#include "game/records/Records.h"

#include "common/FileWriter.h"
#include "common/RegularFile.h"
#include "common/UserFolders.h"
#include "game/replay/Replay.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>
#include <sstream>
#include <tuple>

namespace plimo::records {

namespace {

constexpr std::size_t kFileLimit = kRecordsFileLimit;
constexpr const char* kHeader =
    "; plimo stage records: set stage speed gravity reverse = ticks date idle inputs\n";

// Must stay in step with KeyOfLetter: Text writes these letters and ParseInput reads them back,
// and a letter KeyOfLetter does not know makes the whole line unreadable.
char KeyLetter(GameKey key) {
    switch (key) {
        case GameKey::Left: return 'L';
        case GameKey::Right: return 'R';
        case GameKey::Jump: return 'J';
        case GameKey::Down: return 'D';
        case GameKey::Smile: return 'S';
    }
    return '?';
}

std::optional<GameKey> KeyOfLetter(char c) {
    switch (c) {
        case 'L': return GameKey::Left;
        case 'R': return GameKey::Right;
        case 'J': return GameKey::Jump;
        case 'D': return GameKey::Down;
        case 'S': return GameKey::Smile;
        default: return std::nullopt;
    }
}

// A whole decimal number of at most `digits` digits, nothing else.
std::optional<std::int64_t> Whole(const std::string& text, std::size_t digits = 9) {
    // The digit cap bounds the value, so with the default of 9 digits it stays below 10^9 and the
    // int64 cannot overflow. Leading zeros are accepted: "007" gives 7.
    if (text.empty() || text.size() > digits) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool ValidSet(const std::string& set) {
    // Accepts exactly what SetDigest can return except "", so a record of a set whose file could
    // not be read is never read back.
    if (set == "builtin") return true;
    if (set.size() != 16) return false;
    for (char c : set)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// "2026-12-14T04:05": digits where digits belong.
bool ValidDate(const std::string& date) {
    const std::string form = "dddd-dd-ddTdd:dd";
    if (date.size() != form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        // Each 'd' in the form needs a digit and every other character must match as it stands, so
        // "2026-1-14T04:05" fails on its length alone.
        if (form[i] == 'd' ? (date[i] < '0' || date[i] > '9') : date[i] != form[i]) return false;
    }
    return true;
}

// A token is a kind letter, the tick, then a key letter for Down and Up: "d12R" is Right pressed
// after 12 ticks and "i40" is an idle after 40. "dR" leaves an empty number, which Whole refuses.
std::optional<RunInput> ParseInput(const std::string& token, std::int64_t ticks) {
    if (token.size() < 2) return std::nullopt;
    RunInput in;
    std::string number = token.substr(1);
    switch (token[0]) {
        case 'd': in.kind = RunInput::Kind::Down; break;
        case 'u': in.kind = RunInput::Kind::Up; break;
        case 'i': in.kind = RunInput::Kind::Idle; break;
        default: return std::nullopt;
    }
    if (in.kind != RunInput::Kind::Idle) {
        const auto key = KeyOfLetter(number.back());
        if (!key) return std::nullopt;
        in.key = *key;
        number.pop_back();
    }
    const auto tick = Whole(number);
    // An input after the run's last tick cannot belong to it, but one at the last tick can: Ghost
    // gives those after its final tick.
    if (!tick || *tick > ticks) return std::nullopt;
    in.tick = static_cast<std::int32_t>(*tick);
    return in;
}

// The nine fixed fields come first and the inputs follow. Any bad value, including one bad input
// token, discards the whole line instead of keeping a partial run.
std::optional<std::pair<RecordKey, Record>> ParseLine(const std::string& line) {
    std::istringstream in(line);
    std::string set, stage, speed, gravity, reverse, equals, ticks, date, idle;
    if (!(in >> set >> stage >> speed >> gravity >> reverse >> equals >> ticks >> date >> idle))
        return std::nullopt;
    RecordKey key;
    Record record;
    const auto n = Whole(stage, 2), s = Whole(speed, 3), g = Whole(gravity, 1), t = Whole(ticks),
               i = Whole(idle, 5);
    if (!ValidSet(set) || !n || *n < 1 || *n >= kStageSlots || !s || (*s != 25 && *s != 50 && *s != 100) ||
        !g || *g > 3 || (reverse != "0" && reverse != "1") || equals != "=" || !t || *t > kMaxTicks ||
        !ValidDate(date) || !i)
        return std::nullopt;
    key.set = set;
    key.stage = static_cast<int>(*n);
    key.options = {static_cast<int>(*s), static_cast<int>(*g), reverse == "1"};
    record.ticks = *t;
    record.date = date;
    record.startIdle = static_cast<int>(*i);
    std::string token;
    // Inputs must not go back in time, because Ghost replays them in order against a rising tick
    // count.
    std::int32_t last = 0;
    while (in >> token) {
        const auto input = ParseInput(token, record.ticks);
        if (!input || input->tick < last || record.inputs.size() >= kMaxInputs) return std::nullopt;
        last = input->tick;
        record.inputs.push_back(*input);
    }
    return std::make_pair(key, std::move(record));
}

}  // namespace

std::string SetDigest(const std::string& path) {
    // An empty path is the built-in set. A failed digest gives "", which Offer refuses, so nothing
    // is recorded for a set that cannot be read.
    if (path.empty()) return "builtin";
    const auto digest = replay::FileDigest(path);
    return digest ? replay::Hex(*digest) : std::string();
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Uses the POSIX localtime_r. The format yields exactly the sixteen characters ValidDate
    // expects.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M", &local);
    return text;
}

const Record* RecordBook::Find(const RecordKey& key) const {
    const auto it = records_.find(key);
    return it == records_.end() ? nullptr : &it->second;
}

bool RecordBook::Offer(const RecordKey& key, Record run) {
    if (key.set.empty() || run.ticks < 0 || run.ticks > kMaxTicks) return false;
    const auto it = records_.find(key);
    // Uses <= so an equal time never displaces the record already kept, as the rules require.
    if (it != records_.end() && it->second.ticks <= run.ticks) return false;
    records_[key] = std::move(run);
    return true;
}

// Walks the map, so lines come out sorted by set, stage, then options. A line reads "builtin 3 50
// 2 0 = 120 <date> 0 d0R u15R", with '1' in the reverse column only when reverse is on.
std::string RecordBook::Text() const {
    std::string text = kHeader;
    for (const auto& [key, record] : records_) {
        text += key.set + ' ' + std::to_string(key.stage) + ' ' + std::to_string(key.options.speed) + ' ' +
                std::to_string(key.options.gravity) + ' ' + (key.options.reverse ? '1' : '0') + " = " +
                std::to_string(record.ticks) + ' ' + record.date + ' ' + std::to_string(record.startIdle);
        for (const RunInput& in : record.inputs) {
            text += ' ';
            text += in.kind == RunInput::Kind::Down ? 'd' : in.kind == RunInput::Kind::Up ? 'u' : 'i';
            text += std::to_string(in.tick);
            if (in.kind != RunInput::Kind::Idle) text += KeyLetter(in.key);
        }
        text += '\n';
    }
    return text;
}

RecordBook RecordBook::Parse(const std::string& text, int* skipped) {
    RecordBook book;
    int bad = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines and comment lines are not counted in `skipped`; only lines that look like
        // records but fail ParseLine are.
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == ';' || line[0] == '#') continue;
        auto parsed = ParseLine(line);
        if (!parsed) {
            ++bad;
            continue;
        }
        // Going through Offer means that of two lines with one key the one with fewer ticks stays,
        // and on a tie the earlier line stays.
        book.Offer(parsed->first, std::move(parsed->second));
    }
    if (skipped) *skipped = bad;
    return book;
}

std::string RecordsFilePath() {
    const std::string data = UserDataHome();
    return data.empty() ? std::string() : data + "plimo/records.ini";
}

bool ReadRecords(const std::string& path, RecordBook& book, std::string& error) {
    std::string bytes;
    FileReadFailure failure;
    if (!ReadRegularFile(path, kFileLimit, bytes, failure)) {
        // A missing file is not an error: the book is reset to empty, so a first run starts clean.
        if (failure.kind == FileReadFailure::Kind::Missing) {
            book = RecordBook();
            return true;
        }
        error = path + " " + failure.Describe(kFileLimit);
        return false;
    }
    book = RecordBook::Parse(bytes);
    return true;
}

namespace {

// One record's line with its line end.
std::size_t LineSize(const RecordKey& key, const Record& record) {
    RecordBook one;
    one.Offer(key, record);
    // Measures one line by rendering a one-record book and subtracting the header, so it always
    // matches what Text writes.
    return one.Text().size() - std::char_traits<char>::length(kHeader);
}

// Takes records out of `book` until its text is at most `limit` bytes: the
// records under options other than the usual ones (speed 50, gravity 2, no
// reverse) first, the oldest first, then the oldest of the rest; never one
// of `kept`. The count taken out.
int Trim(RecordBook& book, const std::set<RecordKey>& kept, std::size_t limit) {
    // The size starts at the header and adds every line. Only records not in `kept` become
    // candidates for removal.
    std::size_t size = std::char_traits<char>::length(kHeader);
    std::vector<std::tuple<bool, std::string, RecordKey, std::size_t>> order;
    for (const auto& [key, record] : book.All()) {
        const std::size_t line = LineSize(key, record);
        size += line;
        if (kept.count(key) == 0) order.emplace_back(key.options == PlayOptions{}, record.date, key, line);
    }
    if (size <= limit) return 0;
    // Sorts on (usual, date): false sorts before true, so records under other options go first.
    // Within each group the fixed-width dates compare as text, oldest first. If the kept records
    // alone exceed the limit, the loop runs out and the text stays over it.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    int taken = 0;
    for (const auto& [usual, date, key, line] : order) {
        if (size <= limit) break;
        book.Remove(key);
        size -= line;
        ++taken;
    }
    return taken;
}

}  // namespace

void RecordBook::Remove(const RecordKey& key) { records_.erase(key); }

bool WriteRecords(const std::string& path, const RecordBook& book, std::string& error, std::string* note,
                  std::size_t limit) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A caller cannot raise the limit past what ReadRecords will accept, so a file this writes can
    // always be read back.
    limit = std::min(limit, kFileLimit);
    int dropped = 0;
    FileWriteFailure failure;
    const bool written = EditFileLocked(
        path, kFileLimit,
        [&](const std::optional<std::string>& old) -> std::optional<std::string> {
            // What another program kept meanwhile stays: the better of the two
            // records of a key is kept.
            RecordBook merged = old ? RecordBook::Parse(*old) : RecordBook();
            std::set<RecordKey> kept;
            for (const auto& [key, record] : book.All()) {
                // A key goes into `kept` only when this book's record beat the file or the file
                // had none, so a record the file already held equally well or better is not
                // protected from Trim.
                if (merged.Offer(key, record)) kept.insert(key);  // new to the file
            }
            dropped = Trim(merged, kept, limit);
            return merged.Text();
        },
        failure);
    if (!written) {
        error = path + " " + failure.Describe();
        return false;
    }
    // `dropped` is set inside the edit callback, so it is read here only after the write has
    // succeeded.
    if (dropped > 0 && note != nullptr) {
        *note = path + ": " + std::to_string(dropped) +
                " older records were left out to keep the file within what can be read";
    }
    return true;
}

}  // namespace plimo::records

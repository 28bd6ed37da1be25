// The par of a stage: the fewest ticks that clear it, proven by the
// solver's breadth-first search (plimo-stage solve --fewest), kept in a
// ".par" file beside each shipped set and shipped with it:
//
//     ; basic.stg: ...           (comment lines)
//     set 1a2b3c4d5e6f7081       the digest of the set file's bytes
//     1 57                       stage and its proven fewest ticks
//
// A stage whose fewest is not proven has no line. A par counts only for the
// set whose bytes it was proven on, at normal gravity without reverse (a
// tick is a tick at any speed). Plain C++.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plimo::records {

class ParBook {
public:
    // Every regular "*.par" file directly in `folders`; a file or line that
    // cannot be read is passed over.
    static ParBook Load(const std::vector<std::string>& folders);
    // Adds the pars of one file's text; false when it names no set.
    bool Add(const std::string& text);
    std::optional<std::int64_t> Find(const std::string& set, int stage) const;

private:
    std::map<std::pair<std::string, int>, std::int64_t> pars_;
};

}  // namespace plimo::records

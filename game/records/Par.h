// The par of a stage: the fewest ticks that clear it, proven by the
// solver's breadth-first search (plimo-stage solve --fewest), kept in a
// ".par" file beside each shipped set and shipped with it:
//
//     ; basic.stg: ...           (comment lines)
//     set 1a2b3c4d5e6f7081       the digest of the set file's bytes
//     gravity 0                  (optional) the gravity the set is made for
//     1 57                       stage and its proven fewest ticks
//
// A stage whose fewest is not proven has no line. A par counts only for the
// set whose bytes it was proven on, under the options it was proven under:
// the gravity the file names (normal when it names none), the normal speed,
// no reverse (PlayOptions::ParApplies). Plain C++.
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
    // The gravity the pars of `set` are proven at (2, normal, unless its file
    // names another).
    int Gravity(const std::string& set) const;

private:
    std::map<std::pair<std::string, int>, std::int64_t> pars_;
    std::map<std::string, int> gravities_;
};

}  // namespace plimo::records

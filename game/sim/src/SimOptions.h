// The command line of plimo-sim.
#pragma once

#include "settings/Progress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plimo::sim {

struct SimOptions {
    std::optional<std::string> scriptPath;  // "-" is standard input
    std::int64_t ms = 10000;
    std::uint32_t seed = 1;
    Progress progress;                      // total, unlocks and music switch at start-up
    std::optional<std::string> stageFolder;
    std::optional<std::string> stageFile;
    std::optional<std::string> replayPath;  // --replay: play a recorded game
    std::optional<std::string> recordsPath;  // --records: the stage records read and written
    bool msGiven = false;
    bool timersAtEnd = true;  // the timer events of time `ms` run
    // A replay that ended at an open message: the count of messages shown
    // since start-up at it (that one is left open). Not a command-line option.
    std::int64_t messageOpenAtEnd = 0;
    bool help = false;
};

// Fills `options`; on a bad command line returns false with `error` naming
// what is wrong.
// A line of the program's own for standard error, in the language of the
// locale. The engine's texts in the JSON stay as they are.
std::string SimText(const char* source, const char* context = "Sim");

bool ParseCommandLine(const std::vector<std::string>& args, SimOptions& options,
                      std::string& error);

extern const char* const kUsage;

}  // namespace plimo::sim

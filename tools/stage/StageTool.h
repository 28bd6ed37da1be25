// The commands of plimo-stage, writing to the given streams.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace plimo {

// Runs plimo-stage with its arguments (without the program name); returns the
// exit status: 0 done, 1 check found problems, 2 failure. `programFolder`
// (ending in "/") is where export-html looks for the browser player; by
// default the folder of the running program.
int RunStageTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& programFolder = "");

}  // namespace plimo

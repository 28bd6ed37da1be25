// What a player or stage author would meet in a stage file: values outside
// the model's and the editor's limits, stages that cannot be cleared, deadly
// start cells, row texts that read differently than they look.
#pragma once

#include "stage/StageFile.h"

#include <string>
#include <vector>

namespace plimo {

struct StageReport {
    int line = 0;
    std::string message;
};

// The reports for parsed contents (read in checking mode), sorted by line.
std::vector<StageReport> CheckStageContents(const std::string& path, const StageFileContents& contents);

}  // namespace plimo

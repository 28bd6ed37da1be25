#include "game/core/Cleater.h"

#include <utility>

namespace plimo {

Cleater::Cleater(GameUi& ui, std::string stageFolder)
    : ui_(ui), stageFolder_(std::move(stageFolder)) {}

}  // namespace plimo

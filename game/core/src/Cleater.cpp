#include "game/core/Cleater.h"

#include <utility>

namespace plimo {

Cleater::Cleater(GameUi& ui, std::string stageFolder)
    : Cleater(ui, ui, ui, ui, std::move(stageFolder)) {}

Cleater::Cleater(PlayField& field, GameWindow& window, GameAudio& audio, SessionPolicy& policy,
                 std::string stageFolder)
    : field_(field), window_(window), audio_(audio), policy_(policy), stageFolder_(std::move(stageFolder)) {}

}  // namespace plimo

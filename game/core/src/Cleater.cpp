#include "game/core/Cleater.h"

#include <utility>

namespace plimo {

Cleater::Cleater(GameUi& ui, std::string stageFolder)
    : ui_(ui), stageFolder_(std::move(stageFolder)) {}

bool Cleater::BananaPresent(int index) const {
    return index >= 1 && index <= kBananaSlots && bananaShown_[static_cast<std::size_t>(index - 1)];
}

void Cleater::SetPicture(Picture picture) { ui_.SetCharacterPicture(picture); }

}  // namespace plimo

// The music calls: the slot's file when music is on and the file exists,
// else silence.
#include "game/core/Cleater.h"

#include "common/Misc.h"

namespace plimo {

void Cleater::PlayMusic(MusicSlot slot) {
    const std::string& path = progress_.musicFile(slot);
    static const std::string kSilence;
    if (progress_.music && !path.empty() && !Misc::ExistingPath(path).empty())
        audio_.PlayMusic(slot, path);
    else
        audio_.PlayMusic(slot, kSilence);
}

void Cleater::StopMusic() { audio_.StopMusic(); }

}  // namespace plimo

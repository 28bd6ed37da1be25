// A GameUi that does nothing (every default) and allocates nothing: for counting the
// engine's own work.
#pragma once

#include "game/core/Cleater.h"
#include "game/core/GameUi.h"
#include "game/core/PlayState.h"

namespace plimo::test {

class NullUi final : public GameUi {};

// Accepts the messages the engine waits on, as a driver does once they
// have been shown.
inline void AcceptMessages(Cleater& engine) {
    while (engine.MessagePending() && !engine.Ended()) engine.Answer(MessageAnswer::Accepted);
}

// Runs, jumps and falls on the sample stage: the start pocket has walls on
// both sides and a ceiling above, so nothing here ends in a miss or a clear.
template <class Engine>
void PlayOnTheSampleStage(Engine& engine, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        engine.KeyDown(GameKey::Right);  // right: run into the wall
        for (int i = 0; i < 20; ++i) engine.CharacterTick();
        engine.KeyUp(GameKey::Right);
        engine.KeyDown(GameKey::Jump);  // jump to the ceiling and fall back
        engine.KeyUp(GameKey::Jump);
        for (int i = 0; i < 40; ++i) engine.CharacterTick();
        engine.KeyDown(GameKey::Left);  // left, then slide
        for (int i = 0; i < 10; ++i) engine.CharacterTick();
        engine.KeyUp(GameKey::Left);
        for (int i = 0; i < 10; ++i) engine.CharacterTick();
    }
}

}  // namespace plimo::test

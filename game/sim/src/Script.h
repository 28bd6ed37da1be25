// The input script: the language of the replays, "T VERB [ARG]" a line.
#pragma once

#include "game/replay/Script.h"

namespace plimo::sim {

using replay::Answer;
using replay::GameKeyOfCode;
using replay::ParseScript;
using replay::ScriptEvent;
using replay::Verb;

}  // namespace plimo::sim

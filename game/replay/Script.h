// The input script: one event a line, "T VERB [ARG]".
#pragma once

#include "game/core/PlayState.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimo::replay {

enum class Verb {
    Down, Up, Start, Stage, Speed, Gravity, Reverse, Pause, Death, Minimize,
    About, Music, Open, Diag, Answer, Exit,
};

enum class AnswerMode { Accept, Decline, Timeout };

struct ScriptEvent {
    std::int64_t time = 0;
    Verb verb = Verb::Start;
    std::string verbText;            // as written, for the output
    std::optional<std::string> arg;  // as written
    int number = 0;                  // key code, stage, speed or gravity
    AnswerMode answer = AnswerMode::Accept;
    int line = 0;
};

// Reads the whole script; on a line it cannot parse returns false with
// `error` naming the line.
// The game key of a key code of the script (Enter 13, Space 32, Left 37,
// Up 38, Right 39, Down 40); none for every other code.
std::optional<GameKey> GameKeyOfCode(int code);

bool ParseScript(std::istream& in, std::vector<ScriptEvent>& events, std::string& error);

// A path as a script or replay line holds it: as it is, or, when it holds a
// control character (a newline), starts with a double quote or a blank or
// ends with a blank, between double quotes with \\, \", \n, \r, \t and
// \xHH escapes. Every path reads back whole; a plain path reads as before.
std::string PathText(const std::string& path);
// The path a line's text stands for; false when a quoted text is broken or
// the path would hold a NUL (\x00), which would cut it short.
bool ReadPathText(std::string_view text, std::string& path);

}  // namespace plimo::replay

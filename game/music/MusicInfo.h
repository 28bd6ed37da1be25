// What the music layer can tell a bug report: library versions, the audio
// driver in use and the soundfont.
#pragma once

#include <string>
#include <vector>

namespace plimo {

// Lines of the form "SDL: 2.26.5". The audio driver is the one opened by the
// music player (SDL keeps one per process), or a note that none is open yet.
std::vector<std::string> MusicSystemInfo();

// The General MIDI soundfont handed to FluidSynth.
constexpr const char* kSoundFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";

}  // namespace plimo

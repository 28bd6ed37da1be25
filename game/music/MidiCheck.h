// A structural check of Standard MIDI File data before it reaches the
// synthesiser: FluidSynth accepts broken files and, looped, spins on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {

// Why a MIDI file was refused; Ok when it may be played.
enum class MidiCheck {
    Ok,
    NoHeader,          // no "MThd" chunk of the right size at the start
    BadHeader,         // format above 2, no tracks, or a zero time division
    TruncatedChunk,    // a chunk runs past the end of the data
    MissingTrack,      // fewer "MTrk" chunks than the header announces
    BadEvent,          // an event that cannot be read inside its track
    NoEndOfTrack,      // a track without its end-of-track meta event
    Silent,            // the song holds no note and no time: nothing to loop
};

const char* MidiCheckText(MidiCheck result);

// Checks the bytes of a Standard MIDI File.
MidiCheck CheckMidi(std::string_view data);

// The Standard MIDI File inside `data`: the data itself, or the "data" chunk
// of a RIFF "RMID" file. Empty when neither.
std::string_view MidiPayload(std::string_view data);

// True when the file is to be treated as MIDI: by its content ("MThd",
// RIFF "RMID") or, failing that, by its name (.mid, .midi, .rmi, .kar).
bool LooksLikeMidi(std::string_view data, const std::string& path);

}  // namespace plimo

// The MIDI check on any bytes, plain and wrapped in RIFF.
#include "game/music/MidiCheck.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    plimo::MidiCheckText(plimo::CheckMidi(bytes));
    plimo::CheckMidi(plimo::MidiPayload(bytes));
    plimo::LooksLikeMidi(bytes, "song.mid");
    return 0;
}

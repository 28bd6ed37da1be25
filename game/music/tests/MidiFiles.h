// Small MIDI files written by the tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace plimo::testing {

inline std::string BigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += static_cast<char>(b);
    return out;
}

inline std::string Chunk(const std::string& id, const std::string& body) {
    return id + BigEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

inline std::string Header(int format, int tracks, int division = 96) {
    return Chunk("MThd", BigEndian(format, 2) + BigEndian(tracks, 2) + BigEndian(division, 2));
}

inline const std::string& EndOfTrack() {
    static const std::string end = Bytes({0x00, 0xFF, 0x2F, 0x00});
    return end;
}

// Three piano notes of a quarter each at 120 beats a minute (about 0.75 s).
inline std::string TuneEvents() {
    return Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,   // tempo 500000 us
                  0x00, 0xC0, 0x00,                           // program: piano
                  0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0,     // C
                  0x00, 0x90, 64, 100, 0x60, 64, 0,           // E, running status
                  0x00, 0x90, 67, 100, 0x60, 0x80, 67, 0});   // G
}

inline std::string ValidMidi() { return Header(0, 1) + Chunk("MTrk", TuneEvents() + EndOfTrack()); }

}  // namespace plimo::testing

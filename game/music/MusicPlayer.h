// Music through SDL2_mixer: MIDI by FluidSynth with the system's General MIDI
// soundfont, and OGG, MP3, WAV and FLAC. A file loops until the next stop.
// Without a sound device, soundfont or a decodable file: silence.
#pragma once

#include <string>

namespace plimo {

class MusicPlayer {
public:
    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Stops whatever plays, then loops `path` (nothing when it cannot be played).
    void PlayLoop(const std::string& path);
    void Stop();
    bool Playing() const;               // a file is looping now
    bool Available() const;             // an audio device is open
    std::string AudioDriver() const;    // for the system information box

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace plimo

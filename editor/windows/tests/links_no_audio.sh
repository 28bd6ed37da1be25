#!/usr/bin/env bash
# The editor needs no audio: the program loads neither SDL nor FluidSynth, and
# carries none of the game's music player.
set -u
program="$1"
libraries="$(ldd "$program")" || { echo "ldd failed on $program"; exit 1; }
if grep -Ei 'libSDL2|libfluidsynth' <<<"$libraries"; then
  echo "$program loads an audio library (above)"
  exit 1
fi
if nm -C "$program" 2>/dev/null | grep -E 'MusicSystemInfo|MusicPlayer'; then
  echo "$program carries the music player (above)"
  exit 1
fi
echo "no audio library in $program"

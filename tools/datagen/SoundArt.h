#pragma once
// Generated sounds: PCM WAV files of a tone (16-bit mono, 22050 Hz unless
// said otherwise) and lip-sync tracks ("snc ") that cycle through mouth codes.

#include <cstdint>
#include <vector>

namespace SoundArt {

// A WAV file of `ms` milliseconds of a sine tone.
std::vector<uint8_t> Tone(int ms, int hz, int sampleRate = 22050, int channels = 1);
// A lip-sync track of `count` codes, `msPerCode` apart: 0, 1, 2 ... wrapping
// at 31.
std::vector<uint8_t> LipSyncTrack(int count, float msPerCode);

}  // namespace SoundArt

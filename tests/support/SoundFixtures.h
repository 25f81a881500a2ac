#pragma once
// Generated sound data for tests and benchmarks: tones, WAV files of every
// variant the loaders read (also lying and truncated ones), IMA ADPCM and
// mu-law encodings, and Ogg Vorbis files encoded with libvorbisenc.

#include <cstdint>
#include <optional>
#include <vector>

namespace QelTest {

// A sine tone as interleaved 16-bit samples (every channel the same, unless
// `stereoSpread`, which gives the right channel a different frequency).
std::vector<int16_t> Tone(uint32_t frames, uint16_t channels, uint32_t rate, double hz, double amplitude = 12000,
                          bool stereoSpread = false);

std::vector<uint8_t> Pcm16Bytes(const std::vector<int16_t>& samples);
std::vector<uint8_t> Pcm8Bytes(const std::vector<int16_t>& samples);
std::vector<int16_t> Samples16(const std::vector<uint8_t>& bytes);

struct WavSpec {
  uint16_t formatTag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bitsPerSample = 16;
  uint16_t blockAlign = 0;      // 0: channels x bits / 8
  uint32_t avgBytesPerSec = 0;  // 0: rate x block align
  std::vector<uint8_t> extra;   // written with its size after the 16 bytes (non-PCM)
  bool writeExtraSize = false;  // also for PCM with no extra bytes (18-byte chunk)
  std::vector<uint8_t> data;
  std::optional<uint32_t> fmtSizeOverride;   // a lying "fmt " size
  std::optional<uint32_t> dataSizeOverride;  // a lying "data" size
  bool chunkBeforeFmt = false;               // an unknown chunk (odd size, padded) before "fmt "
};

std::vector<uint8_t> MakeWav(const WavSpec& spec);

// IMA ADPCM in WAV blocks; frames per block is written to `framesPerBlock`.
std::vector<uint8_t> EncodeImaAdpcm(const std::vector<int16_t>& samples, uint16_t channels, uint16_t blockAlign,
                                    uint16_t& framesPerBlock);
std::vector<uint8_t> EncodeMuLaw(const std::vector<int16_t>& samples);
std::vector<uint8_t> EncodeALaw(const std::vector<int16_t>& samples);

// An Ogg Vorbis file of the samples (quality 0.0 to 1.0).
std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate,
                               float quality = 0.4f);
// Samples of the system's random generator: they fill Ogg pages much faster
// than a tone does.
std::vector<int16_t> Noise(uint32_t samples);
// The Ogg file without its page number `drop` (0 is the first page): a gap in
// its data. Its pages are counted into `pages` (a `drop` past them keeps all).
std::vector<uint8_t> OggWithoutPage(const std::vector<uint8_t>& file, size_t drop, size_t& pages);

}  // namespace QelTest

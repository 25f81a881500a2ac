/*
 * Makes sound data in memory from interleaved 16-bit samples. The PCM, ADPCM, mu-law and A-law
 * functions return bare payloads, which a WavSpec carries into MakeWav to get RIFF chunks around
 * them; EncodeOgg returns a complete stream, from which OggWithoutPage can cut a page. Tone and
 * Noise compute their samples from their arguments alone, so repeated calls give the same input.
 */
#include "tests/support/SoundFixtures.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

namespace QelTest {

namespace {

constexpr int kImaSteps[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                               25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                               88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                               307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                               1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                               3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                               12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kImaIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Holds the state that a decoder would have after the same nibbles. The predictor is therefore
// moved by the value the nibble stands for and not set to the sample, or the encoder and a decoder
// would drift apart.
struct ImaEncoder {
  int predictor = 0;
  int index = 0;

  int Encode(int sample) {
    int step = kImaSteps[index];
    int diff = sample - predictor;
    int nibble = 0;
    if (diff < 0) {
      nibble = 8;
      diff = -diff;
    }
    int delta = step >> 3;
    // Three comparisons against the step, its half and its quarter give the bits 4, 2 and 1.
    // Starting at predictor 0 and step 7, sample 10 leaves 3 after the first and 0 after the
    // second: nibble 6, predictor 10, index 6.
    if (diff >= step) {
      nibble |= 4;
      diff -= step;
      delta += step;
    }
    step >>= 1;
    if (diff >= step) {
      nibble |= 2;
      diff -= step;
      delta += step;
    }
    step >>= 1;
    if (diff >= step) {
      nibble |= 1;
      delta += step;
    }
    predictor += (nibble & 8) ? -delta : delta;
    predictor = std::clamp(predictor, -32768, 32767);
    index = std::clamp(index + kImaIndex[nibble], 0, 88);
    return nibble;
  }
};

uint8_t MuLaw(int16_t value) {
  constexpr int kBias = 0x84;
  constexpr int kClip = 32635;
  int s = value;
  int sign = (s >> 8) & 0x80;
  if (sign) s = -s;
  if (s > kClip) s = kClip;
  // The bias puts a set bit at position 7 or higher, so the search below finds its segment. 1000
  // becomes 1132, whose highest bit is 10: exponent 3, mantissa 1, byte 0xCE. The clip keeps the
  // sum within 15 bits.
  s += kBias;
  int exponent = 7;
  for (int mask = 0x4000; (s & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
  int mantissa = (s >> (exponent + 3)) & 0x0F;
  return static_cast<uint8_t>(~(sign | (exponent << 4) | mantissa));
}

uint8_t ALaw(int16_t value) {
  int s = value >> 3;  // 13-bit
  int mask = 0xD5;
  if (s < 0) {
    mask = 0x55;
    // Maps -1 to 0 and -4096 to 4095, so the negative half fills the same eight segments as the
    // positive one.
    s = -s - 1;
  }
  static const int kSegmentEnds[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
  int segment = 0;
  while (segment < 8 && s > kSegmentEnds[segment]) ++segment;
  if (segment >= 8) return static_cast<uint8_t>(0x7F ^ mask);
  // The segment goes above four bits of the value. 1000 is 125 after the shift, which lies in
  // segment 2 with low bits 15: 0x2F, and 0xFA after the mask.
  int a = segment << 4;
  a |= segment < 2 ? (s >> 1) & 0x0F : (s >> segment) & 0x0F;
  return static_cast<uint8_t>(a ^ mask);
}

}  // namespace

std::vector<int16_t> Tone(uint32_t frames, uint16_t channels, uint32_t rate, double hz, double amplitude,
                          bool stereoSpread) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * channels);
  const double kTwoPi = 6.283185307179586;
  for (uint32_t i = 0; i < frames; ++i) {
    for (uint16_t c = 0; c < channels; ++c) {
      // Only channel 1 gets the frequency one and a half times as high; further channels keep the
      // base tone.
      double f = (stereoSpread && c == 1) ? hz * 1.5 : hz;
      out[static_cast<size_t>(i) * channels + c] =
          static_cast<int16_t>(std::lround(amplitude * std::sin(kTwoPi * f * i / rate)));
    }
  }
  return out;
}

std::vector<uint8_t> Pcm16Bytes(const std::vector<int16_t>& samples) {
  Qel::ByteWriter writer;
  for (int16_t s : samples) writer.I16(s);
  return writer.Take();
}

std::vector<uint8_t> Pcm8Bytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  out.reserve(samples.size());
  // Eight-bit WAV samples are unsigned around 128: -32768 becomes 0, 0 becomes 128 and 32767
  // becomes 255.
  for (int16_t s : samples) out.push_back(static_cast<uint8_t>((s >> 8) + 128));
  return out;
}

std::vector<int16_t> Samples16(const std::vector<uint8_t>& bytes) {
  // An odd last byte is left out, since it is only half a sample.
  std::vector<int16_t> out(bytes.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return out;
}

std::vector<uint8_t> MakeWav(const WavSpec& spec) {
  Qel::ByteWriter w;
  w.Text("RIFF");
  w.U32(0);  // patched
  w.Text("WAVE");
  if (spec.chunkBeforeFmt) {
    w.Text("junk");
    // The size leaves out the pad byte: a reader that moves on by 3 instead of 4 lands one byte
    // before "fmt ".
    w.U32(3);
    w.Text("abc");
    w.U8(0);  // pad byte
  }
  // The derived value suits whole-byte samples. One channel of 4 bits would give 0 here, so ADPCM
  // callers set blockAlign themselves.
  const uint16_t blockAlign =
      spec.blockAlign ? spec.blockAlign : static_cast<uint16_t>(spec.channels * spec.bitsPerSample / 8);
  const uint32_t avg = spec.avgBytesPerSec ? spec.avgBytesPerSec : spec.rate * blockAlign;
  const bool withExtra = !spec.extra.empty() || spec.writeExtraSize || spec.formatTag != 1;
  const uint32_t fmtSize = 16 + (withExtra ? 2 + static_cast<uint32_t>(spec.extra.size()) : 0);
  w.Text("fmt ");
  // An override changes just the stated number; the bytes that follow stay the same.
  w.U32(spec.fmtSizeOverride.value_or(fmtSize));
  w.U16(spec.formatTag);
  w.U16(spec.channels);
  w.U32(spec.rate);
  w.U32(avg);
  w.U16(blockAlign);
  w.U16(spec.bitsPerSample);
  if (withExtra) {
    w.U16(static_cast<uint16_t>(spec.extra.size()));
    w.Bytes(spec.extra);
  }
  w.Text("data");
  w.U32(spec.dataSizeOverride.value_or(static_cast<uint32_t>(spec.data.size())));
  w.Bytes(spec.data);
  if (spec.data.size() & 1) w.U8(0);
  // The RIFF size counts what comes after its own field, so the first 8 bytes are taken off.
  w.PatchU32(4, static_cast<uint32_t>(w.Size() - 8));
  return w.Take();
}

std::vector<uint8_t> EncodeImaAdpcm(const std::vector<int16_t>& samples, uint16_t channels, uint16_t blockAlign,
                                    uint16_t& framesPerBlock) {
  const uint32_t header = 4u * channels;
  // The block header holds one frame and each later byte two samples: 512 bytes for one channel
  // give (512 - 4) * 2 + 1 = 1017 frames. The body should be a multiple of 4 bytes per channel,
  // the unit in which the loop below writes.
  framesPerBlock = static_cast<uint16_t>((blockAlign - header) * 2 / channels + 1);
  const size_t frames = samples.size() / channels;
  std::vector<uint8_t> out;
  ImaEncoder encoders[2];
  // Works on whole blocks; frames left over at the end are not encoded.
  for (size_t start = 0; start + framesPerBlock <= frames; start += framesPerBlock) {
    Qel::ByteWriter block;
    for (uint16_t c = 0; c < channels; ++c) {
      // Each block restarts from an exact sample, so it can be decoded alone; the step index
      // carries over from the block before.
      encoders[c].predictor = samples[start * channels + c];
      block.I16(static_cast<int16_t>(encoders[c].predictor));
      block.U8(static_cast<uint8_t>(encoders[c].index));
      block.U8(0);
    }
    for (size_t f = 1; f < framesPerBlock; f += 8) {
      for (uint16_t c = 0; c < channels; ++c) {
        uint8_t bytes[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < 8; ++i) {
          size_t frame = start + f + i;
          int sample = (f + i < framesPerBlock) ? samples[frame * channels + c] : encoders[c].predictor;
          int nibble = encoders[c].Encode(sample);
          // The earlier sample goes into the low half of the byte.
          bytes[i / 2] |= static_cast<uint8_t>((i & 1) ? nibble << 4 : nibble);
        }
        block.Bytes(bytes, 4);
      }
    }
    out.insert(out.end(), block.Data().begin(), block.Data().end());
  }
  return out;
}

std::vector<uint8_t> EncodeMuLaw(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  for (int16_t s : samples) out.push_back(MuLaw(s));
  return out;
}

std::vector<uint8_t> EncodeALaw(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  for (int16_t s : samples) out.push_back(ALaw(s));
  return out;
}

std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate, float quality) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, static_cast<long>(rate), quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial number keeps the page headers the same from run to run.
  ogg_stream_init(&stream, 12345);
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  // Vorbis wants these three packets first and in this order. The flush after them lets the audio
  // begin on a page of its own.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  auto append = [&out](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  while (ogg_stream_flush(&stream, &page) != 0) append(page);

  const size_t frames = samples.size() / channels;
  size_t done = 0;
  bool finished = false;
  while (!finished) {
    const size_t chunk = std::min<size_t>(1024, frames - done);
    if (chunk == 0) {
      // A write of 0 frames tells the encoder that the input has ended, so it releases its last
      // blocks. 2500 frames are passed as 1024, 1024, 452 and then 0.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
      for (size_t i = 0; i < chunk; ++i) {
        for (uint16_t c = 0; c < channels; ++c) {
          buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
      done += chunk;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          append(page);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
    // Ends the loop even when the last page was not full enough to come out above; the flush below
    // collects it.
    if (chunk == 0) finished = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) append(page);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::vector<int16_t> Noise(uint32_t samples) {
  std::vector<int16_t> noise(samples);
  uint32_t state = 1;
  for (int16_t& sample : noise) {
    // The multiplication wraps at 32 bits by design, and the upper half of the state is the
    // sample. The first one is 2745024 >> 16 = 41.
    state = state * 214013 + 2531011;
    sample = static_cast<int16_t>(state >> 16);
  }
  return noise;
}

std::vector<uint8_t> OggWithoutPage(const std::vector<uint8_t>& file, size_t drop, size_t& pages) {
  std::vector<uint8_t> kept;
  pages = 0;
  Qel::ByteReader reader(file);
  // A page: "OggS", 22 bytes of header, the segment count, the segment sizes, the segments.
  while (reader.Remaining() >= 27 && reader.FourCCBigEndian() == 0x4F676753) {
    // The signature has already been read, so the page begins four bytes back.
    const size_t start = reader.Position() - 4;
    reader.Skip(22);
    const size_t segments = reader.U8();
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += reader.U8();
    // A last page that the file cuts short is taken with the bytes it has.
    reader.Skip(std::min(body, reader.Remaining()));
    if (!reader.Ok()) break;
    // Counts the dropped page too. Kept pages are copied unchanged, so their sequence numbers show
    // the gap.
    if (pages++ != drop) {
      const auto page = reader.Slice(start, reader.Position() - start).All();
      kept.insert(kept.end(), page.begin(), page.end());
    }
  }
  return kept;
}

}  // namespace QelTest

/*
 * Checks the WAV loader on files built in memory: PCM passes through, while IMA ADPCM, mu-law and
 * A-law come out as 16-bit PCM. The parameterised test encodes a tone, loads it from disk and from
 * memory, and measures the mean error against the original samples. The remaining tests break
 * headers, sizes and lengths, and expect either a refusal with its logged messages or a read that
 * ends on a whole frame within the reported size.
 */
#include "audio/streams/Wave.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/audio/AudioFixture.h"

namespace {

using QelTest::WavSpec;

class WaveLoaderTest : public QelTest::AudioFixture {
 protected:
  // Reads every PCM byte in pieces of `piece` bytes.
  static std::vector<uint8_t> ReadAll(Audio::IAudioLoader& loader, uint32_t piece = 1000) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> buffer(piece);
    for (int guard = 0; guard < 100000 && !loader.IsEOF(); ++guard) {
      uint32_t got = 0;
      if (!loader.Read(buffer.data(), piece, got)) break;
      out.insert(out.end(), buffer.begin(), buffer.begin() + got);
      // A successful read of zero bytes also ends the loop; otherwise a loader that does not
      // report its end would spin through all the rounds.
      if (got == 0) break;
    }
    return out;
  }
};

// One encoding to try: format tag, channel count and bits per sample as written to the header. The
// tolerance is in 16-bit sample units.
struct Variant {
  const char* name;
  uint16_t tag;
  uint16_t channels;
  uint16_t bits;
  double tolerance;  // mean absolute error allowed against the tone
};

class WaveVariantTest : public WaveLoaderTest, public testing::WithParamInterface<Variant> {};

TEST_P(WaveVariantTest, DeliversPcmCloseToTheTone) {
  const Variant v = GetParam();
  auto tone = QelTest::Tone(5000, v.channels, 22050, 300, 12000, true);
  WavSpec spec;
  spec.formatTag = v.tag;
  spec.channels = v.channels;
  spec.bitsPerSample = v.bits;
  uint16_t framesPerBlock = 0;
  switch (v.tag) {
    case Platform::kWaveFormatImaAdpcm:
      spec.blockAlign = static_cast<uint16_t>(256 * v.channels);
      spec.data = QelTest::EncodeImaAdpcm(tone, v.channels, spec.blockAlign, framesPerBlock);
      // The extra header field holds the frames per block, low byte first. In the usual IMA layout
      // 256 bytes per channel hold 505 frames: one in the block's header and two in each of the
      // other 252 bytes. 505 is 0x1F9 and is stored as F9 01.
      spec.extra = {static_cast<uint8_t>(framesPerBlock & 0xFF), static_cast<uint8_t>(framesPerBlock >> 8)};
      spec.avgBytesPerSec = 22050 * spec.blockAlign / framesPerBlock;
      break;
    case Platform::kWaveFormatMuLaw:
      spec.data = QelTest::EncodeMuLaw(tone);
      break;
    case Platform::kWaveFormatALaw:
      spec.data = QelTest::EncodeALaw(tone);
      break;
    default:
      spec.data = v.bits == 8 ? QelTest::Pcm8Bytes(tone) : QelTest::Pcm16Bytes(tone);
      break;
  }
  const std::string path = folder_.Write("tone.wav", QelTest::MakeWav(spec));
  for (bool fromFile : {true, false}) {
    auto bytes = QelTest::ReadFileBytes(path);
    auto loader = Audio::Wave::Create();
    ASSERT_TRUE(fromFile ? loader->Open(path) : loader->OpenMemory(bytes.data(), uint32_t(bytes.size())));
    const auto* format = loader->GetFormat();
    ASSERT_NE(format, nullptr);
    // PCM keeps the width it has in the file, 8 or 16 bits; the compressed formats are decoded to
    // 16.
    const uint16_t outBits = v.tag == 1 ? v.bits : 16;
    EXPECT_EQ(*format, Platform::WaveFormat::Pcm(v.channels, 22050, outBits));
    // Reads of 999 frames do not divide the 5000 evenly: five full pieces are followed by one of 5
    // frames, which tests the short read at the end.
    auto pcm = ReadAll(*loader, 999 * format->blockAlign);
    EXPECT_EQ(pcm.size(), loader->GetSize());
    EXPECT_TRUE(loader->IsEOF());
    std::vector<int16_t> samples;
    if (outBits == 8) {
      // 8-bit PCM is unsigned with its middle at 128, so 128 becomes 0, 0 becomes -32768 and 255
      // becomes 32512.
      for (uint8_t b : pcm) samples.push_back(static_cast<int16_t>((b - 128) * 256));
    } else {
      samples = QelTest::Samples16(pcm);
    }
    // ADPCM data comes in whole blocks only. With 505 frames to a block, 5000 frames fill nine
    // blocks, so 4545 frames are expected and the rest of the tone is left out of the comparison.
    const size_t expected = v.tag == Platform::kWaveFormatImaAdpcm
                                ? tone.size() / (framesPerBlock * v.channels) * framesPerBlock * v.channels
                                : tone.size();
    ASSERT_EQ(samples.size(), expected);
    double error = 0;
    for (size_t i = 0; i < samples.size(); ++i) error += std::abs(samples[i] - tone[i]);
    EXPECT_LE(error / double(samples.size()), v.tolerance) << v.name;
    // Rewind starts over with the same bytes.
    ASSERT_TRUE(loader->Rewind());
    EXPECT_EQ(ReadAll(*loader, 4096), pcm);
  }
}

// 16-bit PCM must match exactly. An 8-bit step is 256 wide, so even plain truncation is off by
// about 128 on average, just inside the 130 allowed.
INSTANTIATE_TEST_SUITE_P(Variants, WaveVariantTest,
                         testing::Values(Variant{"Pcm8Mono", 1, 1, 8, 130}, Variant{"Pcm16Mono", 1, 1, 16, 0},
                                         Variant{"Pcm16Stereo", 1, 2, 16, 0}, Variant{"Pcm8Stereo", 1, 2, 8, 130},
                                         Variant{"ImaAdpcmMono", 0x11, 1, 4, 150},
                                         Variant{"ImaAdpcmStereo", 0x11, 2, 4, 150}, Variant{"MuLawMono", 7, 1, 8, 200},
                                         Variant{"ALawStereo", 6, 2, 8, 200}),
                         [](const testing::TestParamInfo<Variant>& param) { return std::string(param.param.name); });

struct BadFile {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* message;
};

TEST_F(WaveLoaderTest, RefusesBrokenHeadersWithTheirMessages) {
  WavSpec fourteen;
  fourteen.data = {1, 2, 3, 4};
  // The common part of a format chunk takes 16 bytes, so a chunk declared with 14 is too small to
  // be read.
  fourteen.fmtSizeOverride = 14;
  auto notRiff = QelTest::MakeWav(WavSpec{});
  notRiff[0] = 'X';
  auto notWave = QelTest::MakeWav(WavSpec{});
  notWave[8] = 'A';
  WavSpec lyingExtra;
  lyingExtra.formatTag = Platform::kWaveFormatImaAdpcm;
  lyingExtra.bitsPerSample = 4;
  lyingExtra.blockAlign = 256;
  lyingExtra.extra = {0xF9, 0x01};
  auto lying = QelTest::MakeWav(lyingExtra);
  // Offset 36 follows 12 bytes of RIFF header, 8 of chunk header and 16 of format fields. It is
  // the low byte of the extra size, which so grows from 2 to 255.
  lying[36] = 0xFF;  // extra size 0xFF.. beyond the chunk
  WavSpec mp3;
  mp3.formatTag = 0x55;
  WavSpec badPcm;
  badPcm.bitsPerSample = 12;
  std::vector<BadFile> cases = {
      {"fmt of 14 bytes", QelTest::MakeWav(fourteen), "Wave Error: sizeof(PCMWAVEFORMAT)"},
      {"not RIFF", notRiff, "Wave Error: mmioFOURCC"},
      {"not WAVE", notWave, "Wave Error: mmioFOURCC"},
      {"lying extra size", lying, "Wave Error: mmioRead"},
      {"unconvertible", QelTest::MakeWav(mp3), "Could not suggest PCM format to convert to"},
      {"odd PCM", QelTest::MakeWav(badPcm), "Wave Error: unsupported PCM format"},
      {"too short", {'R', 'I', 'F', 'F'}, "Wave Error: mmioDescend"},
  };
  for (const auto& c : cases) {
    // The log is shared by all loaders, so it is emptied to keep one case from matching the lines
    // of the case before.
    Audio::MessageLog::Instance().Clear();
    auto loader = Audio::Wave::Create();
    EXPECT_FALSE(loader->OpenMemory(c.bytes.data(), uint32_t(c.bytes.size()))) << c.name;
    auto lines = Audio::MessageLog::Instance().Lines();
    ASSERT_GE(lines.size(), 2u) << c.name;
    // The specific cause is logged first and the general "ReadMMIO" line follows it, so the cause
    // is the last line but one.
    EXPECT_EQ(lines[lines.size() - 2], c.message) << c.name;
    EXPECT_EQ(lines.back(), "Wave Error: ReadMMIO") << c.name;
    EXPECT_EQ(loader->GetFormat(), nullptr);
  }
  WavSpec noData;
  auto missing = QelTest::MakeWav(noData);
  // The 36 bytes are 12 of RIFF header, 8 of chunk header and 16 of format. Reading the header
  // succeeds here, so the failure comes later, with the "Reset" message, when the data is looked
  // for.
  missing.resize(36);  // header and format, no data chunk
  auto loader = Audio::Wave::Create();
  EXPECT_FALSE(loader->OpenMemory(missing.data(), uint32_t(missing.size())));
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), "Wave Error: Reset");
}

TEST_F(WaveLoaderTest, ALyingDataSizeIsCutToTheBytesPresentInWholeFrames) {
  WavSpec spec;
  spec.channels = 2;
  spec.data = QelTest::Pcm16Bytes(QelTest::Tone(100, 2, 22050, 441));
  // 100 stereo frames are 400 bytes; two fewer leave 398, which hold 99 whole frames or 396 bytes.
  // The header's claim of nearly 2 GB must not count.
  spec.data.resize(spec.data.size() - 2);  // half a frame short
  spec.dataSizeOverride = 0x7FFFFFF0;
  auto bytes = QelTest::MakeWav(spec);
  auto loader = Audio::Wave::Create();
  ASSERT_TRUE(loader->OpenMemory(bytes.data(), uint32_t(bytes.size())));
  EXPECT_EQ(loader->GetSize(), 99u * 4);
  EXPECT_EQ(ReadAll(*loader).size(), 99u * 4);
}

TEST_F(WaveLoaderTest, EveryTruncationOfAFileFailsOrReadsCleanly) {
  for (uint16_t tag : {uint16_t(1), Platform::kWaveFormatImaAdpcm}) {
    auto tone = QelTest::Tone(2000, 1, 22050, 300);
    WavSpec spec;
    // An additional chunk ahead of the format makes some cuts fall inside a chunk that the loader
    // has to skip.
    spec.chunkBeforeFmt = true;
    spec.formatTag = tag;
    if (tag == 1) {
      spec.data = QelTest::Pcm16Bytes(tone);
    } else {
      uint16_t frames = 0;
      spec.bitsPerSample = 4;
      spec.blockAlign = 128;
      spec.data = QelTest::EncodeImaAdpcm(tone, 1, 128, frames);
    }
    auto whole = QelTest::MakeWav(spec);
    // The first 200 lengths are tried one by one, because the headers sit at the front; after that
    // steps of 37 bytes are enough to vary where the samples break off.
    for (size_t length = 0; length <= whole.size(); length += (length < 200 ? 1 : 37)) {
      std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      auto loader = Audio::Wave::Create();
      if (!loader->OpenMemory(cut.data(), uint32_t(cut.size()))) continue;
      auto pcm = ReadAll(*loader, 256);
      EXPECT_LE(pcm.size(), loader->GetSize()) << length;
      EXPECT_EQ(pcm.size() % loader->GetFormat()->blockAlign, 0u) << length;
    }
  }
}

}  // namespace

/*
 * Checks the decoding of compressed sound to 16-bit PCM and the walk through RIFF chunks. The two
 * conversion tests take the same path: encode a generated tone, describe it with Compressed, take
 * the destination format from SuggestPcm, then Open and Convert. These codecs lose detail, so the
 * decoded samples are compared with the tone within a tolerance. The RIFF test reads a wave file
 * held in memory whose data chunk declares more bytes than it has.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sound/AcmStream.h"
#include "platform/sound/G711Decoder.h"
#include "platform/sound/MemoryRiffSource.h"
#include "platform/sound/RiffReader.h"
#include "tests/support/SoundFixtures.h"

namespace {

using Platform::AcmStream;
using Platform::WaveFormat;

TEST(WaveDecoderTest, G711ExpandsToTheStandardValues) {
  EXPECT_EQ(Platform::G711Decoder::ExpandMuLaw(0xFF), 0);
  // Mu-law has two codes for zero, which differ only in the sign bit. A-law has none: its smallest
  // values are 8 and -8.
  EXPECT_EQ(Platform::G711Decoder::ExpandMuLaw(0x7F), 0);
  EXPECT_EQ(Platform::G711Decoder::ExpandMuLaw(0x00), -32124);
  EXPECT_EQ(Platform::G711Decoder::ExpandMuLaw(0x80), 32124);
  EXPECT_EQ(Platform::G711Decoder::ExpandALaw(0xD5), 8);
  EXPECT_EQ(Platform::G711Decoder::ExpandALaw(0x55), -8);
  EXPECT_EQ(Platform::G711Decoder::ExpandALaw(0xAA), 32256);
  EXPECT_EQ(Platform::G711Decoder::ExpandALaw(0x2A), -32256);
}

WaveFormat Compressed(uint16_t tag, uint16_t channels, uint16_t blockAlign, uint16_t bits) {
  WaveFormat f;
  f.formatTag = tag;
  f.channels = channels;
  f.samplesPerSec = 22050;
  f.blockAlign = blockAlign;
  f.bitsPerSample = bits;
  return f;
}

TEST(WaveDecoderTest, SuggestsSixteenBitPcmForWhatItConverts) {
  auto ima = Compressed(Platform::kWaveFormatImaAdpcm, 2, 512, 4);
  EXPECT_EQ(AcmStream::SuggestPcm(ima), WaveFormat::Pcm(2, 22050, 16));
  EXPECT_EQ(AcmStream::SuggestPcm(Compressed(Platform::kWaveFormatMuLaw, 1, 1, 8)), WaveFormat::Pcm(1, 22050, 16));
  EXPECT_FALSE(AcmStream::SuggestPcm(Compressed(0x55, 1, 1, 0)));                             // MPEG layer 3: not here
  // An IMA block starts with a 4-byte header per channel, so a 4-byte mono block holds nothing
  // else.
  EXPECT_FALSE(AcmStream::SuggestPcm(Compressed(Platform::kWaveFormatImaAdpcm, 1, 4, 4)));    // no room for data
  // After the header, data comes in 4-byte groups per channel; 255 - 4 = 251 is not a multiple of
  // 4.
  EXPECT_FALSE(AcmStream::SuggestPcm(Compressed(Platform::kWaveFormatImaAdpcm, 1, 255, 4)));  // ragged groups
  EXPECT_FALSE(AcmStream::SuggestPcm(Compressed(Platform::kWaveFormatMsAdpcm, 1, 256, 4)));   // no coefficients
}

TEST(WaveDecoderTest, ImaAdpcmFollowsTheTone) {
  for (uint16_t channels : {1, 2}) {
    auto tone = QelTest::Tone(4000, channels, 22050, 300, 12000, true);
    uint16_t framesPerBlock = 0;
    const uint16_t blockAlign = static_cast<uint16_t>(256 * channels);
    // The encoder fills in framesPerBlock, which the size checks below depend on.
    auto encoded = QelTest::EncodeImaAdpcm(tone, channels, blockAlign, framesPerBlock);
    auto source = Compressed(Platform::kWaveFormatImaAdpcm, channels, blockAlign, 4);
    AcmStream acm;
    ASSERT_EQ(acm.Open(source, *AcmStream::SuggestPcm(source)), Platform::kMmNoError);
    EXPECT_EQ(acm.DestBlockBytes(), framesPerBlock * channels * 2u);
    // Only whole blocks count: the 10 extra bytes are less than one block and add nothing to the
    // size.
    EXPECT_EQ(acm.DestSizeFor(static_cast<uint32_t>(encoded.size()) + 10),
              encoded.size() / blockAlign * acm.DestBlockBytes());
    std::vector<uint8_t> pcm(acm.DestSizeFor(static_cast<uint32_t>(encoded.size())));
    AcmStream::Converted done;
    ASSERT_TRUE(acm.Convert(encoded, pcm, done));
    EXPECT_EQ(done.sourceUsed, encoded.size());
    auto decoded = QelTest::Samples16(pcm);
    // The loop below indexes the tone by decoded position, so a longer result has to stop the test
    // here.
    ASSERT_LE(decoded.size(), tone.size());
    double error = 0;
    for (size_t i = 0; i < decoded.size(); ++i) error += std::abs(decoded[i] - tone[i]);
    EXPECT_LT(error / double(decoded.size()), 150.0) << "channels " << channels;
  }
}

TEST(WaveDecoderTest, MuLawAndALawRoundTripWithinTheirStep) {
  auto tone = QelTest::Tone(500, 1, 8000, 300, 20000);
  for (uint16_t tag : {Platform::kWaveFormatMuLaw, Platform::kWaveFormatALaw}) {
    auto encoded = tag == Platform::kWaveFormatMuLaw ? QelTest::EncodeMuLaw(tone) : QelTest::EncodeALaw(tone);
    auto source = Compressed(tag, 1, 1, 8);
    AcmStream acm;
    ASSERT_EQ(acm.Open(source, *AcmStream::SuggestPcm(source)), Platform::kMmNoError);
    // Each encoded byte expands to one 16-bit sample.
    std::vector<uint8_t> pcm(encoded.size() * 2);
    AcmStream::Converted done;
    ASSERT_TRUE(acm.Convert(encoded, pcm, done));
    auto decoded = QelTest::Samples16(pcm);
    for (size_t i = 0; i < tone.size(); ++i) {
      // The step of both codes grows with the level, so the tolerance does too: a sample of 16000
      // may be off by 1000 + 40. The constant covers quiet samples, where the relative part
      // shrinks to nothing.
      ASSERT_NEAR(decoded[i], tone[i], std::abs(tone[i]) / 16.0 + 40) << tag << " at " << i;
    }
  }
}

TEST(WaveDecoderTest, RiffReaderSkipsPaddedChunksAndClampsLyingSizes) {
  QelTest::WavSpec spec;
  spec.chunkBeforeFmt = true;
  spec.data = std::vector<uint8_t>(10, 1);
  // The chunk header claims 1000000 bytes although only 10 follow.
  spec.dataSizeOverride = 1000000;
  auto bytes = QelTest::MakeWav(spec);
  Platform::MemoryRiffSource source(bytes);
  Platform::RiffReader riff(source);
  Platform::RiffReader::Chunk top, fmt, data;
  ASSERT_TRUE(riff.Descend(top));
  EXPECT_EQ(top.formType, Platform::RiffReader::Code("WAVE"));
  ASSERT_TRUE(riff.Find(fmt, Platform::RiffReader::Code("fmt "), top));
  EXPECT_EQ(fmt.size, 16u);
  // Leaves the format chunk so that the next search continues with the chunk after it.
  ASSERT_TRUE(riff.Ascend(fmt));
  ASSERT_TRUE(riff.Find(data, Platform::RiffReader::Code("data"), top));
  // The size stays as declared, while available is limited to what the source really holds;
  // readers must go by the latter.
  EXPECT_EQ(data.size, 1000000u);
  EXPECT_EQ(data.available, 10u);
  EXPECT_FALSE(riff.Find(data, Platform::RiffReader::Code("LIST"), top));
}

}  // namespace

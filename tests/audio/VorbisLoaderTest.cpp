/*
 * Checks the Ogg Vorbis loader by decoding files encoded on the spot from a generated tone. A
 * loader is opened from a path or from memory, reports its PCM format and size, and is then read
 * piece by piece until it signals the end. The tests compare decoded bytes between runs and
 * sources, and feed in cut and altered data.
 */
#include "audio/streams/Vorbis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/audio/AudioFixture.h"

namespace {

class VorbisLoaderTest : public QelTest::AudioFixture {};

// Stops at the end of the data or at the first failed read. The round limit keeps a loader that
// neither ends nor fails from hanging the test.
std::vector<uint8_t> Decode(Audio::IAudioLoader& loader, uint32_t piece = 4096) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> buffer(piece);
  for (int guard = 0; guard < 100000 && !loader.IsEOF(); ++guard) {
    uint32_t got = 0;
    if (!loader.Read(buffer.data(), piece, got)) break;
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
  }
  return out;
}

TEST_F(VorbisLoaderTest, MonoFileReportsItsPcmFormatAndLength) {
  auto tone = QelTest::Tone(30000, 1, 22050, 440);
  const std::string path = WriteOgg("tone.ogg", tone);
  auto loader = Audio::Vorbis::Create();
  ASSERT_TRUE(loader->Open(path));
  EXPECT_EQ(*loader->GetFormat(), Platform::WaveFormat::Pcm(1, 22050, 16));
  EXPECT_EQ(loader->GetFormat()->avgBytesPerSec, 44100u);
  EXPECT_EQ(loader->GetSize(), 2u * 30000);
  auto pcm = Decode(*loader);
  EXPECT_EQ(pcm.size(), loader->GetSize());
  // Lossy, but the tone's level survives.
  auto samples = QelTest::Samples16(pcm);
  double energy = 0;
  for (int16_t s : samples) energy += double(s) * s;
  // A sine with a peak of 12000 has a root mean square of 12000 / √2, about 8485. The encoder
  // changes single samples, so the test compares this level with a margin of 600.
  EXPECT_NEAR(std::sqrt(energy / double(samples.size())), 12000 / std::sqrt(2.0), 600);
  // Rewinding decodes the same samples again.
  ASSERT_TRUE(loader->Rewind());
  EXPECT_EQ(Decode(*loader), pcm);
  EXPECT_TRUE(loader->Close());
  EXPECT_FALSE(loader->Close());
}

TEST_F(VorbisLoaderTest, MemoryAndFileGiveTheSameStereoSamples) {
  auto tone = QelTest::Tone(10000, 2, 44100, 440, 9000, true);
  const std::string path = WriteOgg("stereo.ogg", tone, 2, 44100);
  auto bytes = QelTest::ReadFileBytes(path);
  auto fromFile = Audio::Vorbis::Create();
  auto fromMemory = Audio::Vorbis::Create();
  ASSERT_TRUE(fromFile->Open(path));
  ASSERT_TRUE(fromMemory->OpenMemory(bytes.data(), uint32_t(bytes.size())));
  EXPECT_EQ(*fromMemory->GetFormat(), Platform::WaveFormat::Pcm(2, 44100, 16));
  EXPECT_FALSE(fromMemory->OpenMemory(bytes.data(), uint32_t(bytes.size())));  // already open
  // Pieces that are no whole number of frames still decode everything.
  auto whole = Decode(*fromFile);
  EXPECT_EQ(whole.size(), fromFile->GetSize());
  // A stereo frame takes 4 bytes, so 22050 bytes are 5512.5 frames and a full read would end
  // inside one.
  EXPECT_EQ(Decode(*fromMemory, 22050), whole);
}

TEST_F(VorbisLoaderTest, DamagedAndTruncatedFilesFailOrDecodeWhatIsThere) {
  auto bytes = QelTest::EncodeOgg(QelTest::Tone(20000, 1, 22050, 440), 1, 22050);
  for (size_t length = 0; length < bytes.size(); length += 97) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    auto loader = Audio::Vorbis::Create();
    if (!loader->OpenMemory(cut.data(), uint32_t(cut.size()))) continue;
    auto pcm = Decode(*loader);
    EXPECT_EQ(pcm.size() % 2, 0u);
    // A cut file may decode to fewer than the 40000 bytes encoded; the bound allows one read of
    // 4096 bytes on top.
    EXPECT_LE(pcm.size(), 2u * 20000 + 4096);
  }
  auto garbled = bytes;
  // The first 200 bytes stay intact, so damage comes after the start of the file. Either outcome
  // of opening is accepted.
  for (size_t i = 200; i < garbled.size(); i += 53) garbled[i] ^= 0x5A;
  auto loader = Audio::Vorbis::Create();
  if (loader->OpenMemory(garbled.data(), uint32_t(garbled.size()))) Decode(*loader);
  auto notOgg = std::vector<uint8_t>(1000, 7);
  EXPECT_FALSE(Audio::Vorbis::Create()->OpenMemory(notOgg.data(), 1000));
  EXPECT_FALSE(Audio::Vorbis::Create()->Open(folder_ / "missing.ogg"));
}

}  // namespace

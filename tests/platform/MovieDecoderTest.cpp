// The movie decoder: frames and sound of a written movie, and files cut short
// or damaged anywhere, which open or not but never read out of bounds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MovieEncoder.h"
#include "tools/datagen/MovieArt.h"

class MovieDecoderTest : public testing::Test {
 protected:
  // Writes a movie of 5 frames at 10 per second, half a second long, and keeps its bytes for the
  // tests that cut or damage it. The check is an EXPECT because the fatal ASSERT macros cannot be
  // used in a constructor.
  MovieDecoderTest() {
    spec_.width = 48;
    spec_.height = 32;
    spec_.frames = 5;
    spec_.framesPerSecond = 10;
    spec_.sampleRate = 22050;
    spec_.channels = 2;
    path_ = folder_ / "movie.bik";
    std::string error;
    EXPECT_TRUE(MovieArt::Write(path_, spec_, &error)) << error;
    bytes_ = QelTest::ReadFileBytes(path_);
  }

  QelTest::TempFolder folder_;
  MovieSpec spec_;
  std::string path_;
  std::vector<uint8_t> bytes_;
};

TEST_F(MovieDecoderTest, DecodesEveryFrameAndItsSound) {
  Platform::MovieDecoder decoder;
  ASSERT_TRUE(decoder.Open(path_)) << decoder.GetError();
  EXPECT_EQ(decoder.GetWidth(), 48);
  EXPECT_EQ(decoder.GetHeight(), 32);
  EXPECT_EQ(decoder.GetFrameCount(), 5);
  EXPECT_DOUBLE_EQ(decoder.GetFramesPerSecond(), 10.0);
  ASSERT_TRUE(decoder.HasAudio());
  EXPECT_EQ(decoder.GetAudioRate(), 22050);
  EXPECT_EQ(decoder.GetAudioChannels(), 2);

  std::vector<uint8_t> pixels(48 * 32 * 4);
  size_t samples = 0;
  std::vector<int16_t> chunk(4096);
  for (int k = 1; k <= 5; ++k) {
    ASSERT_TRUE(decoder.DecodeFrame()) << k;
    EXPECT_EQ(decoder.GetFrameNumber(), k);
    ASSERT_TRUE(decoder.CopyFrame(pixels.data(), 48 * 4, 48, 32, 0, 0, Platform::MovieFrameFormat::kX8R8G8B8));
    // Frame numbers start at 1 and the four colours repeat, so frame 5 shows colour 0 again.
    const uint32_t want = MovieArt::kColors[(k - 1) % 4];
    // X8R8G8B8 lies in memory as blue, green, red, unused, so red is at offset 2. The pixel at
    // (10, 10) starts at byte (10 * 48 + 10) * 4 = 1960. The tolerance of 24 leaves room for lossy
    // compression.
    EXPECT_NEAR(pixels[(10 * 48 + 10) * 4 + 2], (want >> 16) & 0xFF, 24) << k;
    EXPECT_NEAR(pixels[(10 * 48 + 10) * 4 + 1], (want >> 8) & 0xFF, 24) << k;
    EXPECT_NEAR(pixels[(10 * 48 + 10) * 4 + 0], want & 0xFF, 24) << k;
    // Takes the sound after each frame until none is left, so the total covers the whole movie
    // once the rest is fetched after the last frame. It counts single samples: 22050 * 0.5 s * 2
    // channels = 22050.
    size_t taken = 0;
    while ((taken = decoder.TakeAudio(chunk)) > 0) samples += taken;
  }
  EXPECT_FALSE(decoder.DecodeFrame());
  while (size_t taken = decoder.TakeAudio(chunk)) samples += taken;
  // Half a second of stereo sound.
  EXPECT_NEAR(static_cast<double>(samples), 22050.0, 2048.0);
}

TEST_F(MovieDecoderTest, RefusesWhatHoldsNoVideo) {
  // One decoder serves all the attempts, so a refused file must leave it closed but still usable.
  Platform::MovieDecoder decoder;
  EXPECT_FALSE(decoder.Open(folder_ / "missing.bik"));
  EXPECT_FALSE(decoder.GetError().empty());
  EXPECT_FALSE(decoder.Open(folder_.Write("text.bik", "not a movie at all, just words")));
  EXPECT_FALSE(decoder.Open(folder_.Write("empty.bik", "")));
  EXPECT_FALSE(decoder.IsOpen());
  EXPECT_FALSE(decoder.DecodeFrame());
  std::vector<uint8_t> pixels(16);
  EXPECT_FALSE(decoder.CopyFrame(pixels.data(), 8, 2, 2, 0, 0, Platform::MovieFrameFormat::kR5G6B5));
}

TEST_F(MovieDecoderTest, FilesCutShortEndEarlyAndCleanly) {
  ASSERT_GT(bytes_.size(), 1000u);
  for (size_t cut : {size_t{64}, size_t{300}, bytes_.size() / 3, bytes_.size() / 2, bytes_.size() - 100}) {
    const std::string path =
        folder_.Write("cut" + std::to_string(cut) + ".bik", std::vector<uint8_t>(bytes_.begin(), bytes_.begin() + cut));
    Platform::MovieDecoder decoder;
    // Refusing a cut file is a valid outcome; the checks below apply to those that open.
    if (!decoder.Open(path)) continue;
    int frames = 0;
    std::vector<uint8_t> pixels(48 * 32 * 2);
    // The limit of 100 ends the loop even if the decoder kept reporting frames.
    while (decoder.DecodeFrame() && frames < 100) {
      ++frames;
      decoder.CopyFrame(pixels.data(), 48 * 2, 48, 32, 0, 0, Platform::MovieFrameFormat::kR5G6B5);
    }
    EXPECT_LE(frames, 5) << cut;
    // Once decoding has ended, the count must equal the frames that really came out, even where
    // the cut took some of the five.
    EXPECT_EQ(decoder.GetFrameCount(), frames) << cut;
  }
}

TEST_F(MovieDecoderTest, DamagedBytesNeverBreakDecoding) {
  // Every 97th byte past the header flipped.
  std::vector<uint8_t> damaged = bytes_;
  // XOR with a nonzero value changes every byte it hits.
  for (size_t i = 400; i < damaged.size(); i += 97) damaged[i] ^= 0x5A;
  const std::string path = folder_.Write("damaged.bik", damaged);
  Platform::MovieDecoder decoder;
  if (!decoder.Open(path)) return;
  std::vector<uint8_t> pixels(48 * 32 * 4);
  std::vector<int16_t> chunk(1024);
  for (int i = 0; i < 20 && decoder.DecodeFrame(); ++i) {
    // The offsets -5 and 7 shift the copy, so frame and target overlap only in part and the copy
    // has to clip.
    decoder.CopyFrame(pixels.data(), 48 * 4, 48, 32, -5, 7, Platform::MovieFrameFormat::kA8R8G8B8);
    decoder.TakeAudio(chunk);
  }
  // No particular result is expected; getting here without a fault is the test.
  SUCCEED();
}

TEST_F(MovieDecoderTest, TheWriterRefusesBadSizes) {
  Platform::MovieEncoder encoder;
  // Refused in turn for an odd width, an empty size and a frame rate of 0. The same encoder must
  // still open afterwards; its sample rate of 0 asks for a movie without sound.
  EXPECT_FALSE(encoder.Open(folder_ / "odd.bik", 47, 32, 10, 0, 1));
  EXPECT_FALSE(encoder.Open(folder_ / "zero.bik", 0, 0, 10, 0, 1));
  EXPECT_FALSE(encoder.Open(folder_ / "rate.bik", 48, 32, 0, 0, 1));
  ASSERT_TRUE(encoder.Open(folder_ / "silent.bik", 48, 32, 10, 0, 1)) << encoder.GetError();
  // Ten bytes are not a whole 48 x 32 frame. The refusal must not spoil the file, as the next
  // frame is accepted and is the only one counted.
  EXPECT_FALSE(encoder.AddFrame(std::vector<uint8_t>(10), {}));
  EXPECT_TRUE(encoder.AddFrame(MovieArt::Frame(spec_, 0), {}));
  EXPECT_TRUE(encoder.Close());
  Platform::MovieDecoder decoder;
  ASSERT_TRUE(decoder.Open(folder_ / "silent.bik"));
  EXPECT_FALSE(decoder.HasAudio());
  EXPECT_EQ(decoder.GetFrameCount(), 1);
}

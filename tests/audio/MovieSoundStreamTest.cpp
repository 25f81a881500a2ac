// A movie's sound on the software mixer: samples play in order, and a movie
// that falls behind is heard as silence, never as old samples again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/engine/MovieSoundStream.h"
#include "platform/sound/SoundDevice.h"

class MovieSoundStreamTest : public testing::Test {
 protected:
  MovieSoundStreamTest() { Platform::SoundDevice::Create(Platform::SoundOutput::kManual, device_); }

  // Renders frames of the mix; the peak magnitude heard.
  int RenderPeak(uint32_t frames) {
    std::vector<uint8_t> out(frames * device_->OutputFormat().blockAlign);
    device_->Render(out);
    int peak = 0;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
      const int sample = static_cast<int16_t>(out[i] | (out[i + 1] << 8));
      peak = std::max(peak, std::abs(sample));
    }
    return peak;
  }

  // Renders like a running movie: a frame's worth at a time, asking the
  // stream for room in between as the movie does every tick.
  int PlayFor(Qel::MovieSoundStream& stream, uint32_t frames) {
    int peak = 0;
    for (uint32_t done = 0; done < frames; done += 735) {
      stream.Room();
      peak = std::max(peak, RenderPeak(std::min<uint32_t>(735, frames - done)));
    }
    return peak;
  }

  std::shared_ptr<Platform::SoundDevice> device_;
};

TEST_F(MovieSoundStreamTest, SamplesPlayThenSilenceFollows) {
  ASSERT_NE(device_, nullptr);
  Qel::MovieSoundStream stream(device_);
  ASSERT_TRUE(stream.Open(22050, 1));
  const size_t room = stream.Room();
  EXPECT_GT(room, 11025u);
  stream.Write(std::vector<int16_t>(2205, 8000));  // a tenth of a second
  EXPECT_EQ(stream.Room(), room - 2205);
  EXPECT_EQ(RenderPeak(2205), 0);  // paused until the movie plays
  stream.Pause(false);
  EXPECT_GT(RenderPeak(2205), 4000);
  EXPECT_EQ(PlayFor(stream, 22050), 0) << "after the samples: silence";
  EXPECT_EQ(PlayFor(stream, 22050), 0) << "the ring wrapped: still silence";
  // Samples written after falling behind play next.
  stream.Write(std::vector<int16_t>(2205, 8000));
  EXPECT_GT(PlayFor(stream, 4410), 4000);
  stream.Pause(true);
  stream.Write(std::vector<int16_t>(2205, 8000));
  EXPECT_EQ(RenderPeak(2205), 0);
  stream.Close();
  EXPECT_EQ(stream.Room(), 0u);
}

TEST_F(MovieSoundStreamTest, RefusesFormatsItCannotPlay) {
  Qel::MovieSoundStream stream(device_);
  EXPECT_FALSE(stream.Open(0, 2));
  EXPECT_FALSE(stream.Open(22050, 6));
  EXPECT_EQ(stream.Room(), 0u);
  stream.Write(std::vector<int16_t>(10, 1));  // nothing open: nothing happens
  Qel::MovieSoundStream none(nullptr);
  EXPECT_FALSE(none.Open(22050, 2));
}

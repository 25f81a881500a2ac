// Many quick plays, stops, pauses and unloads on the main thread while the
// update thread refills streams and another thread mixes, as the speakers'
// thread would. Run under ThreadSanitizer it shows the locking is sound.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/audio/AudioFixture.h"

namespace {

class AudioStressTest : public QelTest::AudioFixture {};

TEST_F(AudioStressTest, PlayStopPauseAndUnloadAgainstTheWorkerThreads) {
  auto tone = QelTest::Tone(22050 * 2, 1, 22050, 440);
  const std::string wav = WriteWav("long.wav", tone);
  const std::string ogg = WriteOgg("long.ogg", tone);
  const std::string blip = WriteWav("blip.wav", QelTest::Tone(2000, 2, 22050, 660), 2);
  std::vector<Audio::SoundPtr> sounds;
  for (int i = 0; i < 6; ++i) {
    const std::string& path = i % 3 == 0 ? wav : i % 3 == 1 ? ogg : blip;
    sounds.push_back(MakeSound(path, i % 3 != 2, i % 2 == 0));
  }
  std::atomic<bool> done{false};
  std::thread mixer([&] {
    std::vector<uint8_t> block(512 * 4);
    while (!done) {
      Manager().GetDirectSound()->Render(block);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  uint32_t seed = 12345;
  // Long enough for the update thread to refill the streams several times.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
  for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
    seed = seed * 214013 + 2531011;
    auto& sound = sounds[(seed >> 16) % sounds.size()];
    switch ((seed >> 8) % 7) {
      case 0:
        sound->Play();
        break;
      case 1:
        sound->Stop();
        break;
      case 2:
        sound->Pause();
        break;
      case 3:
        sound->Unload();
        break;
      case 4:
        sound->SetVolume(float((seed >> 4) % 100) / 100.0f);
        break;
      case 5: {
        int position = 0;
        sound->GetPosition(position);
        sound->IsPlaying();
        break;
      }
      default:
        sound->Play();
        break;
    }
    if (i % 20 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  sounds.clear();
  done = true;
  mixer.join();
  Audio::AudioStats stats;
  ASSERT_TRUE(Manager().GetStats(stats));
  EXPECT_EQ(stats.loaded2DSounds, 0u);
}

}  // namespace

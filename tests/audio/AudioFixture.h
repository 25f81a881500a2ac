/*
 * Gives a test a running audio manager whose mix moves on by hand, when Render is called. SetUp
 * starts the one shared manager with whatever FixtureSettings returns, so a derived fixture
 * changes the start by overriding that method, and TearDown shuts it down. WriteWav and WriteOgg
 * return the path that MakeSound takes.
 */
#pragma once
// A started audio manager whose mix is rendered by hand, and helpers that make
// sound files in a temporary folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "audio/core/MessageLog.h"
#include "audio/manager/AudioManager.h"
#include "audio/sounds/Sound.h"
#include "tests/support/SoundFixtures.h"

namespace QelTest {

inline Audio::AudioSettings ManualSettings() {
  Audio::AudioSettings settings;
  settings.globalFocus = false;
  settings.asyncLoading = false;
  settings.forceSoftware = true;
  settings.primarySampleRate = 22050;
  settings.output = Platform::SoundOutput::kManual;
  return settings;
}

class AudioFixture : public testing::Test {
 protected:
  // A failure here skips the test body, but TearDown still runs, so Shutdown has to cope with a
  // manager that did not start.
  void SetUp() override { ASSERT_TRUE(Manager().Initialize(FixtureSettings())); }
  // The settings the fixture starts the manager with.
  virtual Audio::AudioSettings FixtureSettings() { return ManualSettings(); }
  void TearDown() override { Manager().Shutdown(); }

  static Audio::AudioManager& Manager() { return Audio::AudioManager::Instance(); }

  // Renders stereo 16-bit frames of the mix.
  static std::vector<int16_t> Render(uint32_t frames) {
    // Two 16-bit channels take 4 bytes a frame: 2205 frames, 100 ms at 22050 Hz, need 8820 bytes
    // and give 4410 interleaved samples.
    std::vector<uint8_t> out(static_cast<size_t>(frames) * 4);
    Manager().GetDirectSound()->Render(out);
    return Samples16(out);
  }

  std::string WriteWav(const std::string& name, const std::vector<int16_t>& samples, uint16_t channels = 1,
                       uint32_t rate = 22050) {
    WavSpec spec;
    spec.channels = channels;
    spec.rate = rate;
    spec.data = Pcm16Bytes(samples);
    return folder_.Write(name, MakeWav(spec));
  }
  std::string WriteOgg(const std::string& name, const std::vector<int16_t>& samples, uint16_t channels = 1,
                       uint32_t rate = 22050) {
    return folder_.Write(name, EncodeOgg(samples, channels, rate));
  }

  // The sound comes back initialized but not loaded, so the test picks the moment of loading.
  static Audio::SoundPtr MakeSound(const std::string& path, bool streaming = false, bool looping = false) {
    Audio::SoundPtr sound;
    EXPECT_TRUE(Manager().CreateSound(sound));
    Audio::SoundDesc desc;
    desc.path = path;
    desc.streaming = streaming;
    desc.looping = looping;
    EXPECT_TRUE(sound->Init(desc));
    return sound;
  }

  // The cast is unchecked: it holds as long as the manager's sounds are Audio::Sound objects.
  static Audio::Sound& AsSound(const Audio::SoundPtr& sound) { return static_cast<Audio::Sound&>(*sound); }

  TempFolder folder_;
};

}  // namespace QelTest

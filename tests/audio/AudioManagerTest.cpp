/*
 * Checks the manager's life cycle and bookkeeping: starting, refusing calls while it is down,
 * growing its sound pool, reusing buffers and reaching loaded sounds together. The fixture has
 * already started the manager when a body begins, and a running manager refuses a second
 * Initialize, so tests that need other settings shut it down first. Outcomes are read from return
 * values, stats and the message log.
 */
#include "audio/manager/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/audio/AudioFixture.h"

namespace {

// Compares whole lines, leading tab included, and finds them anywhere in the log. Last() sees just
// the newest message, so this serves where others may have followed.
bool Logged(const std::string& line) {
  auto lines = Audio::MessageLog::Instance().Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class AudioManagerTest : public QelTest::AudioFixture {};

TEST_F(AudioManagerTest, StartsOnceAndReportsTheDevice) {
  EXPECT_TRUE(Logged("Successfully initialized audio system."));
  EXPECT_TRUE(Logged("\tSound Driver does support stereo secondary buffers."));
  EXPECT_TRUE(Logged("\tMaximum hardware buffers = 0"));
  EXPECT_TRUE(Logged("Force 2D software buffers = true"));
  EXPECT_FALSE(Manager().Initialize(QelTest::ManualSettings()));
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), "Audio system has already been initialized.");
  // The refused second start must leave the first one running: its device still answers with its
  // format.
  EXPECT_EQ(Manager().GetDirectSound()->OutputFormat(), Platform::WaveFormat::Pcm(2, 22050, 16));
  Audio::AudioStats stats;
  ASSERT_TRUE(Manager().GetStats(stats));
  EXPECT_TRUE(stats.forced2DSoftware);
  EXPECT_TRUE(stats.forced3DSoftware);
  EXPECT_EQ(stats.loaded2DSounds, 0u);
  Manager().Shutdown();
  // Shutdown empties the log as well, so messages of a run have to be checked before it.
  EXPECT_TRUE(Audio::MessageLog::Instance().Lines().empty());
}

TEST_F(AudioManagerTest, RefusesEverythingBeforeInitialization) {
  Manager().Shutdown();
  Audio::SoundPtr sound;
  EXPECT_FALSE(Manager().CreateSound(sound));
  EXPECT_EQ(sound, nullptr);
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), "The audio manager has not been properly initialized yet");
  Audio::AudioStats stats;
  EXPECT_FALSE(Manager().GetStats(stats));
  EXPECT_FALSE(Manager().StopAll());
  EXPECT_FALSE(Manager().IsInitialized());
}

TEST_F(AudioManagerTest, EmptyPoolGrowsByTwiceItsSizePlusOne) {
  // Holding all 128 pooled sounds leaves the pool empty without growing it. The next request adds
  // 2 * 128 + 1 = 257, which makes 385.
  std::vector<Audio::SoundPtr> held(Audio::AudioManager::kSoundPoolSize);
  for (auto& sound : held) ASSERT_TRUE(Manager().CreateSound(sound));
  EXPECT_EQ(Manager().SoundPoolSize(), 128u);
  Audio::SoundPtr more;
  ASSERT_TRUE(Manager().CreateSound(more));
  EXPECT_EQ(Manager().SoundPoolSize(), 385u);
  // Released sounds are reused.
  held.clear();
  // 129 of the 385 sounds were handed out before, which leaves 256 untouched ones. 300 requests
  // can therefore keep the size at 385 only if released sounds come back to the pool.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(Manager().CreateSound(more));
  EXPECT_EQ(Manager().SoundPoolSize(), 385u);
}

TEST_F(AudioManagerTest, WithoutASoundOutputTheStartFailsWithTheDriverError) {
  Manager().Shutdown();
  Platform::SoundDevice::SelectDriver("no-such-driver");
  auto settings = QelTest::ManualSettings();
  // The fixture's manual output would start without the driver, so the failure needs the speakers.
  settings.output = Platform::SoundOutput::kSpeakers;
  EXPECT_FALSE(Manager().Initialize(settings));
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), "Could not create DirectSound8 object.  Error = DSERR_NODRIVER.");
  EXPECT_FALSE(Manager().IsInitialized());
  Manager().Shutdown();
  // A failed start must not block a later one, and the manual output starts although no other
  // driver was selected.
  ASSERT_TRUE(Manager().Initialize(QelTest::ManualSettings()));
}

TEST_F(AudioManagerTest, FailedHardwareBufferCapsTheLimitAndFailsTheLoad) {
  Manager().Shutdown();
  auto settings = QelTest::ManualSettings();
  settings.forceSoftware = false;
  settings.minHardware2DVoices = 0;  // the software device offers no hardware voices at all
  ASSERT_TRUE(Manager().Initialize(settings));
  Audio::AudioStats stats;
  Manager().GetStats(stats);
  EXPECT_FALSE(stats.forced2DSoftware);
  auto sound = MakeSound(WriteWav("hw.wav", QelTest::Tone(1000, 1, 22050, 440)));
  // The load fails together with the hardware buffer; it does not fall back to a software one.
  EXPECT_FALSE(sound->Load());
  EXPECT_TRUE(Logged("Could not create sound buffer.  Error = DSERR_ALLOCATED"));
  EXPECT_FALSE(Audio::Sound::Loaded().CanLoad());  // the hardware limit is now the loaded count, 0
}

TEST_F(AudioManagerTest, StopPauseAndResumeAllReachEveryLoadedSound) {
  const std::string path = WriteWav("all.wav", QelTest::Tone(20000, 1, 22050, 440));
  auto a = MakeSound(path);
  auto b = MakeSound(path);
  ASSERT_TRUE(a->Play());
  ASSERT_TRUE(b->Play());
  // Neither sound was loaded explicitly: Play did it, at once, because the fixture loads
  // synchronously.
  ASSERT_TRUE(Manager().PauseAll());
  EXPECT_TRUE(a->IsPaused());
  EXPECT_FALSE(b->IsPlaying());
  ASSERT_TRUE(Manager().ResumeAll());
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_FALSE(b->IsPaused());
  ASSERT_TRUE(Manager().StopAll());
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
}

TEST_F(AudioManagerTest, BufferReuseHandsOutTheSameBufferForTheSameShape) {
  Manager().Shutdown();
  auto settings = QelTest::ManualSettings();
  settings.bufferReuse = true;
  ASSERT_TRUE(Manager().Initialize(settings));
  const std::string path = WriteWav("reuse.wav", QelTest::Tone(1000, 1, 22050, 440));
  auto first = MakeSound(path);
  ASSERT_TRUE(first->Load());
  Platform::SoundBuffer::Caps caps;
  auto buffer = AsSound(first).GetBuffer();
  buffer->GetCaps(caps);
  // 1000 mono 16-bit samples need 2000 bytes, but the buffer is 22050 * 2 = 44100 bytes, so short
  // sounds of different lengths can share one shape.
  EXPECT_EQ(caps.bufferBytes, 44100u);  // short one-shots get a second
  // The first sound has to let go of the buffer before the second loads, or the buffer would still
  // be in use and could not be handed out again.
  first.reset();
  auto second = MakeSound(path);
  ASSERT_TRUE(second->Load());
  EXPECT_EQ(AsSound(second).GetBuffer(), buffer);
}

}  // namespace

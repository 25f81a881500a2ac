// Asynchronous loads of the library's playable objects: 2D sounds, 3D sounds
// and segments follow one protocol.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "audio/core/AudioContext.h"
#include "audio/music/Segment.h"
#include "audio/spatial/Sound3D.h"
#include "tests/audio/AudioFixture.h"

namespace {

class AsyncLoadTest : public QelTest::AudioFixture {
 protected:
  Audio::AudioSettings FixtureSettings() override {
    auto settings = QelTest::ManualSettings();
    settings.asyncLoading = true;
    return settings;
  }

  // Loads a sound through the loader thread and waits until it is loaded: a
  // load queued before it has been taken by then.
  void DrainLoader(const std::string& path) {
    Audio::SoundPtr probe = MakeSound(path);
    ASSERT_TRUE(probe->Load());
    // The loader thread's pace depends on the machine's load: wait as long as a
    // hung loader would take to show, not as long as a quick one needs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!probe->IsLoaded() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(probe->IsLoaded());
  }
};

// A play asked for while the load waits in the loader's queue goes with the
// load when the object is unloaded: the object no longer reports playing, and
// nothing loads or plays it later.
TEST_F(AsyncLoadTest, UnloadForgetsAQueuedLoadAndThePlayAskedForMeanwhile) {
  const std::string path = WriteWav("tone.wav", QelTest::Tone(22050, 1, 22050, 441));
  Audio::SoundPtr sound = MakeSound(path);
  Audio::Sound3DPtr sound3D;
  ASSERT_TRUE(Manager().CreateSound3D(sound3D));
  Audio::Sound3DDesc desc3D;
  desc3D.path = path;
  ASSERT_TRUE(sound3D->Init(desc3D));
  Audio::SegmentPtr segment;
  ASSERT_TRUE(Manager().CreateSegment(segment));
  Audio::SegmentDesc segmentDesc;
  segmentDesc.path = path;
  segmentDesc.music = false;
  ASSERT_TRUE(segment->Init(segmentDesc));

  const std::pair<const char*, Audio::IPlayable*> objects[] = {
      {"2D sound", sound.get()}, {"3D sound", sound3D.get()}, {"segment", segment.get()}};
  for (const auto& [kind, object] : objects) {
    SCOPED_TRACE(kind);
    {
      // The loader thread waits for the loader lock, so the load stays queued.
      std::lock_guard loader(Audio::AudioContext::Instance().LoaderLock());
      ASSERT_TRUE(object->Play());
      EXPECT_TRUE(object->IsPlaying());  // requested
      ASSERT_TRUE(object->Unload());
      EXPECT_FALSE(object->IsPlaying());
    }
    DrainLoader(path);
    EXPECT_FALSE(object->IsLoaded());
    EXPECT_FALSE(object->IsPlaying());
  }
}

}  // namespace

/*
 * Plays a sprite against a hand-set clock and checks that the sound named in one of its frames
 * lands on a channel. A short WAV goes into a temporary folder, the resource manager serves it,
 * and a sound manager with manual output takes the sound. Installing the frame-sound hook joins
 * the two sides: advancing the clock and updating the periodicals moves the sprite, and its event
 * text becomes a sound request. Teardown runs in the reverse order of setup.
 */
#include "audio/engine/SoundFrameSound.h"

#include <gtest/gtest.h>

#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/resources/ResourceTree.h"
#include "QelSDK/src/sprite/SpriteLoader.h"
#include "QelSDK/src/streams/WinFileSpec.h"
#include "audio/engine/SoundManager.h"
#include "audio/engine/WinSoundManager.h"
#include "tests/audio/AudioFixture.h"

namespace {

// A sprite whose second frame names the sound "Beep" plays it through the
// sound manager once that frame is reached.
TEST(SoundFrameSound, SpriteFramesPlayTheirSoundsOnAChannel) {
  QelTest::TempFolder folder;
  QelTest::WavSpec spec;
  spec.channels = 1;
  spec.data = QelTest::Pcm16Bytes(QelTest::Tone(22050 / 5, 1, 22050, 441));
  folder.Write("Snd/Beep.wav", QelTest::MakeWav(spec));
  auto tree = std::make_shared<Qel::ResourceTree>();
  tree->Open(Qel::CreateFileSpec(folder / "Snd"), 0);
  Qel::GetResourceManager()->AddFile(tree, Qel::ResourceManager::kAtFront, 0);
  Qel::AllowNewSoundManager();
  auto* manager = dynamic_cast<Qel::WinSoundManager*>(Qel::GetSoundManager());
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->Initialize(nullptr, Platform::SoundOutput::kManual), 0);
  Qel::SoundFrameSound::Install();
  {
    Qel::SpriteInfo info;
    info.defaultDuration = 100;
    Qel::SpriteAnimationRecord record;
    record.frames.resize(2);
    record.frames[1].eventText = "Beep";
    record.frames[1].flags = Qel::SpriteFrameRecord::kHasEvent;
    info.records.push_back(record);
    Qel::ManualSystemClock clock(0);
    Qel::SpritePtr sprite = Qel::SpriteLoader::Build(info, 0, &clock, 0);
    // The counter is a static member, so the test compares against its value at this moment and
    // not against zero.
    const unsigned before = Qel::SoundManager::sNumSoundsPlaying;
    sprite->Play(0);
    Qel::Periodical::UpdateAll();
    EXPECT_EQ(Qel::SoundManager::sNumSoundsPlaying, before);
    // Frames last 100 by default, so at time 0 the silent first frame shows and at 100 the second
    // one, with "Beep", is due.
    clock.SetTime(100);
    Qel::Periodical::UpdateAll();
    EXPECT_EQ(Qel::SoundManager::sNumSoundsPlaying, before + 1);
    bool found = false;
    for (int channel = 0; channel < Qel::SoundManager::kChannelCount; ++channel) {
      if (auto sound = manager->GetChannelSound(channel)) found = found || sound->file == "Beep";
    }
    EXPECT_TRUE(found);
    manager->Cleanup();
  }
  Qel::SoundFrameSound::Uninstall();
  manager->Shutdown();
  Qel::GetResourceManager()->RemoveFile(tree);
}

}  // namespace

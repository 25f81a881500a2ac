// Sound start-up in the running game: sprite frames that name a sound play it
// through the sound manager while the game runs, and stay silent once it ends;
// without a sound driver the game starts on one that plays into nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "QelSDK/src/sprite/FrameSound.h"
#include "audio/engine/SoundManager.h"
#include "audio/engine/WinSoundManager.h"
#include "game/app/SoundStartup.h"
#include "platform/sound/SoundDevice.h"
#include "tools/gamedriver/GameDriver.h"

TEST(SoundStartup, SpriteFramesPlayTheSoundsTheyNameWhileTheGameRuns) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  game.RunFrames(2);
  Qel::FrameSoundPtr sound = Qel::MakeFrameSound("placeholder");
  ASSERT_NE(sound, nullptr);
  game.TakeSoundPeak();
  const unsigned before = Qel::SoundManager::sNumSoundsPlaying;
  sound->Play();
  EXPECT_EQ(Qel::SoundManager::sNumSoundsPlaying, before + 1);
  game.RunFrames(3);
  EXPECT_GT(game.TakeSoundPeak(), 0);
  sound.reset();
  game.Stop();
  EXPECT_EQ(Qel::MakeFrameSound("placeholder"), nullptr);
}

TEST(SoundStartup, WithoutASoundDriverTheGameRunsSilentOnTheDummyDriver) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  Platform::SoundDevice::SelectDriver("no-such-driver");
  SoundStartup::AllowRestart();
  // Sounds are accepted and play into nothing, each for its length.
  EXPECT_TRUE(SoundStartup::Start(false));
  auto* manager = dynamic_cast<Qel::WinSoundManager*>(Qel::GetSoundManager());
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->HasOutput());
  ASSERT_NE(manager->GetDirectSound(), nullptr);
  EXPECT_EQ(manager->GetDirectSound()->Output(), Platform::SoundOutput::kSpeakers);
  SoundStartup::Shutdown();
  SoundStartup::AllowRestart();
  Platform::SoundDevice::SelectDriver(saved);
}

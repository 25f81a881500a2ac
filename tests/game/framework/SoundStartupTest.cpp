// Sound start-up in the running game: sprite frames that name a sound play it
// through the sound manager while the game runs, and stay silent once it ends.
#include <gtest/gtest.h>

#include "QelSDK/src/sprite/FrameSound.h"
#include "game/driver/GameDriver.h"
#include "audio/SoundManager.h"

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

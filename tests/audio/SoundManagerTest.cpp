/*
 * Exercises the sound manager from loading to shutdown: channel choice by priority, finish and
 * loop events, volume, pausing and streaming. The fixture writes small WAV and Ogg files, serves
 * them as resources and starts a manager with manual output, so sound time moves only when a test
 * renders frames. Playback ends in two steps: rendering or a stop silences the buffer, and the
 * next Update posts the finish and frees the channel. The tests therefore alternate Render and
 * Update and compare the recorded events.
 */
#include "audio/engine/SoundManager.h"

#include <gtest/gtest.h>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/IEventListener.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/resources/ResourceTree.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "QelSDK/src/streams/WinFileSpec.h"
#include "audio/engine/Sound.h"
#include "audio/engine/WinSoundManager.h"
#include "tests/audio/AudioFixture.h"

namespace {

using Qel::SoundPtr;

// One sound event as received. In these tests code 0 comes with a successful load, 1 with a start,
// 2 with a completed loop pass and 3 with the finish.
struct Heard {
  int code;
  std::string name;
  bool operator==(const Heard&) const = default;
};

class Recorder : public Qel::IEventListener {
 public:
  void OnEvent(int category, int code, std::intptr_t data) override {
    // For sound events the data is the address of the sound's name. The text is copied here, so
    // the record stays valid after the sound is gone.
    if (category == Qel::EventCategory::kSound) heard.push_back({code, *reinterpret_cast<const std::string*>(data)});
  }
  std::vector<Heard> heard;
};

class SoundManagerTest : public testing::Test {
 protected:
  // The files are written before the tree opens the folder, and the listener is in place before a
  // test makes its first sound, since loading already posts an event.
  void SetUp() override {
    auto tone = QelTest::Tone(22050 / 5, 1, 22050, 441);  // 200 ms
    Write("Beep.wav", tone);
    Write("Long.wav", QelTest::Tone(22050 * 3, 1, 22050, 300));
    // The two "Both" files differ in length on purpose, 2205 frames (100 ms) against 22050 (one
    // second), so the reported length tells which one was loaded.
    Write("Both.wav", QelTest::Tone(2205, 1, 22050, 441));  // 100 ms
    folder_.Write("Snd/Both.ogg", QelTest::EncodeOgg(QelTest::Tone(22050, 1, 22050, 441), 1, 22050));
    folder_.Write("Snd/Tune.ogg", QelTest::EncodeOgg(QelTest::Tone(22050 * 2, 2, 22050, 441), 2, 22050));
    Write("Stereo.wav", QelTest::Tone(4410, 2, 22050, 441), 2);
    tree_ = std::make_shared<Qel::ResourceTree>();
    tree_->Open(Qel::CreateFileSpec(folder_ / "Snd"), 0);
    Qel::GetResourceManager()->AddFile(tree_, Qel::ResourceManager::kAtFront, 0);
    Qel::GetEventManager()->AddListener(Qel::EventCategory::kSound, &recorder_);

    // After a Shutdown the global getter returns null, so a test that follows another one must
    // permit a new manager before asking for it.
    Qel::AllowNewSoundManager();
    manager_ = dynamic_cast<Qel::WinSoundManager*>(Qel::GetSoundManager());
    ASSERT_NE(manager_, nullptr);
    ASSERT_EQ(manager_->Initialize(nullptr, Platform::SoundOutput::kManual), 0);
  }

  // The fixture's sounds are released while the manager still exists. A test may have shut the
  // manager down itself, hence the null check. The listener leaves after the shutdown, so events
  // posted on the way still find it alive.
  void TearDown() override {
    sounds_.clear();
    if (Qel::GetSoundManager()) Qel::GetSoundManager()->Shutdown();
    Qel::GetEventManager()->RemoveListener(&recorder_);
    Qel::GetResourceManager()->RemoveFile(tree_);
  }

  void Write(const std::string& name, const std::vector<int16_t>& samples, uint16_t channels = 1) {
    QelTest::WavSpec spec;
    spec.channels = channels;
    spec.data = QelTest::Pcm16Bytes(samples);
    folder_.Write("Snd/" + name, QelTest::MakeWav(spec));
  }

  // The name carries no extension, as the lookup finds the WAV or Ogg file itself. A lower
  // priority number is more important: 5 holds its channel against 6. The fixture keeps a
  // reference, so a sound made inline in a call lives until the list is cleared.
  SoundPtr Make(const std::string& file, int16_t priority = 5, bool streamed = false) {
    auto sound = std::make_shared<Qel::Sound>(file, streamed, -1);
    sound->priority = priority;
    sounds_.push_back(sound);
    return sound;
  }

  // Pulls mixed output from the device, which is what moves the play cursors. A frame takes 4
  // bytes, two channels of 16 bits, so 2205 frames give 8820 bytes and 4410 samples.
  std::vector<int16_t> Render(uint32_t frames) {
    std::vector<uint8_t> out(static_cast<size_t>(frames) * 4);
    manager_->GetDirectSound()->Render(out);
    return QelTest::Samples16(out);
  }

  int32_t BufferVolume(const SoundPtr& sound) {
    // The start value 1 lies outside the range of 0 down to -10000 expected below, so a GetVolume
    // that leaves it untouched shows up as a mismatch.
    int32_t volume = 1;
    static_cast<Audio::Sound&>(*sound->sound).GetBuffer()->GetVolume(volume);
    return volume;
  }

  QelTest::TempFolder folder_;
  std::shared_ptr<Qel::ResourceTree> tree_;
  Recorder recorder_;
  Qel::WinSoundManager* manager_ = nullptr;
  std::vector<SoundPtr> sounds_;
};

TEST_F(SoundManagerTest, SoundsAreNamedInOrderAndAnnounceTheirLoad) {
  auto first = Make("Long");
  auto second = Make("beep");  // resource names ignore case
  auto missing = Make("Nowhere");
  EXPECT_EQ(first->name, "snd 1");
  EXPECT_EQ(second->name, "snd 2");
  EXPECT_EQ(missing->name, "snd 3");
  // The missing file uses up the name "snd 3" but announces no load, so only two events arrive.
  EXPECT_EQ(recorder_.heard, (std::vector<Heard>{{0, "snd 1"}, {0, "snd 2"}}));
  EXPECT_EQ(second->nameHash, Qel::HashName("beep"));
  EXPECT_EQ(missing->nameHash, 0u);
  EXPECT_EQ(second->GetLengthMs(), 200);
  EXPECT_EQ(missing->GetLengthMs(), 0);
  EXPECT_FALSE(missing->Play(false));
  EXPECT_EQ(second->baseFrequency, 22050u);
}

TEST_F(SoundManagerTest, WavFileWinsOverOggOfTheSameName) {
  EXPECT_EQ(Make("both")->GetLengthMs(), 100);
  EXPECT_GT(Make("tune")->GetLengthMs(), 0);  // an Ogg file alone is found too
}

TEST_F(SoundManagerTest, MissingSoundTakesAChannelAndFinishesAtTheNextUpdate) {
  auto missing = Make("Nowhere");
  missing->name = "line 7";
  // The call returns false, yet the sound occupies channel 0 and counts as playing until Update
  // posts its finish. Code waiting for a sound to end thus gets its event even when the file does
  // not exist.
  EXPECT_FALSE(manager_->PlaySound(missing, false));
  EXPECT_EQ(missing->channel, 0);
  EXPECT_EQ(Qel::SoundManager::sNumSoundsPlaying, 1u);
  manager_->Update();
  EXPECT_EQ(recorder_.heard.back(), (Heard{3, "line 7"}));
  EXPECT_EQ(missing->channel, -1);
  EXPECT_EQ(manager_->GetChannelSound(0), nullptr);
  EXPECT_EQ(Qel::SoundManager::sNumSoundsPlaying, 0u);
}

TEST_F(SoundManagerTest, PrioritiesDecideAFixedChannel) {
  auto first = Make("Long");
  auto second = Make("Long");
  auto weaker = Make("Long", 6);
  for (auto& s : {first, second, weaker}) s->channel = 7;
  // Making the three sounds posted three load events; dropping them leaves just the starts and
  // finishes to compare.
  recorder_.heard.clear();
  ASSERT_TRUE(manager_->PlaySound(first, false));
  ASSERT_TRUE(manager_->PlaySound(second, false));  // the tie goes to the newcomer
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(first->channel, -1);
  EXPECT_EQ(manager_->GetChannelSound(7), second);
  EXPECT_FALSE(manager_->PlaySound(weaker, false));
  EXPECT_EQ(manager_->GetChannelSound(7), second);
  EXPECT_EQ(Qel::SoundManager::sNumSoundsPlaying, 1u);
  // The displaced sound hears that it finished, before the newcomer starts.
  EXPECT_EQ(recorder_.heard, (std::vector<Heard>{{1, first->name}, {3, first->name}, {1, second->name}}));
}

TEST_F(SoundManagerTest, FullChannelsGoToTheFirstNoMoreImportantOccupant) {
  // Equal sounds fill channels 0 to 63. A sound of priority 6 then finds no occupant it may
  // displace, while one of priority 5 ties with the first it meets, on channel 0. The playing
  // count stays at 64 because one sound leaves as the other enters.
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(manager_->PlaySound(Make("Beep"), false)) << i;
  EXPECT_EQ(Qel::SoundManager::sNumSoundsPlaying, 64u);
  EXPECT_FALSE(manager_->PlaySound(Make("Beep", 6), false));
  auto first = manager_->GetChannelSound(0);
  auto newcomer = Make("Beep");
  ASSERT_TRUE(manager_->PlaySound(newcomer, false));
  EXPECT_EQ(newcomer->channel, 0);
  EXPECT_EQ(first->channel, -1);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(Qel::SoundManager::sNumSoundsPlaying, 64u);
}

TEST_F(SoundManagerTest, MusicOnTheLastChannelOutlastsEffectsThatAskForAnyChannel) {
  // With priority 100 the music is the least important sound here and would lose to any effect
  // that reached it. It survives because the search starts at channel 0 and stops at the first
  // tie: the 63 effects fill channels 0 to 62, and the five later ones replace each other on
  // channel 0.
  auto music = Make("Tune", 100, true);
  music->channel = 63;
  ASSERT_TRUE(manager_->PlaySound(music, false));
  for (int i = 0; i < 63; ++i) ASSERT_TRUE(manager_->PlaySound(Make("Beep"), false)) << i;
  for (int i = 0; i < 5; ++i) {
    auto effect = Make("Beep");
    ASSERT_TRUE(manager_->PlaySound(effect, false));
    EXPECT_EQ(effect->channel, 0);
  }
  EXPECT_EQ(manager_->GetChannelSound(63), music);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SoundManagerTest, StoppedChannelFinishesAtTheNextUpdate) {
  auto beep = Make("Beep");
  ASSERT_TRUE(manager_->PlaySound(beep, false));
  recorder_.heard.clear();
  manager_->StopChannel(beep->channel);
  // Numbers just outside the range 0 to 63 are ignored. Stopping posts nothing by itself, so the
  // event list is still empty and the sound still holds its channel until Update.
  manager_->StopChannel(64);
  manager_->StopChannel(-1);
  EXPECT_TRUE(recorder_.heard.empty());
  EXPECT_EQ(manager_->GetChannelSound(0), beep);
  manager_->Update();
  EXPECT_EQ(recorder_.heard, (std::vector<Heard>{{3, beep->name}}));
  EXPECT_EQ(manager_->GetChannelSound(0), nullptr);
}

TEST_F(SoundManagerTest, SoundThatEndsFinishesAndCanBePlayedAgain) {
  auto beep = Make("Beep");
  ASSERT_TRUE(manager_->PlaySound(beep, false));
  manager_->Update();
  // At 22050 Hz, 2205 frames are 100 ms, half of the beep. Another 3000 bring the total to 5205,
  // past its 4410 frames, so the next Update finds it ended.
  Render(2205);
  EXPECT_EQ(beep->GetPlayPositionMs(), 100);
  Render(3000);
  manager_->Update();
  EXPECT_EQ(beep->channel, -1);
  EXPECT_EQ(recorder_.heard.back(), (Heard{3, beep->name}));
  ASSERT_TRUE(manager_->PlaySound(beep, false));
  EXPECT_TRUE(beep->IsPlaying());
}

TEST_F(SoundManagerTest, ReplayingAPlayingSoundRestartsIt) {
  auto beep = Make("Beep");
  ASSERT_TRUE(manager_->PlaySound(beep, false));
  Render(1000);
  // The sound's own Play refuses while it is running; the manager's PlaySound rewinds it and
  // starts again on request.
  EXPECT_FALSE(beep->Play(false));
  ASSERT_TRUE(manager_->PlaySound(beep, false));
  EXPECT_EQ(beep->GetPlayPositionMs(), 0);
  EXPECT_EQ(recorder_.heard.back(), (Heard{1, beep->name}));  // no finished for itself
}

TEST_F(SoundManagerTest, BufferGetsLinearAttenuationAndPan) {
  auto beep = Make("Beep");
  beep->pan = -0.5f;
  beep->SetVolume(0.25f);
  EXPECT_EQ(BufferVolume(beep), -10000);  // on no channel: silent
  ASSERT_TRUE(manager_->PlaySound(beep, false));
  // The volume is set again because off a channel it counts as zero. On a channel the attenuation
  // is linear in hundredths: (0.25 - 1) * 10000 = -7500, and a pan of -0.5 becomes -5000 in the
  // same way.
  beep->SetVolume(0.25f);
  EXPECT_EQ(BufferVolume(beep), -7500);
  int32_t pan = 0;
  static_cast<Audio::Sound&>(*beep->sound).GetBuffer()->GetPan(pan);
  EXPECT_EQ(pan, -5000);
  beep->SetVolume(1.0f);
  EXPECT_EQ(BufferVolume(beep), 0);
  EXPECT_FLOAT_EQ(manager_->GetChannelVolume(-1), 0.0f);
  EXPECT_FLOAT_EQ(manager_->GetChannelVolume(64), 0.0f);
  // A stereo sound refuses the pan and plays on.
  auto stereo = Make("Stereo");
  stereo->pan = 1.0f;
  ASSERT_TRUE(manager_->PlaySound(stereo, false));
  EXPECT_TRUE(stereo->IsPlaying());
}

TEST_F(SoundManagerTest, LoopingSoundPostsLoopedOncePerPassAfterTheFirst) {
  auto beep = Make("Beep");  // 4410 frames
  beep->SetLooping(true);
  ASSERT_TRUE(manager_->PlaySound(beep, false));
  recorder_.heard.clear();
  for (int frame = 0; frame < 30; ++frame) {
    Render(1470);  // 30 frames of 1470: 10 passes
    manager_->Update();
  }
  // The start passes offset 0 without an event; each of the ten passes ends
  // with the cursor back at offset 0.
  int looped = 0;
  for (const auto& h : recorder_.heard) looped += h.code == 2;
  EXPECT_EQ(looped, 10);
  beep->Stop();
  auto tune = Make("Long", 5, true);
  tune->SetLooping(true);
  ASSERT_TRUE(manager_->PlaySound(tune, false));
  recorder_.heard.clear();
  for (int frame = 0; frame < 10; ++frame) {
    // Ten steps of 2205 frames are one second of a three-second file, so the streamed sound
    // completes no pass and must post no loop event.
    Render(2205);
    manager_->Update();
  }
  EXPECT_TRUE(tune->IsPlaying());
  for (const auto& h : recorder_.heard) EXPECT_FALSE(h.code == 2 && h.name == tune->name);
}

TEST_F(SoundManagerTest, StoppingAPausedSoundFreesItsChannel) {
  auto beep = Make("Long");
  ASSERT_TRUE(manager_->PlaySound(beep, false));
  ASSERT_TRUE(beep->Pause());
  EXPECT_FALSE(beep->Pause());
  manager_->Update();
  EXPECT_EQ(manager_->GetChannelSound(0), beep);  // paused sounds keep their channel
  ASSERT_TRUE(beep->Resume());
  EXPECT_FALSE(beep->Resume());
  ASSERT_TRUE(beep->Pause());
  // Stop must also clear the paused state: Update leaves a paused sound on its channel, so one
  // that stayed paused would hold it and post no finish.
  beep->Stop();
  EXPECT_FALSE(beep->IsPaused());
  manager_->Update();
  EXPECT_EQ(manager_->GetChannelSound(0), nullptr);
  EXPECT_EQ(recorder_.heard.back(), (Heard{3, beep->name}));
}

TEST_F(SoundManagerTest, StreamedSoundPlaysThroughItsRing) {
  auto tune = Make("Tune", 5, true);
  ASSERT_TRUE(manager_->PlaySound(tune, false));
  EXPECT_EQ(tune->GetPlayPositionMs(), 0);
  EXPECT_EQ(tune->GetLengthMs(), 0);
  // The 25 steps render 55125 frames, more than the 44100 of the two-second file. ServiceStreams
  // runs between the steps to refill the ring, as the data is decoded piece by piece while it
  // plays.
  for (int frame = 0; frame < 25; ++frame) {
    Render(2205);
    Audio::AudioManager::Instance().ServiceStreams();
    manager_->Update();
  }
  EXPECT_EQ(tune->channel, -1);
  EXPECT_EQ(recorder_.heard.back(), (Heard{3, tune->name}));
}

TEST_F(SoundManagerTest, ShutdownEndsTheManagerForGood) {
  EXPECT_EQ(manager_->Initialize(nullptr, Platform::SoundOutput::kManual), 0);  // already started
  EXPECT_NE(manager_->GetDirectSound(), nullptr);
  auto beep = Make("Beep");
  ASSERT_TRUE(manager_->PlaySound(beep, false));
  // Both references held by the test go away while the sound is playing, so Shutdown has to deal
  // with a channel whose sound nobody outside refers to.
  sounds_.clear();
  beep.reset();
  manager_->Shutdown();
  EXPECT_EQ(Qel::GetSoundManager(), nullptr);
  EXPECT_EQ(Qel::GetSoundManager(), nullptr);
  // Sounds made now fail quietly.
  Qel::Sound late("Beep", false);
  EXPECT_EQ(late.nameHash, 0u);
  EXPECT_FALSE(late.Play(true));
}

TEST_F(SoundManagerTest, WithoutASoundOutputTheGameRunsSilent) {
  manager_->Shutdown();
  Qel::AllowNewSoundManager();
  manager_ = dynamic_cast<Qel::WinSoundManager*>(Qel::GetSoundManager());
  // A driver name that does not exist makes Initialize fail. Sounds then load nothing and refuse
  // to play, but Update still posts their finish, so game code that waits for it goes on.
  Platform::SoundDevice::SelectDriver("no-such-driver");
  EXPECT_EQ(manager_->Initialize(nullptr), Qel::WinSoundManager::kResultFail);
  EXPECT_EQ(manager_->GetDirectSound(), nullptr);
  auto beep = Make("Beep");
  EXPECT_EQ(beep->nameHash, 0u);
  EXPECT_FALSE(manager_->PlaySound(beep, false));
  manager_->Update();
  EXPECT_EQ(recorder_.heard.back(), (Heard{3, beep->name}));
}

}  // namespace

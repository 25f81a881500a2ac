/*
 * Places mono sounds around a listener and judges the result by the loudness of the two output
 * channels. Setters only store their values; the update tick commits them to the mixer, so a test
 * sets, runs RunUpdateTick and then renders. Other tests cover what happens around loading: which
 * sound gives up its place when a limit is reached, and how effect properties are kept while no
 * buffer exists and sent to the card once one is attached. The tests with a second thread change
 * values while the manager loads or ranks.
 */
#include "audio/spatial/Sound3D.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "audio/spatial/Listener.h"
#include "audio/spatial/PropertyGuids.h"
#include "tests/audio/AudioFixture.h"
#include "tests/audio/RecordingPropertySet.h"

namespace {

using Audio::Sound3DPtr;
using Audio::Vector3;

struct ChannelRms {
  double left = 0.0;
  double right = 0.0;
};

// The two fields first gather the sums of squares and are then turned into roots in place. Samples
// are taken in left and right pairs, and an empty block leaves both at 0 because the division is
// skipped.
ChannelRms StereoRms(const std::vector<int16_t>& stereo) {
  ChannelRms rms;
  const size_t frames = stereo.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    rms.left += double(stereo[2 * i]) * stereo[2 * i];
    rms.right += double(stereo[2 * i + 1]) * stereo[2 * i + 1];
  }
  if (frames) {
    rms.left = std::sqrt(rms.left / double(frames));
    rms.right = std::sqrt(rms.right / double(frames));
  }
  return rms;
}

class Sound3DTest : public QelTest::AudioFixture {
 protected:
  Audio::AudioSettings FixtureSettings() override {
    auto settings = QelTest::ManualSettings();
    settings.manualSteps = true;  // commits happen only when the test runs the update step
    return settings;
  }

  // The providers set by the tests capture local variables by reference, and those are gone once
  // the test body has returned. The provider is therefore removed before the fixture shuts the
  // manager down. The check covers a manager that has no DirectSound object at this point.
  void TearDown() override {
    if (Manager().GetDirectSound()) Manager().GetDirectSound()->SetPropertySetProvider(nullptr);
    AudioFixture::TearDown();
  }

  // A test that expects a commit has to call this before its update tick, since without a listener
  // the tick commits nothing.
  Audio::IListener& StartListener(const Audio::ListenerParams& params = {}) {
    Audio::IListener* listener = nullptr;
    EXPECT_TRUE(Manager().GetListener(listener));
    EXPECT_TRUE(listener->Init(params));
    return *listener;
  }

  // Looping is the default so that the tone keeps sounding however many blocks a test renders.
  // Nothing is loaded here: a file that cannot be used as a 3D sound still passes and is refused
  // at Load.
  Sound3DPtr Make3D(const std::string& path, const Vector3& position, bool looping = true, int priority = 0) {
    Sound3DPtr sound;
    EXPECT_TRUE(Manager().CreateSound3D(sound));
    Audio::Sound3DDesc desc;
    desc.path = path;
    desc.looping = looping;
    desc.priority = priority;
    desc.params.position = position;
    EXPECT_TRUE(sound->Init(desc));
    return sound;
  }

  std::string ToneFile() { return WriteWav("tone.wav", QelTest::Tone(22050, 1, 22050, 441)); }
};

TEST_F(Sound3DTest, SoundToTheLeftIsLouderOnTheLeftAndQuieterFartherAway) {
  StartListener();
  Sound3DPtr sound = Make3D(ToneFile(), {-2.0f, 0.0f, 0.0f});
  ASSERT_TRUE(sound->Play());
  // The position given at Init has to be committed too; without this tick the sound would be heard
  // equally on both sides.
  Manager().RunUpdateTick();
  ChannelRms near = StereoRms(Render(4410));
  EXPECT_GT(near.left, 1000.0);
  EXPECT_GT(near.left, 4.0 * near.right);

  // The level is the minimum distance divided by the distance: 1/2 at 2 units and 1/8 at 8 units.
  // The ratio of the two is the quarter compared below.
  ASSERT_TRUE(sound->Set3DPosition({-8.0f, 0.0f, 0.0f}));
  Manager().RunUpdateTick();
  ChannelRms far = StereoRms(Render(4410));
  EXPECT_GT(far.left, 4.0 * far.right);
  // Four times the distance beyond the minimum of 1: a quarter of the level.
  EXPECT_NEAR(far.left / near.left, 2.0 / 8.0, 0.02);

  ASSERT_TRUE(sound->Set3DPosition({8.0f, 0.0f, 0.0f}));
  Manager().RunUpdateTick();
  ChannelRms right = StereoRms(Render(4410));
  EXPECT_GT(right.right, 4.0 * right.left);
}

TEST_F(Sound3DTest, ChangesTakeEffectOnlyAtTheCommit) {
  Audio::IListener& listener = StartListener();
  Sound3DPtr sound = Make3D(ToneFile(), {-2.0f, 0.0f, 0.0f});
  ASSERT_TRUE(sound->Play());
  Manager().RunUpdateTick();
  ASSERT_GT(StereoRms(Render(2205)).left, 1000.0);

  // Moved to the right, and the listener turned around: nothing changes yet.
  ASSERT_TRUE(sound->Set3DPosition({2.0f, 0.0f, 0.0f}));
  // At a distance of 2 the sound will lie outside this limit of 1.5, so the next commit must
  // silence it.
  ASSERT_TRUE(sound->SetMaxDistance(1.5f));
  // The rolloff factor belongs to the listener, so this covers that the listener's changes wait
  // for the commit as well.
  ASSERT_TRUE(listener.SetRolloffFactor(3.0f));
  Vector3 stored;
  // Reading back gives the value just set, even though the mixer still plays from the old
  // position.
  sound->Get3DPosition(stored);
  EXPECT_EQ(stored, (Vector3{2.0f, 0.0f, 0.0f}));
  ChannelRms before = StereoRms(Render(2205));
  EXPECT_GT(before.left, 4.0 * before.right);

  Manager().RunUpdateTick();
  // Beyond its maximum distance the sound is muted.
  ChannelRms after = StereoRms(Render(2205));
  EXPECT_LT(after.left + after.right, 1.0);
  // With the limit raised the sound is audible again, and now on the right: the position set
  // before the first commit was applied although the sound was muted.
  ASSERT_TRUE(sound->SetMaxDistance(100.0f));
  Manager().RunUpdateTick();
  after = StereoRms(Render(2205));
  EXPECT_GT(after.right, 4.0 * after.left);
}

TEST_F(Sound3DTest, WithoutAListenerNothingIsCommitted) {
  Sound3DPtr sound = Make3D(ToneFile(), {-2.0f, 0.0f, 0.0f});
  ASSERT_TRUE(sound->Play());
  Manager().RunUpdateTick();
  // Still the buffer's first parameters: at the listener's place, both sides alike.
  ChannelRms rms = StereoRms(Render(2205));
  EXPECT_GT(rms.left, 1000.0);
  EXPECT_NEAR(rms.left, rms.right, 1.0);
}

TEST_F(Sound3DTest, ListenerStartsFromTheBlockItIsInitialisedWith) {
  Audio::ListenerParams params;
  params.position = {10.0f, 0.0f, 0.0f};
  Audio::IListener& listener = StartListener(params);
  Vector3 position;
  listener.GetPosition(position);
  EXPECT_EQ(position, params.position);
  Sound3DPtr sound = Make3D(ToneFile(), {0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(sound->Play());
  Manager().RunUpdateTick();
  ChannelRms rms = StereoRms(Render(2205));
  // What counts is the position relative to the listener: 0 - 10 = -10 puts the sound to the left,
  // though it sits at the origin itself.
  EXPECT_GT(rms.left, 4.0 * rms.right);
}

TEST_F(Sound3DTest, ConeOutsideVolumeOfHalfAttenuatesSoundFacingAway) {
  StartListener();
  // One unit straight ahead is the minimum distance, so distance takes nothing off, and both ears
  // hear the same; the left channel alone is enough to compare.
  Sound3DPtr sound = Make3D(ToneFile(), {0.0f, 0.0f, 1.0f});
  // Equal inner and outer angles leave no zone in between where the volume would be blended, so
  // the sound is either fully inside the cone or fully outside.
  ASSERT_TRUE(sound->SetConeAngles(90, 90));
  // 20 * log10(0.5) is about -6.02 dB. Turned back into a factor, 10 to the power of -602 / 2000
  // is 0.5 again.
  ASSERT_TRUE(sound->SetConeOutsideVolume(0.5f));
  ASSERT_TRUE(sound->SetConeOrientation({0.0f, 0.0f, -1.0f}));  // towards the listener
  ASSERT_TRUE(sound->Play());
  Manager().RunUpdateTick();
  const double facing = StereoRms(Render(4410)).left;
  ASSERT_TRUE(sound->SetConeOrientation({0.0f, 0.0f, 1.0f}));  // away from it
  Manager().RunUpdateTick();
  const double away = StereoRms(Render(4410)).left;
  // 0.5 is sent as -602 hundredths of a decibel.
  EXPECT_NEAR(away / facing, std::pow(10.0, -602.0 / 2000.0), 0.01);
}

TEST_F(Sound3DTest, StereoFileIsRefused) {
  Sound3DPtr sound = Make3D(WriteWav("stereo.wav", QelTest::Tone(2205, 2, 22050, 441), 2), {});
  // The channel count becomes known when the file is read, so the refusal comes from Load and not
  // from Init.
  EXPECT_FALSE(sound->Load());
  EXPECT_EQ(Audio::MessageLog::Instance().Last(),
            "Can't create a 3d buffer with more than one channel in sound source.");
  EXPECT_FALSE(sound->IsLoaded());
  EXPECT_FALSE(sound->IsPlaying());
}

// The volume, frequency, play position and property sets set while the loader thread loads
// the sound are kept under the manager's lock: the load reads them to set up
// the buffer (a data race the thread-sanitizer build reports otherwise), and
// the loaded sound ends with the values set last.
TEST_F(Sound3DTest, SettingsChangedDuringAnAsynchronousLoadReachTheLoadedSound) {
  // asyncLoading is handed over at Initialize, so the running manager has to be restarted for it
  // to count.
  Manager().Shutdown();
  auto settings = QelTest::ManualSettings();
  settings.manualSteps = true;
  settings.asyncLoading = true;
  ASSERT_TRUE(Manager().Initialize(settings));
  StartListener();
  Sound3DPtr sound = Make3D(ToneFile(), {1.0f, 0.0f, 0.0f});
  // A few loads, each raced by the setters.
  for (int load = 0; load < 5; ++load) {
    // In the first round nothing has been loaded yet, and Unload must succeed all the same. Later
    // rounds need it so that Load has work to do again.
    ASSERT_TRUE(sound->Unload());
    ASSERT_TRUE(sound->Load());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int changes = 0;
    // Load returns before the work is finished, so the setters run for as long as the loader
    // thread is busy. The values alternate or count up, so nearly every pass writes something new;
    // the deadline ends the loop if the load never completes.
    while (!sound->IsLoaded() && std::chrono::steady_clock::now() < deadline) {
      sound->SetVolume(changes % 2 ? 0.5f : 0.25f);
      sound->SetFrequency(changes % 2 ? 1.0f : 0.5f);
      sound->SetPosition(0);
      sound->GetEAXBuffer()->SetRoom(-changes);
      sound->GetZoomFx()->SetMacroFx(static_cast<uint32_t>(changes));
      const uint8_t value[4] = {1, 2, 3, static_cast<uint8_t>(changes)};
      sound->SetProperty(Audio::kEaxBufferProperties, 1, {}, value, true);
      ++changes;
    }
    ASSERT_TRUE(sound->IsLoaded());
  }
  // Set once more after the last load, because how many passes the loop made, and so which volume
  // it left, differs from run to run.
  ASSERT_TRUE(sound->SetVolume(0.5f));
  float volume = 0.0f;
  ASSERT_TRUE(sound->GetVolume(volume));
  EXPECT_NEAR(volume, 0.5f, 0.01f);
  Audio::Sound3DParams params;
  ASSERT_TRUE(sound->GetAll3D(params));
  EXPECT_FLOAT_EQ(params.volume, 0.5f);
}

// A remembered property read into a smaller buffer than its value gives what
// fits and tells the whole size, as a device answers.
TEST_F(Sound3DTest, RememberedPropertyReadIntoASmallerBufferGivesWhatFits) {
  Sound3DPtr sound = Make3D(ToneFile(), {0.0f, 0.0f, 1.0f});
  const uint8_t value[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The last argument asks the sound to remember the value. The sound is never loaded here, so
  // both reads below are answered from that memory and no device is involved.
  ASSERT_TRUE(sound->SetProperty(Audio::kEaxBufferProperties, 3, {}, value, true));
  uint8_t half[4] = {};
  uint32_t returned = 0;
  ASSERT_TRUE(sound->GetProperty(Audio::kEaxBufferProperties, 3, {}, half, returned));
  EXPECT_EQ(returned, 8u);
  EXPECT_EQ(std::vector<uint8_t>(half, half + 4), std::vector<uint8_t>(value, value + 4));
  // The buffer is larger than the value this time: returned still says 8, and only the first 8
  // bytes are compared.
  uint8_t whole[12] = {};
  ASSERT_TRUE(sound->GetProperty(Audio::kEaxBufferProperties, 3, {}, whole, returned));
  EXPECT_EQ(returned, 8u);
  EXPECT_EQ(std::vector<uint8_t>(whole, whole + 8), std::vector<uint8_t>(value, value + 8));
}

TEST(Sound3DRanking, OrderOfTheMakeRoomList) {
  using Snap = Audio::Sound3D::RankSnapshot;
  struct Case {
    const char* name;
    Snap a;
    Snap b;
    // True when a has to give up its place before b.
    bool aBelowB;
  };
  // The numbers are priority, playing, last play time, distance and maximum distance. In the first
  // case the two differ only in distance: 20 is beyond the maximum of 10 and 5 is within it, so a
  // ranks below b. The second case swaps them to show that the order holds in one direction only.
  const Case cases[] = {
      {"beyond its maximum distance, below an equal sound inside it",
       {0, false, 5, 20, 10},
       {0, false, 5, 5, 10},
       true},
      {"the inside one is not below", {0, false, 5, 5, 10}, {0, false, 5, 20, 10}, false},
      {"playing outweighs being farther", {0, true, UINT32_MAX, 8, 100}, {0, false, 5, 2, 100}, false},
      {"higher priority outweighs distance", {2, false, 5, 8, 100}, {1, false, 5, 2, 100}, false},
      {"less recently played and farther", {0, false, 1, 8, 100}, {0, false, 5, 2, 100}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Audio::Sound3D::RanksBelow(c.a, c.b), c.aBelowB) << c.name;
}

class Sound3DLimitTest : public Sound3DTest {
 protected:
  Audio::AudioSettings FixtureSettings() override {
    auto settings = Sound3DTest::FixtureSettings();
    // With one place, loading a second sound forces a choice between the two.
    settings.maxSoftware3DSounds = 1;
    return settings;
  }
};

TEST_F(Sound3DLimitTest, SoundBeyondItsMaximumDistanceMakesRoomFirst) {
  StartListener();
  const std::string path = ToneFile();
  // Neither sound is played and both have priority 0, so only the distance can decide. No update
  // tick runs in this test either: the ranking works from the positions as set, not as committed.
  Sound3DPtr far = Make3D(path, {0.0f, 0.0f, 2000.0f}, false);
  Sound3DPtr near = Make3D(path, {0.0f, 0.0f, 2.0f}, false);
  ASSERT_TRUE(far->Load());
  ASSERT_TRUE(near->Load());
  EXPECT_FALSE(far->IsLoaded());
  EXPECT_TRUE(near->IsLoaded());
  Audio::AudioStats stats;
  Manager().GetStats(stats);
  EXPECT_EQ(stats.loaded3DSounds, 1u);
}

// The loader thread ranks the loaded 3D sounds by their distance to the
// listener while the game moves it: the listener's block is read and written
// under the manager's lock (the thread-sanitizer build reports a race otherwise).
TEST_F(Sound3DLimitTest, ListenerMovedWhileSoundsAreRanked) {
  Audio::IListener& listener = StartListener();
  Sound3DPtr sound = Make3D(ToneFile(), {0.0f, 0.0f, 2.0f}, false);
  // There must be a loaded sound, or the ranking would have no distance to measure and would not
  // need the listener's position.
  ASSERT_TRUE(sound->Load());
  // Both threads use this flag, so it has to be atomic for the ranking loop to see it change and
  // end.
  std::atomic<bool> done = false;
  std::thread ranking([&] {
    while (!done) Audio::Sound3D::MakeRoom(nullptr);
  });
  for (int i = 0; i < 2000; ++i) {
    listener.SetPosition({static_cast<float>(i % 7), 0.0f, 0.0f});
    listener.SetOrientation({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
  }
  done = true;
  // The thread must be finished before the checks, and a std::thread destroyed while still
  // joinable would end the program.
  ranking.join();
  Vector3 position;
  ASSERT_TRUE(listener.GetPosition(position));
  // The last step was i = 1999, and 1999 - 285 * 7 leaves 4.
  EXPECT_FLOAT_EQ(position.x, 1999 % 7);
  EXPECT_TRUE(sound->IsLoaded());
}

TEST_F(Sound3DTest, MixerWithoutEffectsAnswersUnsupportedAndCachesStay) {
  Audio::IListener& listener = StartListener();
  // The mixer offers no property sets here, so the listener reports that while it is being
  // initialised.
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), "No hardware buffers available for listener object");
  uint32_t support = 99;
  EXPECT_FALSE(listener.QuerySupport(Audio::kEaxListenerProperties, Audio::kEaxListenerAll, support));
  Audio::EaxListenerRecord environment;
  // The listener's effect record is asked of the device and fails with it, unlike the sound's own
  // record further down.
  EXPECT_FALSE(listener.GetEAXListener()->GetAll(environment));

  Sound3DPtr sound = Make3D(ToneFile(), {});
  ASSERT_TRUE(sound->Load());
  EXPECT_FALSE(sound->QuerySupport(Audio::kEaxBufferProperties, Audio::kEaxBufferAll, support));
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), "Error = DSERR_UNSUPPORTED");
  // The EAX and ZoomFX values are kept by the sound itself.
  ASSERT_TRUE(sound->GetEAXBuffer()->SetDirect(-500));
  Audio::EaxBufferRecord record;
  ASSERT_TRUE(sound->GetEAXBuffer()->GetAll(record));
  EXPECT_EQ(record.direct, -500);
  // The test never sets the flags, so 7 is the record's default, untouched by SetDirect.
  EXPECT_EQ(record.flags, 7u);
  ASSERT_TRUE(sound->GetZoomFx()->SetMacroFx(3));
  Audio::ZoomFxRecord zoom;
  ASSERT_TRUE(sound->GetZoomFx()->GetAll(zoom));
  EXPECT_EQ(zoom.macroFx, 3u);
  // The sound plays all the same.
  ASSERT_TRUE(sound->Play());
  Manager().RunUpdateTick();
  EXPECT_GT(StereoRms(Render(2205)).left, 1000.0);
}

TEST_F(Sound3DTest, RememberedPropertyReachesTheCardWhenTheBufferIsAttachedAgain) {
  // One card interface per buffer, as a driver gives it.
  std::vector<std::pair<const Platform::SoundBuffer*, std::shared_ptr<QelTest::RecordingPropertySet>>> cards;
  // Cards are told apart by the address of their buffer, and asking again for the same buffer
  // returns the same card. The values replayed at loading and those set later thus end up in one
  // record.
  Manager().GetDirectSound()->SetPropertySetProvider([&](const Platform::SoundBuffer& buffer) {
    for (auto& [owner, card] : cards) {
      if (owner == &buffer) return card;
    }
    cards.emplace_back(&buffer, std::make_shared<QelTest::RecordingPropertySet>(std::vector<Platform::SoundGuid>{
                                    Audio::kEaxBufferProperties, Audio::kZoomFxBufferProperties}));
    return cards.back().second;
  });
  Sound3DPtr sound = Make3D(ToneFile(), {});
  // Detached: remembered, and answered from memory.
  const uint8_t value[4] = {1, 2, 3, 4};
  ASSERT_TRUE(sound->SetProperty(Audio::kZoomFxBufferProperties, Audio::kZoomFxMacroFx, {}, value, true));
  uint8_t back[4] = {};
  uint32_t returned = 0;
  ASSERT_TRUE(sound->GetProperty(Audio::kZoomFxBufferProperties, Audio::kZoomFxMacroFx, {}, back, returned));
  EXPECT_EQ(returned, 4u);
  EXPECT_EQ(std::memcmp(back, value, 4), 0);
  // Set without a buffer, this goes into the sound's EAX record and is looked for below in the
  // record the card receives.
  ASSERT_TRUE(sound->GetEAXBuffer()->SetRoom(-300));

  ASSERT_TRUE(sound->Load());
  ASSERT_EQ(cards.size(), 1u);
  // The reference points into an object owned through the cards vector, so it must not be used
  // after the vector is cleared further down.
  auto& card = *cards.front().second;
  // Replayed on attaching.
  auto replayed = card.CallsOf(Audio::kZoomFxBufferProperties, Audio::kZoomFxMacroFx);
  ASSERT_EQ(replayed.size(), 1u);
  EXPECT_EQ(replayed[0].value, std::vector<uint8_t>(value, value + 4));
  // The EAX buffer record goes whole, with the value set while detached.
  auto eax = card.CallsOf(Audio::kEaxBufferProperties, Audio::kEaxBufferAll);
  ASSERT_EQ(eax.size(), 1u);
  // The recorded value is a plain row of bytes, so it is copied into a record before its fields
  // are read. The size is asserted first, or the copy could run past the end of the bytes.
  Audio::EaxBufferRecord sent;
  ASSERT_EQ(eax[0].value.size(), sizeof sent);
  std::memcpy(&sent, eax[0].value.data(), sizeof sent);
  EXPECT_EQ(sent.room, -300);
  // ZoomFX attaches with its defaults, whatever was cached.
  auto zoom = card.CallsOf(Audio::kZoomFxBufferProperties, Audio::kZoomFxAll);
  ASSERT_EQ(zoom.size(), 1u);
  Audio::ZoomFxRecord zoomSent;
  std::memcpy(&zoomSent, zoom[0].value.data(), sizeof zoomSent);
  EXPECT_EQ(zoomSent.macroFx, 100u);
  // Attached: setters reach the card at once.
  ASSERT_TRUE(sound->GetEAXBuffer()->SetDirectHF(-42));
  auto direct = card.CallsOf(Audio::kEaxBufferProperties, Audio::kEaxBufferDirectHF);
  ASSERT_EQ(direct.size(), 1u);
  int32_t directHF = 0;
  std::memcpy(&directHF, direct[0].value.data(), 4);
  EXPECT_EQ(directHF, -42);
  uint32_t support = 0;
  EXPECT_TRUE(sound->QuerySupport(Audio::kEaxBufferProperties, Audio::kEaxBufferAll, support));
  EXPECT_EQ(support, Audio::kSupportGetAndSet);

  // Unloaded, the values are read back from the card; loaded again, a new
  // buffer gets the remembered property and the EAX record as the card left them.
  ASSERT_TRUE(sound->Unload());
  cards.clear();  // the next buffer may take the old one's place in memory
  // Set between the two buffers, this has to join the values read back from the first card without
  // replacing them.
  ASSERT_TRUE(sound->GetEAXBuffer()->SetOcclusion(-700));
  ASSERT_TRUE(sound->Load());
  ASSERT_EQ(cards.size(), 1u);
  auto& second = *cards.back().second;
  // The second card started empty, so one call means the property was replayed exactly once on the
  // new buffer.
  EXPECT_EQ(second.CallsOf(Audio::kZoomFxBufferProperties, Audio::kZoomFxMacroFx).size(), 1u);
  auto again = second.CallsOf(Audio::kEaxBufferProperties, Audio::kEaxBufferAll);
  ASSERT_EQ(again.size(), 1u);
  std::memcpy(&sent, again[0].value.data(), sizeof sent);
  // The room value comes from the first card and the occlusion from the time without a buffer. The
  // -42 is not compared: the recording card keeps each id apart, so its whole record never takes
  // up a value set under a single id.
  EXPECT_EQ(sent.room, -300);
  EXPECT_EQ(sent.occlusion, -700);
}

class Sound3DNoEffectsSettingTest : public Sound3DTest {
 protected:
  Audio::AudioSettings FixtureSettings() override {
    auto settings = Sound3DTest::FixtureSettings();
    settings.eax = false;
    settings.zoomFx = false;
    return settings;
  }
};

TEST_F(Sound3DNoEffectsSettingTest, EaxBufferPropertiesAttachEvenWithTheEaxSettingOff) {
  // The card supports both sets, so a missing ZoomFX record can only be due to the setting and not
  // to the card. One card serves all buffers here, as only one sound is loaded.
  auto card = std::make_shared<QelTest::RecordingPropertySet>(
      std::vector<Platform::SoundGuid>{Audio::kEaxBufferProperties, Audio::kZoomFxBufferProperties});
  Manager().GetDirectSound()->SetPropertySetProvider([&](const Platform::SoundBuffer&) { return card; });
  Sound3DPtr sound = Make3D(ToneFile(), {});
  ASSERT_TRUE(sound->Load());
  EXPECT_EQ(card->CallsOf(Audio::kEaxBufferProperties, Audio::kEaxBufferAll).size(), 1u);
  // The zoomFx setting does hold its record back, whereas the EAX record above is sent although
  // eax is false.
  EXPECT_TRUE(card->CallsOf(Audio::kZoomFxBufferProperties, Audio::kZoomFxAll).empty());
}

}  // namespace

/*
 * Plays 2D sounds into the hand-rendered mix and compares samples, buffer sizes, volumes and
 * states with computed values. Files and mix share the rate of 22050 Hz, so rendered frames can be
 * matched with the tone one for one. Playback moves on only through Render, and a streamed sound
 * also needs ServiceStreams between renders to refill its ring buffer. Tests of the sound limit
 * and of asynchronous loading restart the manager with their own settings.
 */
#include "audio/sounds/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

#include "tests/audio/AudioFixture.h"

namespace {

using Audio::SoundPtr;

class AudioSoundTest : public QelTest::AudioFixture {
 protected:
  // Plays the file and renders `frames` frames in pieces of 100 ms, servicing
  // the streams after each piece as the update thread would.
  std::vector<int16_t> PlayAndRender(const std::string& path, bool streaming, bool looping, uint32_t frames) {
    // The sound is released on return, so a second call does not mix with the first one's
    // playback.
    SoundPtr sound = MakeSound(path, streaming, looping);
    EXPECT_TRUE(sound->Load());
    // A stream request for a short file is loaded whole instead, so callers that ask for streaming
    // must pass a file long enough to be streamed.
    EXPECT_EQ(AsSound(sound).IsStreaming(), streaming);
    EXPECT_TRUE(sound->Play());
    std::vector<int16_t> out;
    for (uint32_t done = 0; done < frames; done += 2205) {
      // The last piece is cut to what is left, so the result has exactly two samples for each
      // requested frame.
      auto piece = Render(std::min<uint32_t>(2205, frames - done));
      out.insert(out.end(), piece.begin(), piece.end());
      Manager().ServiceStreams();
    }
    return out;
  }
};

TEST_F(AudioSoundTest, WholeSoundPlaysItsSamplesOnBothSidesAndStops) {
  auto tone = QelTest::Tone(3000, 1, 22050, 441);
  SoundPtr sound = MakeSound(WriteWav("short.wav", tone));
  ASSERT_TRUE(sound->Load());
  uint32_t length = 0;
  sound->GetLength(length);
  // The length is in bytes: 3000 mono samples of 2 bytes.
  EXPECT_EQ(length, 6000u);
  ASSERT_TRUE(sound->Play());
  EXPECT_TRUE(sound->IsPlaying());
  // Renders 1000 frames past the end, which must be silent; the sound then counts as stopped
  // without a call to Stop.
  auto out = Render(4000);
  for (size_t i = 0; i < 4000; ++i) {
    int16_t expected = i < tone.size() ? tone[i] : 0;
    ASSERT_EQ(out[2 * i], expected) << i;
    ASSERT_EQ(out[2 * i + 1], expected) << i;
  }
  EXPECT_FALSE(sound->IsPlaying());
  // Played again, it starts from the beginning.
  ASSERT_TRUE(sound->Play());
  EXPECT_EQ(Render(10)[0], tone[0]);
}

// The name becomes the test's suffix, where gtest allows no spaces or punctuation.
struct StreamCase {
  const char* name;
  bool ogg;
  bool looping;
};

class StreamEquivalenceTest : public AudioSoundTest, public testing::WithParamInterface<StreamCase> {};

TEST_P(StreamEquivalenceTest, StreamedSoundRendersTheSameSamplesAsTheWholeSound) {
  const StreamCase c = GetParam();
  // Three seconds and a bit: several refills and, looping, a wrap at an odd place.
  auto tone = QelTest::Tone(22050 * 3 + 777, 1, 22050, 440, 12000);
  const std::string path = c.ogg ? WriteOgg("music.ogg", tone) : WriteWav("music.wav", tone);
  const uint32_t frames = 22050 * 7;
  auto whole = PlayAndRender(path, false, c.looping, frames);
  auto streamed = PlayAndRender(path, true, c.looping, frames);
  ASSERT_EQ(whole.size(), streamed.size());
  // Keeps the first differing index, so a mismatch gives one message instead of one for each
  // sample. Samples are interleaved, so half the index is the frame.
  size_t firstDifference = whole.size();
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] != streamed[i]) {
      firstDifference = i;
      break;
    }
  }
  EXPECT_EQ(firstDifference, whole.size()) << "frame " << firstDifference / 2;
  // The sound is there, and, unless looping, silence follows its end.
  EXPECT_NE(whole[2 * 1000], 0);
  // Looks at two places because a looping tone may cross zero at one of them; both being zero is
  // taken as silence.
  EXPECT_EQ(whole[2 * (frames - 1)] == 0 && whole[2 * (frames - 1000)] == 0, !c.looping);
}

INSTANTIATE_TEST_SUITE_P(Files, StreamEquivalenceTest,
                         testing::Values(StreamCase{"WavOnce", false, false}, StreamCase{"WavLooping", false, true},
                                         StreamCase{"OggOnce", true, false}, StreamCase{"OggLooping", true, true}),
                         [](const testing::TestParamInfo<StreamCase>& param) { return std::string(param.param.name); });

TEST_F(AudioSoundTest, StreamUsesAOneSecondRingAndStopsOneServiceAfterItsEnd) {
  auto tone = QelTest::Tone(22050 * 2, 1, 22050, 440);
  SoundPtr sound = MakeSound(WriteWav("two.wav", tone), true);
  ASSERT_TRUE(sound->Load());
  Platform::SoundBuffer::Caps caps;
  AsSound(sound).GetBuffer()->GetCaps(caps);
  // One second of mono 16-bit sound is 22050 * 2 = 44100 bytes, half of this file.
  EXPECT_EQ(caps.bufferBytes, 44100u);
  ASSERT_TRUE(sound->Play());
  // The file lasts 20 pieces of 2205 frames; this plays 19 and leaves the last for the check of
  // the end.
  for (int i = 0; i < 19; ++i) {
    Render(2205);
    Manager().ServiceStreams();
    int position = 0;
    sound->GetPosition(position);
    // The position counts bytes from the start of the file, not of the ring: after 11 pieces it is
    // 48510, already beyond the ring's 44100.
    EXPECT_EQ(position, 4410 * (i + 1)) << i;
    EXPECT_TRUE(sound->IsPlaying()) << i;
  }
  // The last 100 ms of data; the service that follows notices the end.
  auto tail = Render(2205 + 1000);
  // Frame 2204 is the last of the 20th piece and so the file's last sample; the frame after it
  // must be silence, not old data left in the ring.
  EXPECT_EQ(tail[2 * 2204], tone[22050 * 2 - 1]);
  EXPECT_EQ(tail[2 * 2205], 0);
  // The ring does not end by itself, so it takes this service to see that the data has run out and
  // to stop the sound.
  Manager().ServiceStreams();
  EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(AudioSoundTest, StreamRestartedRightAfterAStopStartsFromTheBeginning) {
  auto tone = QelTest::Tone(22050 * 3, 1, 22050, 440);
  SoundPtr sound = MakeSound(WriteWav("three.wav", tone), true);
  ASSERT_TRUE(sound->Load());
  ASSERT_TRUE(sound->Play());
  // 12 pieces are 1.2 seconds, more than the ring holds, so its start has been overwritten with
  // later data. Playing again must refill it from the beginning of the file, or the old content
  // would be heard.
  for (int i = 0; i < 12; ++i) {
    Render(2205);
    Manager().ServiceStreams();
  }
  ASSERT_TRUE(sound->Stop());
  ASSERT_TRUE(sound->Play());
  auto out = Render(2205);
  for (size_t i = 0; i < 2205; ++i) ASSERT_EQ(out[2 * i], tone[i]) << i;
}

TEST_F(AudioSoundTest, ShortStreamIsLoadedWholeAndNeverServiced) {
  SoundPtr sound = MakeSound(WriteWav("blip.wav", QelTest::Tone(10000, 1, 22050, 440)), true);
  ASSERT_TRUE(sound->Load());
  EXPECT_FALSE(AsSound(sound).IsStreaming());
  Platform::SoundBuffer::Caps caps;
  AsSound(sound).GetBuffer()->GetCaps(caps);
  // 10000 samples are 20000 bytes, less than the one-second ring, so the buffer has exactly the
  // file's size.
  EXPECT_EQ(caps.bufferBytes, 20000u);
  EXPECT_TRUE(sound->SetPosition(100));
}

TEST_F(AudioSoundTest, VolumeBecomesHundredthsOfADecibel) {
  // The value is 2000 * log10(factor): 0.5 gives -602.06 and 0.01 gives -4000. Zero, which has no
  // logarithm, becomes the floor of -10000, and factors above 1 are held at 0, since a buffer can
  // only be made quieter. NaN must end up silent, not loud.
  EXPECT_EQ(Audio::Sound::FactorToHundredthsDb(0.5f), -602);
  EXPECT_EQ(Audio::Sound::FactorToHundredthsDb(0.01f), -4000);
  EXPECT_EQ(Audio::Sound::FactorToHundredthsDb(0.0f), -10000);
  EXPECT_EQ(Audio::Sound::FactorToHundredthsDb(1.5f), 0);
  EXPECT_EQ(Audio::Sound::FactorToHundredthsDb(std::numeric_limits<float>::quiet_NaN()), -10000);
  SoundPtr sound = MakeSound(WriteWav("v.wav", QelTest::Tone(1000, 1, 22050, 440)));
  ASSERT_TRUE(sound->Load());
  ASSERT_TRUE(sound->SetVolume(0.5f));
  int32_t volume = 0;
  AsSound(sound).GetBuffer()->GetVolume(volume);
  EXPECT_EQ(volume, -602);
  // The category volume multiplies in.
  ASSERT_TRUE(Manager().SetSoundVolume(0.02f));  // 0.5 x 0.02 = 0.01
  // The buffer is read again without another SetVolume on the sound: a category change has to
  // reach sounds already loaded.
  AsSound(sound).GetBuffer()->GetVolume(volume);
  EXPECT_EQ(volume, -4000);
  float stored = 0;
  ASSERT_TRUE(Manager().GetSoundVolume(stored));
  EXPECT_FLOAT_EQ(stored, 0.02f);
  // Accepted but held to the upper limit, as the value read back shows.
  ASSERT_TRUE(Manager().SetMusicVolume(2.0f));
  ASSERT_TRUE(Manager().GetMusicVolume(stored));
  EXPECT_FLOAT_EQ(stored, 1.0f);
}

TEST_F(AudioSoundTest, PanReachesOnlyMonoBuffers) {
  SoundPtr mono = MakeSound(WriteWav("m.wav", QelTest::Tone(1000, 1, 22050, 440)));
  SoundPtr stereo = MakeSound(WriteWav("s.wav", QelTest::Tone(1000, 2, 22050, 440), 2));
  ASSERT_TRUE(mono->Load());
  ASSERT_TRUE(stereo->Load());
  ASSERT_TRUE(mono->SetPan(-0.5f));
  // The call succeeds on a stereo sound, and the value is held to 1 and remembered, but the buffer
  // has no pan control to receive it.
  ASSERT_TRUE(stereo->SetPan(2.0f));
  int32_t pan = 0;
  AsSound(mono).GetBuffer()->GetPan(pan);
  // Pan is linear, unlike volume: -0.5 of the full 10000 is -5000.
  EXPECT_EQ(pan, -5000);
  float stored = 0;
  stereo->GetPan(stored);
  EXPECT_FLOAT_EQ(stored, 1.0f);
  EXPECT_EQ(AsSound(stereo).GetBuffer()->GetPan(pan), Platform::kDsErrControlUnavail);
}

TEST_F(AudioSoundTest, PathEndingChoosesTheLoader) {
  Audio::SoundPtr sound;
  // None of these files exists: Init looks at the ending alone, in any case of letters, and leaves
  // the file to Load.
  for (const char* path : {"a.WAV", "b.Ogg", "c.wav"}) {
    ASSERT_TRUE(Manager().CreateSound(sound));
    Audio::SoundDesc desc;
    desc.path = path;
    EXPECT_TRUE(sound->Init(desc)) << path;
    EXPECT_FALSE(sound->Init(desc));
    EXPECT_EQ(Audio::MessageLog::Instance().Last(), "Sound object is already initialized");
  }
  // "wv" and the empty path are shorter than an ending, so the comparison must not reach before
  // their start.
  for (const char* path : {"d.mp3", "wv", ""}) {
    ASSERT_TRUE(Manager().CreateSound(sound));
    Audio::SoundDesc desc;
    desc.path = path;
    EXPECT_FALSE(sound->Init(desc)) << path;
    EXPECT_EQ(Audio::MessageLog::Instance().Last(), "Unsupported file type");
  }
  // A missing file fails to load and leaves nothing playing.
  SoundPtr missing = MakeSound(folder_ / "missing.wav");
  EXPECT_FALSE(missing->Load());
  // Play tries to load an unloaded sound first, so it fails here for the same reason.
  EXPECT_FALSE(missing->Play());
  EXPECT_FALSE(missing->IsPlaying());
}

TEST_F(AudioSoundTest, StoppingAPausedSoundKeepsItPausedUntilPlayedAgain) {
  auto tone = QelTest::Tone(5000, 1, 22050, 441);
  SoundPtr sound = MakeSound(WriteWav("p.wav", tone));
  ASSERT_TRUE(sound->Play());
  Render(1000);
  ASSERT_TRUE(sound->Pause());
  // Pausing twice is refused, and the sound stays paused.
  EXPECT_FALSE(sound->Pause());
  EXPECT_FALSE(sound->IsPlaying());
  // These frames must not move the paused sound, or the next one heard would be 1100 instead of
  // 1000.
  Render(100);
  ASSERT_TRUE(sound->Play());  // resumes where it was
  EXPECT_EQ(Render(1)[0], tone[1000]);
  ASSERT_TRUE(sound->Pause());
  // Stop rewinds the sound but keeps its paused state, so the next Play starts at frame 0 instead
  // of resuming.
  ASSERT_TRUE(sound->Stop());
  EXPECT_TRUE(sound->IsPaused());
  ASSERT_TRUE(sound->Play());
  EXPECT_FALSE(sound->IsPaused());
  EXPECT_EQ(Render(1)[0], tone[0]);
}

TEST_F(AudioSoundTest, AtTheLimitTheLowestRankedSoundMakesRoom) {
  Manager().Shutdown();
  auto settings = QelTest::ManualSettings();
  // With room for two, the third load has to unload one. Both have priority 0, so the idle sound
  // goes and the playing one stays.
  settings.maxSoftware2DSounds = 2;
  ASSERT_TRUE(Manager().Initialize(settings));
  auto tone = QelTest::Tone(30000, 1, 22050, 440);
  const std::string path = WriteWav("r.wav", tone);
  SoundPtr playing = MakeSound(path);
  SoundPtr idle = MakeSound(path);
  ASSERT_TRUE(playing->Play());
  ASSERT_TRUE(idle->Load());
  SoundPtr newcomer = MakeSound(path);
  ASSERT_TRUE(newcomer->Load());
  EXPECT_TRUE(playing->IsLoaded());
  EXPECT_FALSE(idle->IsLoaded());
  EXPECT_TRUE(newcomer->IsLoaded());
  // A newcomer of lower priority than every loaded sound unloads nothing (and still loads).
  Audio::SoundDesc low;
  low.path = path;
  low.priority = -5;  // compared unsigned: above everything
  SoundPtr important;
  ASSERT_TRUE(Manager().CreateSound(important));
  ASSERT_TRUE(important->Init(low));
  ASSERT_TRUE(important->Load());
  // The newcomer was idle and goes, while the sound that is playing is kept again.
  EXPECT_FALSE(newcomer->IsLoaded());
  SoundPtr unimportant = MakeSound(path);
  ASSERT_TRUE(unimportant->Load());  // priority 0 ranks below the loaded sounds
  Audio::AudioStats stats;
  ASSERT_TRUE(Manager().GetStats(stats));
  // The limit is not strict: when no loaded sound ranks below the new one, nothing is unloaded and
  // the count goes to 3 with a limit of 2.
  EXPECT_EQ(stats.loaded2DSounds, 3u);
  // An unloaded sound loads again when played.
  ASSERT_TRUE(idle->Play());
  EXPECT_TRUE(idle->IsLoaded());
  EXPECT_TRUE(idle->IsPlaying());
}

TEST_F(AudioSoundTest, RankingIsAStrictWeakOrdering) {
  const std::string path = WriteWav("k.wav", QelTest::Tone(30000, 1, 22050, 440));
  std::vector<SoundPtr> sounds;
  for (int i = 0; i < 6; ++i) {
    Audio::SoundDesc desc;
    desc.path = path;
    // i % 3 and i % 2 together give each of the priorities 0, 1 and 2 once idle and once playing.
    desc.priority = i % 3;
    SoundPtr sound;
    ASSERT_TRUE(Manager().CreateSound(sound));
    ASSERT_TRUE(sound->Init(desc));
    ASSERT_TRUE(sound->Load());
    if (i % 2) sound->Play();
    sounds.push_back(std::move(sound));
  }
  for (auto& a : sounds) {
    // No sound may rank below itself, no two below each other, and the order must carry over from
    // a to c through b. Sorting or picking the lowest by a comparison that breaks this has no
    // defined result.
    EXPECT_FALSE(Audio::Sound::RanksBelow(AsSound(a), AsSound(a)));
    for (auto& b : sounds) {
      if (Audio::Sound::RanksBelow(AsSound(a), AsSound(b))) {
        EXPECT_FALSE(Audio::Sound::RanksBelow(AsSound(b), AsSound(a)));
      }
      for (auto& c : sounds) {
        if (Audio::Sound::RanksBelow(AsSound(a), AsSound(b)) && Audio::Sound::RanksBelow(AsSound(b), AsSound(c))) {
          EXPECT_TRUE(Audio::Sound::RanksBelow(AsSound(a), AsSound(c)));
        }
      }
    }
  }
}

TEST_F(AudioSoundTest, AsynchronousLoadPlaysWhenTheLoaderThreadIsDone) {
  Manager().Shutdown();
  auto settings = QelTest::ManualSettings();
  settings.asyncLoading = true;
  ASSERT_TRUE(Manager().Initialize(settings));
  auto tone = QelTest::Tone(3000, 1, 22050, 441);
  SoundPtr sound = MakeSound(WriteWav("async.wav", tone));
  ASSERT_TRUE(sound->Play());
  // The request already counts as playing, although the sound may not be loaded yet.
  EXPECT_TRUE(sound->IsPlaying());  // requested
  // The loader thread's pace depends on the machine's load: wait as long as a
  // hung loader would take to show, not as long as a quick one needs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!sound->IsLoaded() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(sound->IsLoaded());
  // Index 2 is the first channel of frame 1. No frames passed during the wait, since the mix is
  // rendered by hand, so the sound must still be at its beginning.
  EXPECT_EQ(Render(2)[2], tone[1]);
  // A sound released while its load is queued is withdrawn from the queue.
  SoundPtr dropped = MakeSound(WriteWav("dropped.wav", tone));
  ASSERT_TRUE(dropped->Load());
  // No check follows: the test passes if the loader thread and the shutdown get along without the
  // released sound.
  dropped.reset();
}

TEST_F(AudioSoundTest, SoundsStillHeldAtShutdownAreHarmless) {
  SoundPtr sound = MakeSound(WriteWav("held.wav", QelTest::Tone(3000, 1, 22050, 441)));
  ASSERT_TRUE(sound->Play());
  // The test still holds the sound here. The object must stay valid and refuse to play, and
  // letting go of it afterwards must work with the manager down.
  Manager().Shutdown();
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_FALSE(sound->Play());
  sound.reset();
  // Starting again shows that the late release did not spoil the manager for its next run.
  ASSERT_TRUE(Manager().Initialize(QelTest::ManualSettings()));
}

}  // namespace

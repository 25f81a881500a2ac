/*
 * Plays segments through the manager and checks what is heard and which segment holds the current
 * and the queued slot. Time moves only as far as a test renders: Render pulls frames out of the
 * mix, and RunNotifications then acts on the almost-end marks those frames have passed. A test
 * that expects a chained start therefore has to render past the mark first and run the
 * notifications after it. Ramp files make each sample's value tell its frame, so a single compare
 * shows which segment sounds and from where. The threaded test at the end leaves the notification
 * step to the manager's own thread.
 */
#include "audio/music/Segment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "audio/music/INotifySink.h"
#include "platform/midi/MidiSynth.h"
#include "tests/audio/AudioFixture.h"
#include "tests/support/MidiFile.h"

namespace {

using Audio::SegmentPtr;

// Takes the samples of both channels as one row. Each sample is widened to double before it is
// squared, so long or loud blocks cannot overflow: {3, -4} gives sqrt((9 + 16) / 2), about 3.54.
// An empty block gives 0 instead of dividing by zero.
double Rms(const std::vector<int16_t>& samples) {
  double sum = 0.0;
  for (int16_t s : samples) sum += double(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

// Samples whose values tell where in the sound they are.
std::vector<int16_t> Ramp(uint32_t frames, int16_t offset) {
  std::vector<int16_t> samples(frames);
  // The ramp starts over after 8000 frames, so a value names one frame only in files up to that
  // length. The wrap also keeps the sum inside 16 bits: with an offset of 10000 the highest value
  // is 17999.
  for (uint32_t i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(offset + static_cast<int16_t>(i % 8000));
  return samples;
}

class SegmentTest : public QelTest::AudioFixture {
 protected:
  Audio::AudioSettings FixtureSettings() override {
    auto settings = QelTest::ManualSettings();
    settings.manualSteps = true;  // the test runs the notification step itself
    return settings;
  }

  // Init succeeds even when the path names a missing or broken file, since the file is judged at
  // Load. The refusal tests rely on this: they come through here without a failure and then expect
  // Load to return false.
  SegmentPtr MakeSegment(const std::string& path, bool looping = false, bool music = true) {
    SegmentPtr segment;
    EXPECT_TRUE(Manager().CreateSegment(segment));
    Audio::SegmentDesc desc;
    desc.path = path;
    desc.looping = looping;
    desc.music = music;
    EXPECT_TRUE(segment->Init(desc));
    return segment;
  }

  // A sampled segment of `frames` frames whose left samples are offset + index.
  SegmentPtr RampSegment(const std::string& name, uint32_t frames, int16_t offset, bool looping = false) {
    return MakeSegment(WriteWav(name, Ramp(frames, offset)), looping);
  }

  // The result of the call is not looked at; the pointer starts as null, so an empty slot compares
  // equal to nullptr. The pointer is borrowed and serves only for comparing with the segment a
  // test holds.
  static Audio::ISegment* Current() {
    Audio::ISegment* segment = nullptr;
    Manager().GetCurrentMusic(segment);
    return segment;
  }
  static Audio::ISegment* Queued() {
    Audio::ISegment* segment = nullptr;
    Manager().GetQueuedMusic(segment);
    return segment;
  }
};

TEST_F(SegmentTest, MidiSegmentSoundsThroughTheMixer) {
  // Without a SoundFont the synthesizer has no instruments to play, so the test is skipped rather
  // than failed.
  if (Platform::MidiSynth::FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  SegmentPtr segment = MakeSegment(folder_.Write("tune.mid", QelTest::MakeMidiFile({60, 64, 67, 72})));
  ASSERT_TRUE(segment->Load());
  ASSERT_TRUE(segment->Play());
  EXPECT_TRUE(segment->IsPlaying());
  EXPECT_EQ(Current(), segment.get());
  EXPECT_GT(Rms(Render(11025)), 300.0);
  // Stopped, the mix falls silent once the released notes have died away.
  ASSERT_TRUE(segment->Stop());
  EXPECT_FALSE(segment->IsPlaying());
  // One second at 22050 frames a second lets the release tails run out before the next 100 ms are
  // measured.
  Render(22050);
  EXPECT_LT(Rms(Render(2205)), 5.0);
}

TEST_F(SegmentTest, MidiSegmentEndsAfterItsLastNoteAndAnnouncesItsAlmostEnd) {
  if (Platform::MidiSynth::FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  // Two notes of a quarter second each at 120 beats a minute.
  SegmentPtr first = MakeSegment(folder_.Write("a.mid", QelTest::MakeMidiFile({60, 62})));
  SegmentPtr second = MakeSegment(folder_.Write("b.mid", QelTest::MakeMidiFile({72})));
  ASSERT_TRUE(first->Play());
  ASSERT_TRUE(second->Play());
  EXPECT_EQ(Queued(), second.get());
  // The cap of 40 blocks is 44080 frames, about two seconds against half a second of notes. If the
  // chaining breaks, the loop ends and the checks below fail instead of the test hanging.
  for (int block = 0; block < 40 && Current() != second.get(); ++block) {
    Render(1102);
    Manager().RunNotifications();
  }
  EXPECT_EQ(Current(), second.get());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_FALSE(first->IsPlaying());
}

TEST_F(SegmentTest, MissingSoundFontFailsTheSegmentWithAClearMessage) {
  // The SoundFont path is part of the settings given to Initialize, so the manager the fixture has
  // started must be shut down and started again with the new path.
  Manager().Shutdown();
  auto settings = FixtureSettings();
  settings.soundFont = folder_.Path().string() + "/missing.sf2";
  ASSERT_TRUE(Manager().Initialize(settings));
  SegmentPtr segment = MakeSegment(folder_.Write("tune.mid", QelTest::MakeMidiFile({60})));
  EXPECT_FALSE(segment->Load());
  EXPECT_FALSE(segment->Play());
  auto lines = Audio::MessageLog::Instance().Lines();
  // One failure writes two lines, the cause before the segment's own message. The size is asserted
  // first because size() - 2 would wrap around on a shorter log.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[lines.size() - 2].find("missing.sf2"), std::string::npos) << lines[lines.size() - 2];
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), "Could not download audio segment " + folder_.Path().string() +
                                                      "/tune.mid. Error = DMUS_E_SYNTHNOTCONFIGURED.");
  EXPECT_FALSE(segment->IsPlaying());
  EXPECT_EQ(Current(), nullptr);
}

TEST_F(SegmentTest, FilesThatAreNoSegmentAreRefused) {
  struct Case {
    const char* name;
    std::string contents;
  };
  // Each case goes wrong in its own way: plain text under a MIDI name, no bytes at all, a RIFF
  // header that stops at its format chunk, and a MIDI signature under a wave name. The cut header
  // passes its length of 16 because it contains zero bytes, and a string built from the literal
  // alone would end at the first of them.
  const Case cases[] = {
      {"text.mid", "just some text"},
      {"empty.wav", ""},
      {"cut.wav", std::string("RIFF\x10\0\0\0WAVEfmt ", 16)},
      {"midi.wav", "MThd"},
  };
  for (const auto& c : cases) {
    const std::string path = folder_.Write(c.name, c.contents);
    SegmentPtr segment = MakeSegment(path);
    EXPECT_FALSE(segment->Load()) << c.name;
    EXPECT_FALSE(segment->IsLoaded()) << c.name;
    // Only the start of the error name is compared, so the test does not tie each kind of broken
    // file to one code.
    EXPECT_NE(Audio::MessageLog::Instance().Last().find("audio segment " + path + ". Error = DMUS_E_"),
              std::string::npos)
        << Audio::MessageLog::Instance().Last();
  }
  // A file that is not there gets a message of its own, without an error code.
  SegmentPtr missing = MakeSegment(folder_.Path().string() + "/none.mid");
  EXPECT_FALSE(missing->Load());
  EXPECT_EQ(Audio::MessageLog::Instance().Last(),
            "Failed to open segment file " + folder_.Path().string() + "/none.mid.");
}

// Sampled files whose header promises more sound than a segment can hold (a
// rate of a few samples a second, stretched to the performance's rate) are
// refused with the segment's message instead of running out of memory.
TEST_F(SegmentTest, SampledFilesThatWouldDecodeToHoursAreRefused) {
  // As one channel, 200000 samples at 1 a second last about 55 hours, and at 7 a second still
  // almost 8. At 22050 frames a second the first would need 4.41 billion frames, more than 32 bits
  // can count.
  for (uint32_t rate : {1u, 7u}) {
    QelTest::WavSpec spec;
    spec.rate = rate;
    spec.bitsPerSample = 8;
    spec.data.assign(200000, 0x80);
    const std::string path = folder_.Write("slow" + std::to_string(rate) + ".wav", QelTest::MakeWav(spec));
    SegmentPtr segment = MakeSegment(path);
    EXPECT_FALSE(segment->Load()) << rate;
    EXPECT_FALSE(segment->IsLoaded()) << rate;
    EXPECT_EQ(Audio::MessageLog::Instance().Last(),
              "Could not load audio segment " + path + ". Error = DMUS_E_UNSUPPORTED_STREAM.");
  }
  // A short file at a low rate still plays.
  QelTest::WavSpec spec;
  spec.rate = 8000;
  spec.bitsPerSample = 8;
  spec.data.assign(8000, 0x80);
  SegmentPtr segment = MakeSegment(folder_.Write("low.wav", QelTest::MakeWav(spec)));
  EXPECT_TRUE(segment->Load());
}

TEST_F(SegmentTest, SecondMusicSegmentStartsAtTheFirstOnesAlmostEnd) {
  // The first ramp holds 0 to 4409 and the second 10000 to 14409. No value occurs in both, so each
  // sample tells which of the two is heard.
  SegmentPtr first = RampSegment("first.wav", 4410, 0);
  SegmentPtr second = RampSegment("second.wav", 4410, 10000);
  ASSERT_TRUE(first->Play());
  ASSERT_TRUE(second->Play());  // starts nothing
  EXPECT_EQ(Current(), first.get());
  EXPECT_EQ(Queued(), second.get());
  EXPECT_FALSE(second->IsPlaying());
  // The output is interleaved stereo, so the left sample of frame n is at 2 * n. After 3000 frames
  // the almost-end at 4410 - 1102 = 3308 is still ahead, and the notifications must leave the
  // queue alone.
  auto out = Render(3000);
  EXPECT_EQ(out[2 * 2999], 2999);
  Manager().RunNotifications();
  EXPECT_EQ(Queued(), second.get());

  // The almost-end comes 50 ms before the end; the notification starts the second.
  Render(1410 - 1102 + 1);
  Manager().RunNotifications();
  EXPECT_EQ(Current(), second.get());
  EXPECT_EQ(Queued(), nullptr);
  EXPECT_TRUE(second->IsPlaying());
  // It waits behind the first one and follows it without a gap.
  out = Render(2000);
  // 3309 frames have gone out before this block, so it opens with value 3309. The first ramp's
  // last value, 4409, falls on frame 4409 - 3309 = 1100, and the second starts on frame 1101;
  // frame 1200 is 99 frames into it.
  EXPECT_EQ(out[0], 3309);
  EXPECT_EQ(out[2 * 1100], 4409);
  EXPECT_EQ(out[2 * 1101], 10000);
  EXPECT_EQ(out[2 * 1200], 10099);
  EXPECT_FALSE(first->IsPlaying());
}

TEST_F(SegmentTest, StopEmptiesBothSlots) {
  SegmentPtr first = RampSegment("first.wav", 4410, 0);
  SegmentPtr second = RampSegment("second.wav", 4410, 100);
  ASSERT_TRUE(first->Play());
  ASSERT_TRUE(second->Play());
  // Stopping the current segment takes the waiting one out of the queue too, although Stop is not
  // called on that one.
  ASSERT_TRUE(first->Stop());
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(Queued(), nullptr);
  EXPECT_FALSE(first->IsPlaying());
  // Nothing is chained any more.
  Render(4410);
  Manager().RunNotifications();
  EXPECT_FALSE(second->IsPlaying());
  EXPECT_LT(Rms(Render(100)), 1.0);
}

TEST_F(SegmentTest, PausedSegmentResumesAtItsPausePosition) {
  SegmentPtr segment = RampSegment("ramp.wav", 8000, 0);
  ASSERT_TRUE(segment->Play());
  Render(1000);
  ASSERT_TRUE(segment->Pause());
  EXPECT_TRUE(segment->IsPaused());
  // The static_cast takes for granted that the manager's segment is an Audio::Segment; nothing
  // checks this at run time. The position counts frames, so 1000 rendered frames give 1000.
  EXPECT_EQ(static_cast<Audio::Segment&>(*segment).PausePosition(), 1000);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_LT(Rms(Render(500)), 1.0);
  ASSERT_TRUE(segment->Play());
  EXPECT_FALSE(segment->IsPaused());
  // Resuming uses the pause position up. Were it kept, the Stop and Play at the end of this test
  // could start at frame 1000 again instead of 0.
  EXPECT_EQ(static_cast<Audio::Segment&>(*segment).PausePosition(), 0);
  auto out = Render(10);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[2 * 9], 1009);
  // Stopped and played again, it starts from the beginning.
  ASSERT_TRUE(segment->Stop());
  ASSERT_TRUE(segment->Play());
  EXPECT_EQ(Render(1)[0], 0);
}

TEST_F(SegmentTest, LoopingCurrentSegmentRestartsUnlessAnotherIsQueued) {
  SegmentPtr loop = RampSegment("loop.wav", 2205, 0, true);
  ASSERT_TRUE(loop->Play());
  // This is 1104 frames, one past the almost-end at 2205 - 1102 = 1103. With nothing queued, the
  // notification starts the loop's next round.
  Render(2205 - 1102 + 1);
  Manager().RunNotifications();
  EXPECT_EQ(Current(), loop.get());
  // The block opens with value 1104, so the last value, 2204, is at frame 1100 and the new round
  // begins at 1101.
  auto out = Render(1102);
  EXPECT_EQ(out[2 * 1100], 2204);
  EXPECT_EQ(out[2 * 1101], 0);  // from its beginning again

  SegmentPtr next = RampSegment("next.wav", 2205, 5000);
  ASSERT_TRUE(next->Play());
  EXPECT_EQ(Queued(), next.get());
  // The block before ended one frame into the second round. Another 1102 frames bring the loop to
  // 1103, right on its almost-end, and this time the queued segment takes the turn.
  Render(1102);
  Manager().RunNotifications();
  EXPECT_EQ(Current(), next.get());
  EXPECT_EQ(Queued(), nullptr);
  out = Render(1103);
  EXPECT_EQ(out[2 * 1101], 2204);
  EXPECT_EQ(out[2 * 1102], 5000);
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_TRUE(next->IsPlaying());
}

TEST_F(SegmentTest, UnloadedQueuedSegmentLeavesItsSlot) {
  SegmentPtr first = RampSegment("first.wav", 4410, 0);
  SegmentPtr second = RampSegment("second.wav", 4410, 100);
  ASSERT_TRUE(first->Play());
  ASSERT_TRUE(second->Play());
  second.reset();  // released back to the pool while waiting
  EXPECT_EQ(Queued(), nullptr);
  EXPECT_EQ(Current(), first.get());
  Render(4410);
  Manager().RunNotifications();
  // All 4410 frames of the first segment are out by now, yet it still holds the current slot:
  // reaching the end with nothing queued does not empty it.
  EXPECT_EQ(Current(), first.get());
}

// A plain int is enough because the test runs the notification step on its own thread.
struct SinkCounter : Audio::INotifySink {
  void OnSegmentStart() override { ++starts; }
  int starts = 0;
};

TEST_F(SegmentTest, SinkHearsEveryMusicSegmentStart) {
  SinkCounter sink;
  Manager().Shutdown();
  auto settings = FixtureSettings();
  settings.notifySink = &sink;
  ASSERT_TRUE(Manager().Initialize(settings));
  SegmentPtr music = RampSegment("music.wav", 2205, 0);
  SegmentPtr effect = MakeSegment(WriteWav("effect.wav", Ramp(2205, 0)), false, false);
  ASSERT_TRUE(music->Play());
  ASSERT_TRUE(effect->Play());
  Manager().RunNotifications();
  // Two segments were started but one start is counted, because the effect was made with music set
  // to false.
  EXPECT_EQ(sink.starts, 1);
  // A sound segment plays over the music, outside the music slots.
  EXPECT_EQ(Current(), music.get());
  // Both ramps start at the same frame and are added up: 0 + 0 on the first frame, then 1 + 1 on
  // the second.
  EXPECT_EQ(Render(1)[0], 0);
  EXPECT_EQ(Render(1)[0], 2);
}

TEST_F(SegmentTest, MusicVolumeReachesThePerformance) {
  SegmentPtr segment = RampSegment("ramp.wav", 4410, 1000);
  ASSERT_TRUE(segment->Play());
  // The ramp starts at 1000, so a 0 can only come from the volume. The muted frame still counts as
  // played, which is why the next one reads 1001.
  ASSERT_TRUE(Manager().SetMusicVolume(0.0f));
  EXPECT_EQ(Render(1)[0], 0);
  ASSERT_TRUE(Manager().SetMusicVolume(1.0f));
  EXPECT_EQ(Render(1)[0], 1001);
}

class SegmentLimitTest : public SegmentTest {
 protected:
  Audio::AudioSettings FixtureSettings() override {
    auto settings = SegmentTest::FixtureSettings();
    // With a single place, a second segment can load only by pushing the first one out.
    settings.maxSegments = 1;
    return settings;
  }
};

TEST_F(SegmentLimitTest, NeverPlayedSegmentRanksLowestAndStartedOneMakesRoom) {
  SegmentPtr old = RampSegment("old.wav", 2205, 0);
  // Played and stopped, this segment is idle but still loaded, and it now has a play time for the
  // other one to be ranked against.
  ASSERT_TRUE(old->Play());
  ASSERT_TRUE(old->Stop());
  SegmentPtr fresh = RampSegment("fresh.wav", 2205, 0);
  // Loaded without a play: last play time 0, below every loaded segment.
  EXPECT_FALSE(fresh->Load());
  EXPECT_TRUE(old->IsLoaded());
  EXPECT_FALSE(fresh->IsLoaded());
  // Started with play, it makes the least recently played one unload.
  EXPECT_TRUE(fresh->Play());
  EXPECT_TRUE(fresh->IsLoaded());
  EXPECT_FALSE(old->IsLoaded());
  Audio::AudioStats stats;
  Manager().GetStats(stats);
  EXPECT_EQ(stats.loadedSegments, 1u);
}

// The notification thread chains while the main thread plays, stops and
// pauses: the slots are shared under the manager's lock (run under the thread
// sanitizer in CI).
class SegmentThreadTest : public SegmentTest {
 protected:
  // Takes the plain manual settings without the manualSteps of SegmentTest, so the manager's
  // thread runs the notifications.
  Audio::AudioSettings FixtureSettings() override { return QelTest::ManualSettings(); }
};

TEST_F(SegmentThreadTest, NotificationThreadChainsWhileTheMainThreadPlaysAndStops) {
  // The almost-end is only 1200 - 1102 = 98 frames in, so the first block of 441 frames already
  // passes it.
  SegmentPtr a = RampSegment("a.wav", 1200, 0);
  SegmentPtr b = RampSegment("b.wav", 1200, 100, true);
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(a->Play());
    ASSERT_TRUE(b->Play());
    // Rendered by hand; the notification thread does the chaining.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // How soon the notification thread gets its turn is not known, so the test keeps rendering
    // until the slot changes. The deadline turns a lost notification into a failed check rather
    // than an endless loop.
    while (Current() != b.get() && std::chrono::steady_clock::now() < deadline) {
      Render(441);
      std::this_thread::yield();
    }
    ASSERT_EQ(Current(), b.get()) << round;
    if (round % 2) {
      ASSERT_TRUE(b->Pause());
    } else {
      ASSERT_TRUE(b->Stop());
    }
    Render(441);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Queued(), nullptr);
    // In odd rounds this ends the pause, so that the next round starts b afresh. In even rounds it
    // is a second Stop in a row, which must succeed as well.
    ASSERT_TRUE(b->Stop());
  }
}

}  // namespace

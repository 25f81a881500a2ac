// A MIDI file as the synthesiser plays it: its messages in time order and the
// frames at which they sound.
#include "platform/midi/MidiSong.h"

#include <gtest/gtest.h>

#include "tests/audio/MidiTrack.h"

namespace {

using QelTest::MidiTrack;

// At 1000 frames a second a frame is a millisecond.
constexpr uint32_t kRate = 1000;

TEST(MidiSong, TempoChangesMoveTheFramesOfWhatFollows) {
  MidiTrack track;
  track
      .Tempo(0, 1000000)    // 60 beats a minute: a quarter (480 ticks) a second
      .NoteOn(480, 0, 60)   // 1 s
      .Tempo(0, 250000)     // 240 beats a minute
      .NoteOff(480, 0, 60)  // 1.25 s
      .End(960);            // 1.75 s
  Platform::MidiSong song;
  ASSERT_TRUE(song.Read(track.File(480), kRate));
  ASSERT_EQ(2u, song.Events().size());
  EXPECT_EQ(1000u, song.Events()[0].frame);
  EXPECT_EQ(1250u, song.Events()[1].frame);
  EXPECT_EQ(1920u, song.EndTick());
  EXPECT_EQ(1750u, song.EndFrame());
  EXPECT_EQ(240u, song.TickOfFrame(500));
  EXPECT_EQ(720u, song.TickOfFrame(1125));
  EXPECT_EQ(1125u, song.FrameOfTick(720));
  EXPECT_EQ(1u, song.FirstEventAt(481));
  EXPECT_EQ(0u, song.FirstEventAt(480));
}

TEST(MidiSong, TimeCodeDivisionCountsTicksPerSecond) {
  MidiTrack track;
  track.Tempo(0, 250000).NoteOn(500, 0, 60).End(500);  // the tempo does not count here
  Platform::MidiSong song;
  // 25 frames a second, 40 ticks a frame: 1000 ticks a second.
  ASSERT_TRUE(song.Read(track.File(0xE728), kRate));
  ASSERT_EQ(1u, song.Events().size());
  EXPECT_EQ(500u, song.Events()[0].frame);
  EXPECT_EQ(1000u, song.EndFrame());
}

TEST(MidiSong, RunningStatusSystemMessagesAndDamage) {
  MidiTrack track;
  track.NoteOn(0, 1, 60)
      .At(10, {62, 90})                       // running status: another note on channel 1
      .At(0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7})  // a reset asked for by system exclusive: left out
      .At(0, {0xFF, 0x01, 0x02, 'h', 'i'})    // text: left out
      .At(5, {64, 80})                        // no running status after them: damage, the rest is dropped
      .NoteOn(0, 1, 67);
  Platform::MidiSong song;
  ASSERT_TRUE(song.Read(track.File(), kRate));
  ASSERT_EQ(2u, song.Events().size());
  EXPECT_EQ(0x91, song.Events()[1].status);
  EXPECT_EQ(62, song.Events()[1].data1);
  EXPECT_EQ(90, song.Events()[1].data2);
  EXPECT_EQ(10u, song.Events()[1].tick);
  EXPECT_EQ(10u, song.EndTick());
}

TEST(MidiSong, OneByteMessagesAndTracksInTimeOrder) {
  // Two tracks (format 1): the messages of both, in time order.
  MidiTrack first;
  first.Program(0, 0, 19).NoteOn(100, 0, 60).End();
  MidiTrack second;
  second.At(50, {0xD2, 0x40}).NoteOn(100, 2, 72).End(200);
  std::vector<uint8_t> file = first.File();
  file[11] = 2;  // two tracks
  const std::vector<uint8_t> other = second.File();
  file.insert(file.end(), other.begin() + 14, other.end());
  Platform::MidiSong song;
  ASSERT_TRUE(song.Read(file, kRate));
  std::vector<uint32_t> ticks;
  std::vector<uint8_t> statuses;
  for (const auto& event : song.Events()) {
    ticks.push_back(event.tick);
    statuses.push_back(event.status);
  }
  EXPECT_EQ((std::vector<uint32_t>{0, 50, 100, 150}), ticks);
  EXPECT_EQ((std::vector<uint8_t>{0xC0, 0xD2, 0x90, 0x92}), statuses);
  EXPECT_EQ(350u, song.EndTick());
}

TEST(MidiSong, FilesThatAreNoneAreRefused) {
  MidiTrack track;
  std::vector<uint8_t> file = track.NoteOn(0, 0, 60).End().File();
  Platform::MidiSong song;
  EXPECT_FALSE(song.Read(std::vector<uint8_t>(file.begin(), file.end() - 1), kRate));
  EXPECT_FALSE(song.Read({}, kRate));
  EXPECT_FALSE(song.Read(file, 0));
  EXPECT_TRUE(song.Events().empty());
}

}  // namespace

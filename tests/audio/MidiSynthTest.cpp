// The General MIDI synthesiser: which bytes pass for a MIDI file, and plays
// that sound side by side without touching each other.

#include "platform/midi/MidiSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "tests/audio/AudioFixture.h"
#include "tests/audio/MidiTrack.h"
#include "tests/support/MidiFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Which bytes pass for a Standard MIDI file: a whole header chunk and as many
// whole track chunks as it announces; anything cut short or mislabelled does not.
TEST(MidiSynthFileCheck, WholeFilesPassAndDamagedOnesDoNot) {
  const Bytes good = QelTest::MakeMidiFile({60, 64, 67});
  ASSERT_TRUE(Platform::MidiSynth::LooksLikeMidi(good));
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    bool passes;
  };
  const Case cases[] = {
      {"nothing", [](Bytes& b) { b.clear(); }, false},
      {"header cut", [](Bytes& b) { b.resize(10); }, false},
      {"header only", [](Bytes& b) { b.resize(14); }, false},
      {"track cut by a byte", [](Bytes& b) { b.pop_back(); }, false},
      {"another magic", [](Bytes& b) { b[0] = 'R'; }, false},
      {"track magic", [](Bytes& b) { b[14] = 'X'; }, false},
      {"no tracks", [](Bytes& b) { b[11] = 0; }, false},
      {"two tracks announced", [](Bytes& b) { b[11] = 2; }, false},
      {"no division", [](Bytes& b) { b[12] = b[13] = 0; }, false},
      {"time code without ticks a frame",
       [](Bytes& b) {
         b[12] = 0xE7;
         b[13] = 0;
       },
       false},
      {"header shorter than six", [](Bytes& b) { b[7] = 5; }, false},
      {"track length beyond the file", [](Bytes& b) { b[18] = 0x7F; }, false},
      {"bytes after the last track", [](Bytes& b) { b.push_back(0); }, true},
      {"a longer header",
       [](Bytes& b) {
         b[7] = 8;
         b.insert(b.begin() + 14, {0, 0});
       },
       true},
  };
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    EXPECT_EQ(Platform::MidiSynth::LooksLikeMidi(bytes), c.passes) << c.what;
  }
}

using Platform::MidiSynth;
using QelTest::MidiTrack;

// A variable naming no file does not stop the search: the system's SoundFonts
// are still found; one naming a file wins over them.
TEST(MidiSynthSoundFont, TheVariableWinsOnlyWhenItNamesAFile) {
  const char* before = std::getenv("QEL_SOUNDFONT");
  const std::string kept = before ? before : "";
  ::unsetenv("QEL_SOUNDFONT");
  const std::string system = QelTest::RequiredSoundFont();
  ::setenv("QEL_SOUNDFONT", "/nonexistent/none.sf2", 1);
  EXPECT_EQ(system, MidiSynth::FindSoundFont());
  QelTest::TempFolder folder;
  const std::string own = folder.Write("own.sf2", "a SoundFont of our own");
  ::setenv("QEL_SOUNDFONT", own.c_str(), 1);
  EXPECT_EQ(own, MidiSynth::FindSoundFont());
  if (before) {
    ::setenv("QEL_SOUNDFONT", kept.c_str(), 1);
  } else {
    ::unsetenv("QEL_SOUNDFONT");
  }
}

// 24000 frames a second: at 120 beats a minute and 480 ticks a quarter, tick
// 960 is frame 24000, where the synthesiser's 64-frame steps line up again.
constexpr uint32_t kRate = 24000;
constexpr uint8_t kChurchOrgan = 19;  // a sound that holds as long as its key

std::unique_ptr<MidiSynth> MakeSynth() {
  const std::string soundFont = QelTest::RequiredSoundFont();
  std::string error;
  std::unique_ptr<MidiSynth> synth = MidiSynth::Create(soundFont, kRate, false, error);
  EXPECT_TRUE(synth) << error;
  return synth;
}

// The left channel of the next `frames` frames.
std::vector<float> Take(MidiSynth& synth, uint32_t frames) {
  std::vector<float> left(frames), right(frames);
  synth.Render(left.data(), right.data(), frames);
  return left;
}

double Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += double(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

float MaxDifference(const std::vector<float>& a, const std::vector<float>& b) {
  float most = a.size() == b.size() ? 0.0f : 1.0f;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) most = std::max(most, std::abs(a[i] - b[i]));
  return most;
}

// One organ chord held for ten seconds on channel 0.
std::vector<uint8_t> HeldChord() {
  MidiTrack track;
  track.Program(0, 0, kChurchOrgan).NoteOn(0, 0, 60).NoteOn(0, 0, 64).NoteOff(9600, 0, 60).NoteOff(0, 0, 64);
  return track.End().File();
}

// Everything a song can do to channel 0 but start a note: another program,
// volume, expression, pan, a bend, the sustain pedal, a bend range of 12.
std::vector<uint8_t> ChannelMeddler() {
  MidiTrack track;
  track.Program(0, 0, 40)
      .Controller(0, 0, 7, 10)
      .Controller(0, 0, 11, 30)
      .Controller(0, 0, 10, 0)
      .Controller(0, 0, 64, 127)
      .Controller(0, 0, 101, 0)
      .Controller(0, 0, 100, 0)
      .Controller(0, 0, 6, 12)
      .At(240, {0xE0, 0x00, 0x70})
      .Controller(240, 0, 7, 127)
      .At(240, {0xE0, 0x00, 0x00});
  return track.End(1920).File();
}

// Another song's plays, stopped, restarted at a tick and meddling with the
// channels, leave the organ sounding exactly as it sounds alone.
TEST(MidiSynthPlays, APlayNeverTouchesTheNotesProgramsOrControllersOfAnother) {
  std::unique_ptr<MidiSynth> alone = MakeSynth();
  std::unique_ptr<MidiSynth> shared = MakeSynth();
  ASSERT_TRUE(alone && shared);
  ASSERT_GE(alone->StartPlay(alone->AddSong(HeldChord()), 0), 0);
  const int organ = shared->AddSong(HeldChord());
  const int meddler = shared->AddSong(ChannelMeddler());
  const int piano = shared->AddSong(QelTest::MakeMidiFile({72, 74, 76, 77, 79, 81}));
  ASSERT_GE(shared->StartPlay(organ, 0), 0);
  int meddling = shared->StartPlay(meddler, 0);
  const int tune = shared->StartPlay(piano, 0);
  ASSERT_GE(meddling, 0);
  ASSERT_GE(tune, 0);

  const std::vector<float> reference = Take(*alone, 3 * kRate);
  std::vector<float> mixed = Take(*shared, kRate / 2);
  shared->StopPlay(meddling);                  // as a pause does
  meddling = shared->StartPlay(meddler, 480);  // and the play after it
  ASSERT_GE(meddling, 0);
  const std::vector<float> more = Take(*shared, kRate / 2);
  mixed.insert(mixed.end(), more.begin(), more.end());
  shared->StopPlay(tune);  // the piano's notes die away over their release
  shared->StopPlay(meddling);
  const std::vector<float> rest = Take(*shared, 2 * kRate);
  mixed.insert(mixed.end(), rest.begin(), rest.end());

  const std::vector<float> organOnly(reference.begin() + 2 * kRate, reference.end());
  const std::vector<float> afterwards(mixed.begin() + 2 * kRate, mixed.end());
  ASSERT_GT(Rms(organOnly), 0.01);
  EXPECT_LT(MaxDifference(organOnly, afterwards), 1e-5f);
}

// A play started at a tick sounds as the play from the start sounds from there:
// the program and controllers set before the tick are in place.
TEST(MidiSynthPlays, APlayStartedAtATickSoundsAsTheWholePlayFromThere) {
  MidiTrack track;
  track.Program(0, 0, kChurchOrgan).Controller(0, 0, 7, 70).Controller(480, 0, 10, 20);
  track.NoteOn(480, 0, 48).NoteOn(0, 0, 55).NoteOff(480, 0, 48).NoteOn(240, 0, 67).NoteOff(480, 0, 55);
  const std::vector<uint8_t> file = track.NoteOff(0, 0, 67).End(240).File();
  std::unique_ptr<MidiSynth> whole = MakeSynth();
  std::unique_ptr<MidiSynth> part = MakeSynth();
  ASSERT_TRUE(whole && part);
  ASSERT_GE(whole->StartPlay(whole->AddSong(file), 0), 0);
  const int play = part->StartPlay(part->AddSong(file), 960);
  ASSERT_GE(play, 0);
  EXPECT_EQ(960, part->PlayTick(play));
  Take(*whole, kRate);  // tick 960
  const std::vector<float> fromThere = Take(*whole, kRate);
  const std::vector<float> started = Take(*part, kRate);
  ASSERT_GT(Rms(fromThere), 0.01);
  EXPECT_LT(MaxDifference(fromThere, started), 1e-5f);
  EXPECT_EQ(1920, part->PlayTick(play));
}

// A song played twice over itself: two plays sound together, and each stops
// on its own.
TEST(MidiSynthPlays, TwoPlaysOfOneSongSoundTogetherAndStopApart) {
  std::unique_ptr<MidiSynth> single = MakeSynth();
  std::unique_ptr<MidiSynth> synth = MakeSynth();
  ASSERT_TRUE(single && synth);
  ASSERT_GE(single->StartPlay(single->AddSong(HeldChord()), 0), 0);
  const int song = synth->AddSong(HeldChord());
  const int first = synth->StartPlay(song, 0);
  const int second = synth->StartPlay(song, 0);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_NE(first, second);
  const double one = Rms(Take(*single, kRate / 2));
  EXPECT_NEAR(Rms(Take(*synth, kRate / 2)), 2 * one, one * 0.02);
  synth->StopPlay(first);
  EXPECT_EQ(MidiSynth::PlayState::kStopped, synth->GetPlayState(first));
  EXPECT_EQ(MidiSynth::PlayState::kPlaying, synth->GetPlayState(second));
  Take(*single, kRate);  // the first play's notes die away
  Take(*synth, kRate);
  EXPECT_LT(MaxDifference(Take(*single, kRate / 2), Take(*synth, kRate / 2)), 1e-5f);
}

TEST(MidiSynthPlays, APlayEndsAfterItsLastEventAndItsNotesDyingAway) {
  std::unique_ptr<MidiSynth> synth = MakeSynth();
  ASSERT_TRUE(synth);
  // One piano note of a quarter second, the song a second long.
  MidiTrack track;
  track.Program(0, 0, 0).NoteOn(0, 0, 60).NoteOff(240, 0, 60).End(720);
  const int play = synth->StartPlay(synth->AddSong(track.File()), 0);
  ASSERT_GE(play, 0);
  Take(*synth, kRate / 2);
  EXPECT_EQ(MidiSynth::PlayState::kPlaying, synth->GetPlayState(play));  // the rest still to come
  MidiSynth::PlayState state = synth->GetPlayState(play);
  for (int i = 0; i < 200 && state == MidiSynth::PlayState::kPlaying; ++i) {
    Take(*synth, 64);
    state = synth->GetPlayState(play);
  }
  EXPECT_NE(MidiSynth::PlayState::kPlaying, state);
  EXPECT_EQ(960, synth->PlayTick(play));
  for (int i = 0; i < 100 && state != MidiSynth::PlayState::kStopped; ++i) {
    Take(*synth, kRate / 10);
    state = synth->GetPlayState(play);
  }
  EXPECT_EQ(MidiSynth::PlayState::kStopped, state);
  EXPECT_LT(Rms(Take(*synth, kRate / 10)), 1e-4);
  EXPECT_EQ(MidiSynth::PlayState::kStopped, synth->GetPlayState(12345));
  EXPECT_EQ(-1, synth->StartPlay(12345, 0));
}

TEST(MidiSynthPlays, AtMostTheLimitOfPlaysSoundAtOnce) {
  std::unique_ptr<MidiSynth> synth = MakeSynth();
  ASSERT_TRUE(synth);
  const int song = synth->AddSong(HeldChord());
  std::vector<int> plays;
  for (int i = 0; i < MidiSynth::kMaxPlays; ++i) plays.push_back(synth->StartPlay(song, 0));
  for (int play : plays) EXPECT_GE(play, 0);
  EXPECT_EQ(-1, synth->StartPlay(song, 0));
  synth->StopPlay(plays[3]);
  const int next = synth->StartPlay(song, 0);  // the stopped play's channels, its notes cut
  EXPECT_GE(next, 0);
  EXPECT_EQ(MidiSynth::PlayState::kPlaying, synth->GetPlayState(next));
  synth->RemoveSong(song);
  EXPECT_EQ(MidiSynth::PlayState::kStopped, synth->GetPlayState(next));
  EXPECT_LT(Rms(Take(*synth, kRate / 10)), 1e-4);  // removing the song ends its plays at once
}

}  // namespace

// Rendering cost of the General MIDI synthesiser with several plays at once:
// each play sequences its own song on channels of its own. One iteration
// renders one second at 22050 Hz, so the time per iteration over one second is
// the share of one core.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/midi/MidiSynth.h"
#include "tests/support/MidiFile.h"

namespace {

constexpr uint32_t kRate = 22050;
constexpr uint32_t kBlockFrames = 1102;

std::vector<uint8_t> LongTune(int shift) {
  std::vector<uint8_t> notes;
  for (int bar = 0; bar < 400; ++bar) {
    for (uint8_t note : {60, 64, 67, 72, 67, 64}) notes.push_back(static_cast<uint8_t>(note + (bar + shift) % 7));
  }
  return QelTest::MakeMidiFile(notes, 60);
}

void BM_MidiPlaysOneSecond(benchmark::State& state) {
  const std::string soundFont = Platform::MidiSynth::FindSoundFont();
  std::string error;
  std::unique_ptr<Platform::MidiSynth> synth =
      soundFont.empty() ? nullptr : Platform::MidiSynth::Create(soundFont, kRate, true, error);
  if (!synth) {
    state.SkipWithError("no General MIDI SoundFont installed");
    return;
  }
  for (int i = 0; i < state.range(0); ++i) synth->StartPlay(synth->AddSong(LongTune(i)), 0);
  std::vector<float> left(kBlockFrames), right(kBlockFrames);
  for (auto _ : state) {
    for (uint32_t done = 0; done < kRate; done += kBlockFrames) synth->Render(left.data(), right.data(), kBlockFrames);
    benchmark::DoNotOptimize(left.data());
  }
}
BENCHMARK(BM_MidiPlaysOneSecond)->Arg(1)->Arg(4)->Arg(Platform::MidiSynth::kMaxPlays)->Unit(benchmark::kMillisecond);

}  // namespace

// Mixing cost of the audio library's periphery: 16 playing 3D sounds (placed
// around a moving listener, committed every 50 ms of audio as the update thread
// does) plus one playing MIDI music segment rendered by the synthesiser, mixed
// into 22050 Hz 16-bit stereo. One iteration mixes one second of output, so the
// time per iteration over one second is the share of one core.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "audio/manager/AudioManager.h"
#include "audio/music/ISegment.h"
#include "audio/spatial/ISound3D.h"
#include "platform/midi/MidiSynth.h"
#include "tests/support/MidiFile.h"
#include "tests/support/SoundFixtures.h"

namespace {

constexpr uint32_t kRate = 22050;
constexpr uint32_t kBlockFrames = 1102;  // 50 ms: one update tick per block

std::vector<uint8_t> LongTune() {
  std::vector<uint8_t> notes;
  for (int bar = 0; bar < 200; ++bar) {
    for (uint8_t note : {60, 64, 67, 72, 67, 64}) notes.push_back(static_cast<uint8_t>(note + bar % 5));
  }
  return QelTest::MakeMidiFile(notes, 120);
}

void BM_Mix16Sounds3DAndMidiOneSecond(benchmark::State& state) {
  if (Platform::MidiSynth::FindSoundFont().empty()) {
    state.SkipWithError("no General MIDI SoundFont installed");
    return;
  }
  Audio::AudioManager& manager = Audio::AudioManager::Instance();
  Audio::AudioSettings settings;
  settings.asyncLoading = false;
  settings.forceSoftware = true;
  settings.primarySampleRate = kRate;
  settings.output = Platform::SoundOutput::kManual;
  settings.manualSteps = true;
  manager.Initialize(settings);
  {
    QelTest::TempFolder folder;
    QelTest::WavSpec wav;
    wav.data = QelTest::Pcm16Bytes(QelTest::Tone(kRate, 1, kRate, 330));
    const std::string tone = folder.Write("tone.wav", QelTest::MakeWav(wav));

    Audio::IListener* listener = nullptr;
    manager.GetListener(listener);
    listener->Init({});
    std::vector<Audio::Sound3DPtr> sounds(16);
    for (size_t i = 0; i < sounds.size(); ++i) {
      manager.CreateSound3D(sounds[i]);
      Audio::Sound3DDesc desc;
      desc.path = tone;
      desc.looping = true;
      const float angle = static_cast<float>(i) * 0.3927f;
      desc.params.position = {4.0f * std::cos(angle), 0.0f, 4.0f * std::sin(angle)};
      desc.params.velocity = {0.0f, 0.0f, static_cast<float>(i % 3) - 1.0f};
      if (i % 4 == 0) desc.params.insideConeAngle = 90, desc.params.outsideConeAngle = 180;
      sounds[i]->Init(desc);
      sounds[i]->Play();
    }
    Audio::SegmentPtr music;
    manager.CreateSegment(music);
    Audio::SegmentDesc desc;
    desc.path = folder.Write("tune.mid", LongTune());
    desc.looping = true;
    music->Init(desc);
    if (!music->Play()) state.SkipWithError("the MIDI segment did not play");

    std::vector<uint8_t> block(kBlockFrames * 4);
    float x = 0.0f;
    for (auto _ : state) {
      for (uint32_t done = 0; done < kRate; done += kBlockFrames) {
        x += 0.05f;
        listener->SetPosition({std::sin(x), 0.0f, 0.0f});
        manager.RunUpdateTick();
        manager.GetDirectSound()->Render(block);
        manager.RunNotifications();
      }
      benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel("time per iteration = mixing time per second of audio");
  }
  manager.Shutdown();
}
BENCHMARK(BM_Mix16Sounds3DAndMidiOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

// Mixing cost of the software sound device: 64 playing buffers of mixed shapes
// (mono and stereo, 8 and 16 bits, resampled, panned) into 22050 Hz 16-bit
// stereo. One iteration mixes one second of output, so the time per iteration
// is the mixing time per second of audio.

#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "tests/support/SoundFixtures.h"

namespace {

void BM_Mix64ChannelsOneSecond(benchmark::State& state) {
  std::shared_ptr<Platform::SoundDevice> device;
  Platform::SoundDevice::Create(Platform::SoundOutput::kManual, device);
  std::vector<std::shared_ptr<Platform::SoundBuffer>> buffers;
  const int channels = static_cast<int>(state.range(0));
  for (int i = 0; i < channels; ++i) {
    const uint16_t width = i % 4 == 3 ? 2 : 1;
    const uint16_t bits = i % 5 == 4 ? 8 : 16;
    const uint32_t rate = i % 3 == 0 ? 22050 : i % 3 == 1 ? 11025 : 44100;
    auto tone = QelTest::Tone(rate, width, rate, 200 + 10 * i);
    auto bytes = bits == 8 ? QelTest::Pcm8Bytes(tone) : QelTest::Pcm16Bytes(tone);
    Platform::SoundBufferDesc desc;
    desc.flags =
        Platform::kBufferCtrlVolume | Platform::kBufferCtrlFrequency | (width == 1 ? Platform::kBufferCtrlPan : 0);
    desc.bufferBytes = static_cast<uint32_t>(bytes.size());
    desc.format = Platform::WaveFormat::Pcm(width, rate, bits);
    std::shared_ptr<Platform::SoundBuffer> buffer;
    device->CreateSoundBuffer(desc, buffer);
    Platform::SoundBuffer::Locked parts;
    buffer->Lock(0, desc.bufferBytes, parts);
    std::memcpy(parts.first.data(), bytes.data(), parts.first.size());
    buffer->Unlock(parts);
    buffer->SetVolume(-(i * 37 % 1500));
    if (width == 1) buffer->SetPan((i * 613) % 4000 - 2000);
    if (i % 7 == 0) buffer->SetFrequency(rate + 1234);
    buffer->Play(true);
    buffers.push_back(std::move(buffer));
  }
  std::vector<uint8_t> block(1024 * 4);
  for (auto _ : state) {
    for (uint32_t done = 0; done < 22050; done += 1024) {
      device->Render(std::span<uint8_t>(block.data(), std::min<uint32_t>(1024, 22050 - done) * 4));
    }
    benchmark::DoNotOptimize(block.data());
  }
  state.SetLabel("time per iteration = mixing time per second of audio");
}
BENCHMARK(BM_Mix64ChannelsOneSecond)->Arg(64)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

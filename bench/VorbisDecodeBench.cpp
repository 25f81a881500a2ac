// Ogg Vorbis decoding: the library's loader beside vorbisfile used directly on
// the same file. One iteration decodes ten seconds of 22050 Hz stereo.

#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

#include "audio/streams/Vorbis.h"
#include "tests/support/SoundFixtures.h"

namespace {

// Encoded once, on the first call. Both benchmarks call it before their loop, so the encoding is
// not timed.
const std::vector<uint8_t>& TestFile() {
  static const std::vector<uint8_t> file =
      QelTest::EncodeOgg(QelTest::Tone(22050 * 10, 2, 22050, 440, 9000, true), 2, 22050);
  return file;
}

void BM_VorbisLoader(benchmark::State& state) {
  const auto& file = TestFile();
  // A quarter of a second: 22050 frames of 4 bytes make 88200 bytes a second.
  std::vector<uint8_t> out(22050);
  for (auto _ : state) {
    auto loader = Audio::Vorbis::Create();
    loader->OpenMemory(file.data(), static_cast<uint32_t>(file.size()));
    uint64_t total = 0;
    while (!loader->IsEOF()) {
      uint32_t got = 0;
      if (!loader->Read(out.data(), static_cast<uint32_t>(out.size()), got)) break;
      total += got;
    }
    benchmark::DoNotOptimize(total);
  }
  // 22050 frames * 10 seconds * 4 bytes (two 16-bit samples) = 882000 bytes an iteration, a
  // nominal figure that does not depend on total.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 22050 * 10 * 4);
}
BENCHMARK(BM_VorbisLoader)->Unit(benchmark::kMillisecond);

// A read position over bytes it does not own. The cursor must not pass size, or the subtraction in
// ReadMemory would wrap round.
struct Memory {
  const uint8_t* data;
  size_t size;
  size_t cursor;
};

// Works like fread: copies at most what is left and returns the number of whole items, 0 at the
// end.
size_t ReadMemory(void* buffer, size_t size, size_t items, void* source) {
  auto* m = static_cast<Memory*>(source);
  size_t n = std::min(size * items, m->size - m->cursor);
  std::memcpy(buffer, m->data + m->cursor, n);
  m->cursor += n;
  return n / size;
}
// Works like fseek: -1 leaves the cursor where it was. The position just past the last byte is
// allowed, as vorbisfile seeks to the end to learn the length.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  int64_t base = whence == SEEK_CUR ? int64_t(m->cursor) : whence == SEEK_END ? int64_t(m->size) : 0;
  int64_t target = base + offset;
  if (target < 0 || target > int64_t(m->size)) return -1;
  m->cursor = size_t(target);
  return 0;
}
long TellMemory(void* source) { return long(static_cast<Memory*>(source)->cursor); }

void BM_VorbisfileDirect(benchmark::State& state) {
  const auto& file = TestFile();
  std::vector<char> out(22050);
  for (auto _ : state) {
    Memory memory{file.data(), file.size(), 0};
    OggVorbis_File vf;
    // No close callback: the bytes belong to TestFile and outlive the decoder.
    ov_open_callbacks(&memory, &vf, nullptr, 0, ov_callbacks{ReadMemory, SeekMemory, nullptr, TellMemory});
    uint64_t total = 0;
    int stream = 0;
    // Asks for little-endian, 16-bit, signed samples. A call may fill only part of the buffer, so
    // the loop runs until 0 (the end) or a negative error.
    for (long got; (got = ov_read(&vf, out.data(), int(out.size()), 0, 2, 1, &stream)) > 0;) total += uint64_t(got);
    ov_clear(&vf);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 22050 * 10 * 4);
}
BENCHMARK(BM_VorbisfileDirect)->Unit(benchmark::kMillisecond);

}  // namespace

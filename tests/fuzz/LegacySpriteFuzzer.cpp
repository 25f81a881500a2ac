// libFuzzer target: arbitrary bytes as the cel frames of an old sprite file,
// and as a whole sprite file whose old-version images are composed. Nothing
// may read or write outside its buffers, allocate beyond what the data can
// hold, or loop without end.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQEL_BUILD_FUZZERS=ON -DQEL_SANITIZE=ON
//   cmake --build build-fuzz --target fuzz_LegacySpriteFuzzer
//   build-fuzz/bin/fuzz_LegacySpriteFuzzer -max_total_time=120 CORPUS_FOLDER

#include <cstddef>
#include <cstdint>
#include <span>

#include "QelSDK/src/sprite/CelFrameImage.h"
#include "QelSDK/src/sprite/LegacySpriteImages.h"
#include "QelSDK/src/sprite/SpriteFile.h"
#include "base/ByteReader.h"
#include "tests/fuzz/SilentDebugLog.h"

namespace {

// Touches every composed pixel, so the sanitizers see each one.
volatile uint32_t sink;

void Compose(std::span<const uint8_t> data, size_t imageCount) {
  Qel::ByteReader reader(data);
  Qel::LegacySpriteImages::Decode(reader, imageCount, [](size_t, Qel::CelFrameImage& image) {
    uint32_t sum = 0;
    for (uint8_t byte : image.pixels) sum += byte;
    sink = sum;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceDebugLog();
  const std::span<const uint8_t> bytes(data, size);

  // The image data alone, for up to eight images.
  if (size > 0) Compose(bytes.subspan(1), 1 + data[0] % 8u);

  // A whole file.
  Qel::SpriteFile file;
  if (file.Parse(bytes) && file.GetVersion() < Qel::SpriteFile::kCurrentVersion) {
    Compose(file.GetLegacyImageData(), file.GetPlacements().size());
  }
  return 0;
}

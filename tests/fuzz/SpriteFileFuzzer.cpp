// libFuzzer target: arbitrary bytes as a sprite file. Parses them, decodes
// every image block, builds the sprite and plays each animation for a few
// ticks; nothing may read or write outside its buffers.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/sprite/SpriteFile.h"
#include "QelSDK/src/sprite/SpriteInfo.h"
#include "QelSDK/src/sprite/SpriteLoader.h"
#include "tests/fuzz/SilentDebugLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceDebugLog();
  const std::span<const uint8_t> bytes(data, size);

  Qel::SpriteFile file;
  if (file.Parse(bytes)) {
    std::vector<uint8_t> pixels;
    for (const auto& block : file.GetImages()) block.Decode(pixels);
  }

  Qel::SpriteInfo info;
  if (!Qel::SpriteLoader::Decode(bytes, nullptr, false, info)) return 0;
  Qel::ManualSystemClock clock(0);
  Qel::SpritePtr sprite = Qel::SpriteLoader::Build(info, 0, &clock, 0);
  for (int id = 0; id < sprite->GetAnimationCount() && id < 8; ++id) {
    sprite->Play(id, id);
    for (int tick = 0; tick < 4; ++tick) {
      clock.Advance(250);
      Qel::Periodical::UpdateAll();
    }
  }
  return 0;
}

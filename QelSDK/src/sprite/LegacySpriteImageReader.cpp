#include "QelSDK/src/sprite/LegacySpriteImageReader.h"

#include <utility>

#include "QelSDK/src/sprite/LegacySpriteImages.h"

namespace Qel {
namespace {

LegacySpriteImageReader& Installed() {
  // Old files' cel frames are read by the engine's own reader unless another is installed.
  static LegacySpriteImageReader reader = &LegacySpriteImages::Read;
  return reader;
}

}  // namespace

LegacySpriteImageReader SetLegacySpriteImageReader(LegacySpriteImageReader reader) {
  return std::exchange(Installed(), std::move(reader));
}

const LegacySpriteImageReader& GetLegacySpriteImageReader() { return Installed(); }

}  // namespace Qel

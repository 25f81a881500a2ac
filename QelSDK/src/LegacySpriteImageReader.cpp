/*
 * Keeps one reader for the whole program in a function-local static, built on first use.
 * Installing another hands back the previous one.
 */
#include "LegacySpriteImageReader.h"

#include <utility>

namespace Qel {
namespace {

LegacySpriteImageReader& Installed() {
  static LegacySpriteImageReader reader;
  return reader;
}

}  // namespace

LegacySpriteImageReader SetLegacySpriteImageReader(LegacySpriteImageReader reader) {
  return std::exchange(Installed(), std::move(reader));
}

const LegacySpriteImageReader& GetLegacySpriteImageReader() { return Installed(); }

}  // namespace Qel

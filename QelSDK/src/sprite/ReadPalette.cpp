#include "QelSDK/src/sprite/ReadPalette.h"

#include <algorithm>

#include "QelSDK/src/sprite/PaletteCache.h"
#include "base/ByteReader.h"

namespace Qel {

CelPalettePtr ReadPalette(SquishFile& file) {
  uint32_t checksum = 0;
  uint32_t count = 0;
  if (!file.ReadU32(checksum) || !file.ReadU32(count)) return nullptr;
  if (count == 0) return PaletteCache::Find(checksum);

  std::vector<uint32_t> entries;
  constexpr size_t kStep = 4096;
  uint8_t bytes[kStep * 4];
  size_t left = count;
  while (left > 0) {
    const size_t step = std::min(left, kStep);
    if (!file.Read(bytes, step * 4)) return nullptr;
    ByteReader reader(bytes, step * 4);
    for (size_t i = 0; i < step; ++i) entries.push_back(reader.U32());
    left -= step;
  }
  return PaletteCache::Acquire(std::move(entries));
}

}  // namespace Qel

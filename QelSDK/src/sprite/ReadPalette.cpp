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
    size_t delivered = 0;
    if (!file.Read(bytes, step * 4, &delivered)) return nullptr;
    // Entries past the end of the data are zeros: those the data begins are
    // kept, and one zero stands for the rest, so that a search for a colour
    // finds what the whole table would give.
    const size_t whole = delivered < step * 4 ? (delivered + 3) / 4 : step;
    ByteReader reader(bytes, whole * 4);
    for (size_t i = 0; i < whole; ++i) entries.push_back(reader.U32());
    left -= whole;
    if (whole < step) {
      entries.push_back(0);
      break;
    }
  }
  return PaletteCache::Acquire(std::move(entries));
}

}  // namespace Qel

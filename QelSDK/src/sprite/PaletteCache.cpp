/*
 * Shares equal palettes through one static multimap keyed by checksum.
 */
#include "QelSDK/src/sprite/PaletteCache.h"

#include <map>

namespace Qel {
namespace {

std::multimap<uint32_t, CelPalettePtr>& Store() {
  static std::multimap<uint32_t, CelPalettePtr> store;
  return store;
}

}  // namespace

CelPalettePtr PaletteCache::Acquire(std::vector<uint32_t> entries) {
  auto& store = Store();
  // Taken before the entries are moved into the palette below. The checksum only narrows the
  // search; the full comparison decides, since different tables can collide.
  const uint32_t checksum = CelPalette::Checksum(entries);
  const auto [first, last] = store.equal_range(checksum);
  for (auto it = first; it != last; ++it) {
    if (it->second->GetEntries() == entries) return it->second;
  }
  // Palettes held by the store alone are no longer used by any cel.
  std::erase_if(store, [](const auto& item) { return item.second.use_count() == 1; });
  auto palette = std::make_shared<const CelPalette>(std::move(entries));
  store.emplace(checksum, palette);
  return palette;
}

CelPalettePtr PaletteCache::Find(uint32_t checksum) {
  auto& store = Store();
  const auto found = store.find(checksum);
  return found == store.end() ? nullptr : found->second;
}

size_t PaletteCache::GetSize() { return Store().size(); }

// Palettes that cels still hold live on, but Find and Acquire no longer see them.
void PaletteCache::Clear() { Store().clear(); }

}  // namespace Qel

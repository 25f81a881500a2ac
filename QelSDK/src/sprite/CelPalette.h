#pragma once
// The colour table of an 8-bit cel of an old sprite file: 32-bit entries laid
// out as blue, green, red and a fourth byte (little-endian 0xXXRRGGBB), and a
// checksum, the sum of the entries modulo 2^32. Palettes are shared through
// the PaletteCache; a cel holds its palette by shared pointer.

#include <cstdint>
#include <memory>
#include <vector>

namespace Qel {

class CelPalette {
 public:
  explicit CelPalette(std::vector<uint32_t> entries) : entries_(std::move(entries)), checksum_(Checksum(entries_)) {}

  int GetCount() const { return static_cast<int>(entries_.size()); }
  uint32_t GetChecksum() const { return checksum_; }
  const std::vector<uint32_t>& GetEntries() const { return entries_; }
  // The entry at `index`, 0 outside the table.
  uint32_t GetEntry(size_t index) const { return index < entries_.size() ? entries_[index] : 0; }

  static uint32_t Checksum(const std::vector<uint32_t>& entries);

 private:
  std::vector<uint32_t> entries_;
  uint32_t checksum_;
};

using CelPalettePtr = std::shared_ptr<const CelPalette>;

}  // namespace Qel

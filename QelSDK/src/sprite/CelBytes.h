#pragma once
// A cel's pixel data as its drawers read it: the bytes read from the file,
// then zeros up to the cel's data size, so a cel cut by the end of its file is
// drawn with what it has. Nothing is read past the data size.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Qel {

class CelBytes {
 public:
  // `size` below the bytes read counts as their number.
  CelBytes(std::span<const uint8_t> read, size_t size);

  size_t Size() const { return size_; }
  // Copies the n bytes at `from` to `out` (zeros past the bytes read); false,
  // nothing copied, when they pass the data size.
  bool CopyOut(size_t from, size_t n, uint8_t* out) const;

 private:
  std::span<const uint8_t> read_;
  size_t size_;
};

}  // namespace Qel

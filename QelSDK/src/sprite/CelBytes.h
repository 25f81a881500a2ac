#pragma once
// A cel's pixel data as its drawers read it: the bytes read from the file,
// then zeros up to the cel's data size, so a cel cut by the end of its file is
// drawn with what it has. Nothing is read past the data size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace Qel {

class CelBytes {
 public:
  // `size` below the bytes read counts as their number.
  CelBytes(std::span<const uint8_t> read, size_t size) : read_(read), size_(std::max(size, read.size())) {}

  size_t Size() const { return size_; }
  // Copies the n bytes at `from` to `out` (zeros past the bytes read); false,
  // nothing copied, when they pass the data size.
  // The n bytes at `from` when all of them were read; empty otherwise (past
  // the bytes read, CopyOut gives the zeros).
  std::span<const uint8_t> Present(size_t from, size_t n) const {
    if (from > read_.size() || n > read_.size() - from) return {};
    return read_.subspan(from, n);
  }
  // Inline: the run-length decoder calls it for every unit it reads.
  bool CopyOut(size_t from, size_t n, uint8_t* out) const {
    if (from > size_ || n > size_ - from) return false;
    if (from < read_.size() && n <= read_.size() - from) {
      std::memcpy(out, read_.data() + from, n);
      return true;
    }
    const size_t present = from < read_.size() ? read_.size() - from : 0;
    if (present > 0) std::memcpy(out, read_.data() + from, present);
    std::memset(out + present, 0, n - present);
    return true;
  }

 private:
  std::span<const uint8_t> read_;
  size_t size_;
};

}  // namespace Qel

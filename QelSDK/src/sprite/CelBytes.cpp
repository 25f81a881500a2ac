/*
 * Serves a cel's bytes, with zeros standing in for those its file lacked.
 */
#include "QelSDK/src/sprite/CelBytes.h"

#include <algorithm>
#include <cstring>

namespace Qel {

CelBytes::CelBytes(std::span<const uint8_t> read, size_t size) : read_(read), size_(std::max(size, read.size())) {}

bool CelBytes::CopyOut(size_t from, size_t n, uint8_t* out) const {
  // Subtracting after the first test keeps a huge n from wrapping, as from + n could.
  if (from > size_ || n > size_ - from) return false;
  const size_t present = from < read_.size() ? std::min(n, read_.size() - from) : 0;
  if (present > 0) std::memcpy(out, read_.data() + from, present);
  if (present < n) std::memset(out + present, 0, n - present);
  return true;
}

}  // namespace Qel

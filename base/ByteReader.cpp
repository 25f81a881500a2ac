/*
 * Moves one cursor over a span the caller keeps alive. Reads and skips test Has first, which is
 * also false after a failure, so a failed reader stays where it stopped.
 */
#include "base/ByteReader.h"

namespace Qel {

bool ByteReader::Bytes(void* destination, size_t n) {
  if (!Has(n)) {
    ok_ = false;
    return false;
  }
  // A zero-length copy may come with null pointers, which memcpy must not get.
  if (n) std::memcpy(destination, bytes_.data() + position_, n);
  position_ += n;
  return true;
}

std::span<const uint8_t> ByteReader::Span(size_t n) {
  if (!Has(n)) {
    ok_ = false;
    return {};
  }
  std::span<const uint8_t> span = bytes_.subspan(position_, n);
  position_ += n;
  return span;
}

std::string ByteReader::FixedString(size_t n) {
  // All n bytes are consumed even when the text ends sooner.
  std::span<const uint8_t> span = Span(n);
  std::string text(span.begin(), span.end());
  size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return text;
}

bool ByteReader::Skip(size_t n) {
  if (!Has(n)) {
    ok_ = false;
    return false;
  }
  position_ += n;
  return true;
}

bool ByteReader::Seek(size_t position) {
  if (!ok_ || position > bytes_.size()) {
    ok_ = false;
    return false;
  }
  position_ = position;
  return true;
}

ByteReader ByteReader::Sub(size_t n) {
  std::span<const uint8_t> span = Span(n);
  ByteReader sub(span);
  // A failed Span is empty, and a reader over it would otherwise report Ok.
  if (!ok_) sub.ok_ = false;
  return sub;
}

ByteReader ByteReader::Slice(size_t offset, size_t n) const {
  // Testing offset first keeps the subtraction from wrapping.
  if (offset > bytes_.size() || n > bytes_.size() - offset) {
    ByteReader failed;
    failed.ok_ = false;
    return failed;
  }
  return ByteReader(bytes_.subspan(offset, n));
}

}  // namespace Qel

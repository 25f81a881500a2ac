/*
 * Serves RIFF bytes from a span through one cursor, which reads advance and seeks replace; a read
 * near the end is shortened, not failed.
 */
#pragma once
// RIFF bytes held in memory (not owned; they must outlive the source).

#include <cstring>
#include <span>

#include "platform/sound/RiffSource.h"

namespace Platform {

class MemoryRiffSource : public RiffSource {
 public:
  explicit MemoryRiffSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  int64_t Read(void* buffer, size_t count) override {
    // The comparison guards the unsigned subtraction. With 10 bytes and the cursor at 8, asking
    // for 4 yields 2.
    size_t n = position_ < bytes_.size() ? std::min(count, bytes_.size() - position_) : 0;
    if (n) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<int64_t>(n);
  }
  bool Seek(uint64_t position) override {
    if (position > bytes_.size()) return false;
    position_ = static_cast<size_t>(position);
    return true;
  }
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace Platform

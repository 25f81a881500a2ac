#pragma once
// The bounded reader under every parser of outside bytes (archives, sprite files,
// sounds, save games, caption and lip-sync data).
//
// It never reads outside its span: a read past the end yields zeros, reads
// nothing and marks the reader failed (sticky), so a parser may read a whole
// record and check Ok() once.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace Qel {

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  ByteReader(const void* data, size_t size) : bytes_(static_cast<const uint8_t*>(data), data ? size : 0) {}

  size_t Size() const { return bytes_.size(); }
  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }
  bool Has(size_t n) const { return ok_ && n <= Remaining(); }
  bool AtEnd() const { return position_ == bytes_.size(); }
  bool Ok() const { return ok_; }
  // Marks the reader failed, as a parser does on a value out of range.
  void Fail() { ok_ = false; }

  uint8_t U8() { return Little<uint8_t>(); }
  uint16_t U16() { return Little<uint16_t>(); }
  uint32_t U32() { return Little<uint32_t>(); }
  uint64_t U64() { return Little<uint64_t>(); }
  int8_t I8() { return static_cast<int8_t>(U8()); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() {
    uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // A four-character code stored most significant byte first, as text ("qela").
  uint32_t FourCCBigEndian() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | U8();
    return value;
  }

  // Copies n bytes; on a short buffer copies nothing and fails.
  bool Bytes(void* destination, size_t n);
  // The next n bytes as a span (empty and failed when fewer remain).
  std::span<const uint8_t> Span(size_t n);
  // n bytes as text, cut at the first zero byte.
  std::string FixedString(size_t n);
  bool Skip(size_t n);
  bool Seek(size_t position);
  // A reader over n bytes from here; this reader moves past them.
  ByteReader Sub(size_t n);
  // A reader over [offset, offset + n) of the whole span; fails when out of range.
  ByteReader Slice(size_t offset, size_t n) const;
  std::span<const uint8_t> All() const { return bytes_; }
  std::span<const uint8_t> Rest() const { return bytes_.subspan(position_); }

 private:
  template <typename T>
  T Little() {
    if (!Has(sizeof(T))) {
      ok_ = false;
      return T{};
    }
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(T(bytes_[position_ + i]) << (8 * i));
    position_ += sizeof(T);
    return value;
  }

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace Qel

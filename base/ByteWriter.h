/*
 * Appends values to one growing byte vector, lowest byte first except for four-character codes. A
 * size not yet known is written as a placeholder, its position taken from Size() beforehand, and
 * PatchU32 fills it in before Take moves the buffer out.
 */
#pragma once
// Little-endian record writer (save games, archives, generated data).

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace Qel {

class ByteWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) { Little(v); }
  void U32(uint32_t v) { Little(v); }
  void U64(uint64_t v) { Little(v); }
  void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void FourCCBigEndian(uint32_t code) {
    // Shifts of 24, 16, 8 and 0 put the top byte first, as ByteReader::FourCCBigEndian reads it.
    for (int shift = 24; shift >= 0; shift -= 8) U8(static_cast<uint8_t>(code >> shift));
  }
  void Bytes(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    // The source must not lie in this writer's own buffer, since insert may reallocate it.
    bytes_.insert(bytes_.end(), p, p + n);
  }
  void Text(std::string_view text) { Bytes(text.data(), text.size()); }
  void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  // Overwrites a u32 written earlier (sizes and offsets filled in afterwards).
  void PatchU32(size_t at, uint32_t v) {
    // Patching never grows the buffer: at() throws std::out_of_range past the end.
    for (size_t i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
  }

  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Data() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  template <typename T>
  void Little(T v) {
    // For example, the 16-bit value 0x1234 becomes 34 12.
    for (size_t i = 0; i < sizeof(T); ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }

  std::vector<uint8_t> bytes_;
};

}  // namespace Qel

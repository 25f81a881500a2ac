/*
 * Builds typed reads and skipping on the virtual Read, so a source needs to supply only that and
 * Write.
 */
#include "QelSDK/src/streams/SquishFile.h"

#include <algorithm>

#include "base/ByteReader.h"

namespace Qel {

// The default for sources that cannot seek.
bool SquishFile::Seek(int64_t, int) { return false; }

bool SquishFile::ReadU8(uint8_t& value) {
  uint8_t bytes[1];
  if (!Read(bytes, sizeof bytes)) return false;
  value = ByteReader(bytes, sizeof bytes).U8();
  return true;
}

bool SquishFile::ReadU16(uint16_t& value) {
  uint8_t bytes[2];
  // A value cut by the end of the data still succeeds, with zeros for the lost bytes: a lone 0x34
  // reads as 0x0034.
  if (!Read(bytes, sizeof bytes)) return false;
  value = ByteReader(bytes, sizeof bytes).U16();
  return true;
}

bool SquishFile::ReadU32(uint32_t& value) {
  uint8_t bytes[4];
  if (!Read(bytes, sizeof bytes)) return false;
  value = ByteReader(bytes, sizeof bytes).U32();
  return true;
}

bool SquishFile::Skip(size_t count) {
  // Read through the bytes: a seek could move past the end unnoticed.
  uint8_t scratch[4096];
  while (count > 0) {
    const size_t step = std::min(count, sizeof scratch);
    size_t delivered = 0;
    // Read alone succeeds past the end, so the delivered count must be checked as well. Skipping
    // 5000 bytes takes steps of 4096 and 904; a failure does not move back over earlier steps.
    if (!Read(scratch, step, &delivered) || delivered != step) return false;
    count -= step;
  }
  return true;
}

}  // namespace Qel

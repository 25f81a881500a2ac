#pragma once
// What a zip resource archive keeps of one member from its central directory.

#include <cstdint>

namespace Qel {

struct ZipDirectoryEntry {
  uint32_t localHeaderOffset = 0;
  // Where the member's data begins; 0 until the member is first opened, then
  // kept so that later opens skip the local header.
  uint32_t dataOffset = 0;
  uint32_t compressedSize = 0;
  uint32_t uncompressedSize = 0;
  uint16_t method = 0;  // 0 stored, 8 deflated
  uint16_t flags = 0;
};

}  // namespace Qel

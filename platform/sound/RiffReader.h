#pragma once
// Walks the chunks of a RIFF file, the way multimedia file I/O descends into and
// ascends out of chunks. Chunk sizes come from the file and may lie: each chunk
// also reports how many of its bytes the file really holds.

#include <cstdint>

#include "platform/sound/RiffSource.h"

namespace Platform {

class RiffReader {
 public:
  struct Chunk {
    uint32_t id = 0;          // four-character code as stored (first character lowest)
    uint32_t size = 0;        // the size the file declares
    uint32_t formType = 0;    // for "RIFF" and "LIST" chunks
    uint64_t dataOffset = 0;  // position of the first data byte (after the header)
    uint64_t available = 0;   // data bytes that really lie inside the parent and the file
  };

  // The code of four characters as it reads from a little-endian file.
  static constexpr uint32_t Code(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) | (uint32_t(uint8_t(text[1])) << 8) | (uint32_t(uint8_t(text[2])) << 16) |
           (uint32_t(uint8_t(text[3])) << 24);
  }

  explicit RiffReader(RiffSource& source) : source_(source) {}

  // Reads the chunk header at the current position and moves to its data (past
  // the form type of a "RIFF" or "LIST" chunk). False at the end or on a short header.
  bool Descend(Chunk& chunk, const Chunk* parent = nullptr);
  // From the current position, skips sibling chunks inside `parent` until one
  // with `id`; leaves the position at its data.
  bool Find(Chunk& chunk, uint32_t id, const Chunk& parent);
  // Moves past the end of the chunk (and its pad byte).
  bool Ascend(const Chunk& chunk);

  bool Seek(uint64_t position);
  // Bytes read, or -1 on failure.
  int64_t Read(void* buffer, size_t count);
  uint64_t Position() const { return position_; }

 private:
  uint64_t EndOf(const Chunk* parent);

  RiffSource& source_;
  uint64_t position_ = 0;
};

}  // namespace Platform

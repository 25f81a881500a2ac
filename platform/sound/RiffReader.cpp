/*
 * Steps through RIFF chunks over a seekable source, keeping its own copy of the position. Descend
 * reads a header and clips the chunk to its parent and the source; Find alternates Descend and
 * Ascend until an id matches.
 */
#include "platform/sound/RiffReader.h"

#include <algorithm>

#include "base/ByteReader.h"

namespace Platform {

uint64_t RiffReader::EndOf(const Chunk* parent) {
  int64_t size = source_.Size();
  uint64_t end = size < 0 ? UINT64_MAX : static_cast<uint64_t>(size);
  // The parent's clipped length is used, not its declared one, so an overstated size cannot widen
  // the search.
  if (parent) end = std::min(end, parent->dataOffset + parent->available);
  return end;
}

bool RiffReader::Descend(Chunk& chunk, const Chunk* parent) {
  uint64_t end = EndOf(parent);
  if (position_ + 8 > end) return false;
  uint8_t header[12];
  if (!Seek(position_) || Read(header, 8) != 8) return false;
  Qel::ByteReader reader(header, 8);
  chunk = {};
  chunk.id = reader.U32();
  chunk.size = reader.U32();
  chunk.dataOffset = position_;
  // A chunk declaring 1000 bytes with 100 left gets 100 here, while size keeps the 1000.
  chunk.available = std::min<uint64_t>(chunk.size, end - position_);
  if (chunk.id == Code("RIFF") || chunk.id == Code("LIST")) {
    if (chunk.available < 4 || Read(header + 8, 4) != 4) return false;
    Qel::ByteReader form(header + 8, 4);
    chunk.formType = form.U32();
  }
  return true;
}

bool RiffReader::Find(Chunk& chunk, uint32_t id, const Chunk& parent) {
  for (;;) {
    if (!Descend(chunk, &parent)) return false;
    if (chunk.id == id) {
      if (chunk.id == Code("RIFF") || chunk.id == Code("LIST")) Seek(chunk.dataOffset + 4);
      return true;
    }
    if (!Ascend(chunk)) return false;
  }
}

bool RiffReader::Ascend(const Chunk& chunk) {
  // Odd-sized chunks carry a pad byte: data at 20 with size 5 leads to 26. The sum is 64-bit, so a
  // large declared size cannot wrap.
  uint64_t next = chunk.dataOffset + chunk.size + (chunk.size & 1);
  int64_t size = source_.Size();
  if (size >= 0 && next > static_cast<uint64_t>(size)) next = static_cast<uint64_t>(size);
  return Seek(next);
}

bool RiffReader::Seek(uint64_t position) {
  if (!source_.Seek(position)) return false;
  position_ = position;
  return true;
}

int64_t RiffReader::Read(void* buffer, size_t count) {
  int64_t n = source_.Read(buffer, count);
  if (n > 0) position_ += static_cast<uint64_t>(n);
  return n;
}

}  // namespace Platform

/*
 * Carries one image block between its stored bytes and memory, and unpacks it into pixel rows.
 * Read takes the header fields by value but leaves the pixel data as a view of the input, so that
 * buffer must stay alive until the block has been decoded. Read only makes sure that the bytes are
 * there; whether the sizes make sense is settled by IsUsable, which Decode runs before it
 * allocates.
 */
#include "QelSDK/src/sprite/SpriteImageBlock.h"

#include <zlib.h>

#include "base/ByteWriter.h"

namespace Qel {

bool SpriteImageBlock::Read(ByteReader& reader, SpriteImageBlock& out, std::string* error) {
  const int32_t bits = reader.I32();
  const uint32_t red = reader.U32();
  const uint32_t green = reader.U32();
  const uint32_t blue = reader.U32();
  const uint32_t alpha = reader.U32();
  out.format = PixelFormat(bits, red, green, blue, alpha);
  out.width = reader.I32();
  out.height = reader.I32();
  out.pitch = reader.I32();
  out.storage = reader.I32();
  const int32_t size = reader.I32();
  if (!reader.Ok()) {
    if (error) *error = "image header runs past the end of the file";
    return false;
  }
  if (size < 0 || static_cast<uint64_t>(size) > reader.Remaining()) {
    if (error) *error = "image data size " + std::to_string(size) + " does not fit in the file";
    reader.Fail();
    return false;
  }
  out.data = reader.Span(static_cast<size_t>(size));
  return reader.Ok();
}

void SpriteImageBlock::Write(std::vector<uint8_t>& bytes) const {
  ByteWriter writer;
  writer.I32(format.GetBitsPerPixel());
  writer.U32(format.GetRedMask());
  writer.U32(format.GetGreenMask());
  writer.U32(format.GetBlueMask());
  writer.U32(format.GetAlphaMask());
  writer.I32(width);
  writer.I32(height);
  writer.I32(pitch);
  writer.I32(storage);
  // The count comes from the view itself, so it matches the bytes that follow and Read can delimit
  // the block again.
  writer.I32(static_cast<int32_t>(data.size()));
  writer.Bytes(data);
  bytes.insert(bytes.end(), writer.Data().begin(), writer.Data().end());
}

bool SpriteImageBlock::IsUsable() const {
  const int bytesPerPixel = format.GetBytesPerPixel();
  if (bytesPerPixel == 0 || width <= 0 || height <= 0 || pitch <= 0) return false;
  // Widened to 64 bits so that a huge width cannot wrap past the test. Three pixels of 24 bits
  // need 9 bytes: a pitch of 12 passes, a pitch of 8 does not.
  if (int64_t{width} * bytesPerPixel > pitch) return false;
  if (ImageBytes() > kMaxImageBytes) return false;
  if (storage != kStorageZlib && static_cast<int64_t>(data.size()) < ImageBytes()) return false;
  // Deflate packs at most 1032 bytes into one: a stream too short for the rows
  // is damaged, and is refused before anything is allocated for it.
  if (storage == kStorageZlib && ImageBytes() > static_cast<int64_t>(data.size()) * 1032 + 64) return false;
  return true;
}

bool SpriteImageBlock::Decode(std::vector<uint8_t>& pixels) const {
  if (!IsUsable()) return false;
  const auto size = static_cast<size_t>(ImageBytes());
  if (storage != kStorageZlib) {
    pixels.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
    return true;
  }
  pixels.resize(size);
  uLongf produced = static_cast<uLongf>(size);
  const int result = uncompress(pixels.data(), &produced, data.data(), static_cast<uLong>(data.size()));
  // uncompress also gives Z_OK for a stream that inflates to less than the buffer holds, so the
  // produced count is compared too.
  if (result != Z_OK || produced != size) {
    pixels.clear();
    return false;
  }
  return true;
}

}  // namespace Qel

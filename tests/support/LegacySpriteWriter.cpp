/*
 * Serialises a sprite description from the outside in: Write emits the header, animations and
 * placements, then appends WriteImageData, which goes through WriteFrame and WriteCel down to the
 * encoded rows. The parts can also be called alone to produce a fragment. Several optional values
 * replace a computed count, size or checksum, so a file can disagree with its own contents on
 * purpose. Compose works from the same description and gives the samples to compare a reader's
 * result with.
 */
#include "tests/support/LegacySpriteWriter.h"

#include <algorithm>

namespace QelTest {
namespace {

// Depths other than 8 and 16 are written as 32 bits. The run-length counts use this too, so a
// count is as wide as a pixel.
void PutSample(Qel::ByteWriter& out, uint32_t sample, int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 8:
      out.U8(static_cast<uint8_t>(sample));
      break;
    case 16:
      out.U16(static_cast<uint16_t>(sample));
      break;
    default:
      out.U32(sample);
      break;
  }
}

}  // namespace

// Each packet is a count followed by samples. At 8 bits the row 5 5 5 7 8 becomes 2, 5 for the
// repeat and then 0x81, 7, 8 for the literals. Packets never cross a row, because x starts again
// at 0.
std::vector<uint8_t> LegacySpriteWriter::EncodeRunLength(const std::vector<uint32_t>& pixels, int width, int height,
                                                         int bitsPerPixel) {
  Qel::ByteWriter out;
  // The top bit of a count marks literals, and the bits below hold the length minus one. At 8 bits
  // that allows 128 pixels per packet; at 32 bits the limit is 1 << 20.
  const uint64_t topBit = uint64_t{1} << (bitsPerPixel - 1);
  const uint64_t longest = std::min<uint64_t>(topBit, 1u << 20);
  for (int row = 0; row < height; ++row) {
    const uint32_t* line = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
    int x = 0;
    while (x < width) {
      int same = 1;
      while (x + same < width && line[x + same] == line[x] && static_cast<uint64_t>(same) < longest) ++same;
      if (same >= 2) {
        PutSample(out, static_cast<uint32_t>(same - 1), bitsPerPixel);
        PutSample(out, line[x], bitsPerPixel);
        x += same;
        continue;
      }
      // Literal pixels up to the next repeat.
      int length = 1;
      // Stops before a pixel that equals its successor, so that the pair starts a repeat packet: 1
      // 2 2 gives one literal and one repeat of two.
      while (x + length < width && static_cast<uint64_t>(length) < longest &&
             !(x + length + 1 < width && line[x + length] == line[x + length + 1])) {
        ++length;
      }
      PutSample(out, static_cast<uint32_t>(topBit | static_cast<uint64_t>(length - 1)), bitsPerPixel);
      for (int i = 0; i < length; ++i) PutSample(out, line[x + i], bitsPerPixel);
      x += length;
    }
  }
  return out.Take();
}

std::vector<uint8_t> LegacySpriteWriter::EncodeRows(const Cel& cel) {
  if (cel.runLength) return EncodeRunLength(cel.pixels, cel.width, cel.height, cel.bitsPerPixel);
  Qel::ByteWriter out;
  for (int row = 0; row < cel.height; ++row) {
    for (int column = 0; column < cel.width; ++column) {
      PutSample(out, cel.pixels[static_cast<size_t>(row) * cel.width + static_cast<size_t>(column)], cel.bitsPerPixel);
    }
    // Padding follows each raw row; run-length rows returned earlier and get none.
    out.Zeros(static_cast<size_t>(cel.rowPadding));
  }
  return out.Take();
}

void LegacySpriteWriter::WriteCel(Qel::ByteWriter& out, const Cel& cel) {
  // Encoded first because the data size is written ahead of the rows.
  const std::vector<uint8_t> rows = EncodeRows(cel);
  // Bytes per raw row: ten 16-bit samples with a padding of 2 give 22.
  const int pitch = cel.width * cel.bitsPerPixel / 8 + cel.rowPadding;
  uint32_t flags = cel.format | (cel.runLength ? 0x400u : 0x200u);
  if (cel.keyed) flags |= 0x1000;
  // A cel that names a palette by checksum needs the flag even when its own palette is empty.
  const bool hasPalette = !cel.palette.empty() || cel.byChecksum;
  if (hasPalette) flags |= 0x2000;
  out.U16(cel.width);
  out.U16(cel.height);
  out.U16(cel.bitsPerPixel);
  out.U16(static_cast<uint16_t>(pitch));
  out.U32(cel.dataSize.value_or(static_cast<uint32_t>(rows.size())));
  for (uint8_t channel : cel.key) out.U8(channel);
  out.U32(flags);
  if (hasPalette) {
    // The sum wraps at 32 bits. It is also taken for byChecksum cels, so such a cel can keep its
    // palette filled just to name it.
    uint32_t sum = 0;
    for (uint32_t entry : cel.palette) sum += entry;
    out.U32(cel.checksum.value_or(sum));
    if (cel.byChecksum) {
      out.U32(0);
    } else {
      out.U32(static_cast<uint32_t>(cel.palette.size()));
      for (uint32_t entry : cel.palette) out.U32(entry);
    }
  }
  out.U16(cel.x);
  out.U16(cel.y);
  out.Bytes(rows);
}

void LegacySpriteWriter::WriteFrame(Qel::ByteWriter& out, const Frame& frame) {
  out.U16(frame.width);
  out.U16(frame.height);
  out.U16(frame.bitsPerPixel);
  out.U16(static_cast<uint16_t>(frame.cels.size()));
  for (const Cel& cel : frame.cels) WriteCel(out, cel);
}

std::vector<uint8_t> LegacySpriteWriter::WriteImageData(const Sprite& sprite) {
  Qel::ByteWriter out;
  out.Zeros(10);
  out.I16(sprite.frameCount.value_or(static_cast<int16_t>(sprite.frames.size())));
  for (const Frame& frame : sprite.frames) WriteFrame(out, frame);
  return out.Take();
}

std::vector<uint8_t> LegacySpriteWriter::Write(const Sprite& sprite) {
  const int32_t v = sprite.version;
  Qel::ByteWriter out;
  out.Text("qela");
  out.I32(v);
  // Versions 1 to 4 and versions 5 and 6 both end up with eight zero bytes here, but from
  // different fields.
  if (v < 5) out.Zeros(4);
  out.Zeros(4);  // (v < 7)
  if (v == 5 || v == 6) out.Zeros(4);
  out.I16(sprite.defaultDuration);
  out.Zeros(2);
  out.I16(static_cast<int16_t>(sprite.animations.size()));
  for (const auto& frames : sprite.animations) {
    out.I16(static_cast<int16_t>(frames.size()));
    out.U32(0);              // flags
    if (v >= 5) out.I16(2);  // end mode: loop
    // The length of the name that follows; the two must change together.
    out.U8(4);
    out.Text("anim");
    for (int16_t image : frames) {
      out.I16(image);
      out.U32(0);
    }
  }
  out.I16(static_cast<int16_t>(sprite.placements.size()));
  for (const Qel::Point& placement : sprite.placements) {
    // A placement takes 4 bytes before version 5 and 12 bytes from then on.
    if (v < 5) {
      out.I16(static_cast<int16_t>(placement.x));
      out.I16(static_cast<int16_t>(placement.y));
    } else {
      out.I32(placement.x);
      out.I32(placement.y);
      out.U32(0);  // (v 5, 6) flags
    }
  }
  out.Bytes(WriteImageData(sprite));
  return out.Take();
}

// The first pass picks the cels and settles the size, because the row stride must be final before
// the second pass copies samples. Later cels overwrite earlier ones where they overlap, and colour
// keys are not applied.
std::vector<uint32_t> LegacySpriteWriter::Compose(const Frame& frame, int& width, int& height) {
  width = frame.width;
  height = frame.height;
  int depth = frame.bitsPerPixel;
  std::vector<const Cel*> taken;
  for (const Cel& cel : frame.cels) {
    // A frame depth of 0 adopts the depth of the first cel; cels of another depth are left out and
    // do not grow the frame.
    if (depth == 0) depth = cel.bitsPerPixel;
    if (cel.bitsPerPixel != depth) continue;
    taken.push_back(&cel);
    // A frame 10 wide with a cel of width 4 at x 8 grows to 12.
    width = std::max(width, cel.x + cel.width);
    height = std::max(height, cel.y + cel.height);
  }
  std::vector<uint32_t> samples(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (const Cel* cel : taken) {
    for (int row = 0; row < cel->height; ++row) {
      for (int column = 0; column < cel->width; ++column) {
        samples[static_cast<size_t>(cel->y + row) * static_cast<size_t>(width) + cel->x + column] =
            cel->pixels[static_cast<size_t>(row) * cel->width + static_cast<size_t>(column)];
      }
    }
  }
  return samples;
}

}  // namespace QelTest

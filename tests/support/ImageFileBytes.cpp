/*
 * Builds BMP and TGA files by appending little-endian fields and pixels to a byte vector, and
 * hands PNG and JPEG to the platform encoder. The BMP makers share BmpHeaders, and both
 * hand-written formats fetch pixels through At, which maps a row of the file to a row of the
 * top-down input. The input must hold at least width times height pixels, since At does not check
 * its index.
 */
#include "tests/support/ImageFileBytes.h"

#include <algorithm>

#include "platform/image/ImageFileEncoder.h"

namespace QelTest {
namespace {

// Writes the low byte first and ignores the bits above 16, so 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFFu);
  Put16(out, value >> 16);
}
// Blue comes first, as both BMP and TGA store it; the alpha byte is written only at 32 bits.
void PutPixel(std::vector<uint8_t>& out, uint32_t pixel, int bitsPerPixel) {
  out.push_back(static_cast<uint8_t>(pixel));        // blue
  out.push_back(static_cast<uint8_t>(pixel >> 8));   // green
  out.push_back(static_cast<uint8_t>(pixel >> 16));  // red
  if (bitsPerPixel == 32) out.push_back(static_cast<uint8_t>(pixel >> 24));
}

// Rows in file order: bottom-up unless topDown.
uint32_t At(const std::vector<uint32_t>& argb, int width, int height, int fileRow, int x, bool topDown) {
  const int y = topDown ? fileRow : height - 1 - fileRow;
  return argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

std::vector<uint8_t> BmpHeaders(int width, int height, int bitsPerPixel, bool topDown, uint32_t paletteEntries,
                                uint32_t pixelBytes) {
  std::vector<uint8_t> out = {'B', 'M'};
  // The pixels start after the 14-byte file header, the 40-byte info header and four bytes per
  // palette entry: with two entries, at byte 62.
  const uint32_t offset = 14 + 40 + paletteEntries * 4;
  Put32(out, offset + pixelBytes);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  // A negative height is how a BMP marks rows stored top-down, so it must agree with the topDown
  // passed to At.
  Put32(out, static_cast<uint32_t>(topDown ? -height : height));
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bitsPerPixel));
  Put32(out, 0);  // BI_RGB
  Put32(out, pixelBytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, paletteEntries);
  Put32(out, 0);
  return out;
}

}  // namespace

std::vector<uint8_t> MakeBmp(const std::vector<uint32_t>& argb, int width, int height, int bitsPerPixel, bool topDown) {
  // Rounds the row up to a multiple of four: three 24-bit pixels take 9 bytes and are stored in
  // 12.
  const int rowBytes = (width * (bitsPerPixel / 8) + 3) & ~3;
  std::vector<uint8_t> out =
      BmpHeaders(width, height, bitsPerPixel, topDown, 0, static_cast<uint32_t>(rowBytes * height));
  for (int row = 0; row < height; ++row) {
    const size_t start = out.size();
    for (int x = 0; x < width; ++x) PutPixel(out, At(argb, width, height, row, x, topDown), bitsPerPixel);
    // Fills the row with zeros up to its padded length, counted from where the row began.
    out.resize(start + static_cast<size_t>(rowBytes), 0);
  }
  return out;
}

std::vector<uint8_t> MakePalettedBmp(const std::vector<uint32_t>& argb, int width, int height) {
  std::vector<uint32_t> palette;
  for (uint32_t pixel : argb) {
    // Alpha is masked off, so pixels that differ only in alpha share one entry. Entries keep the
    // order in which their colours first appear.
    if (std::find(palette.begin(), palette.end(), pixel & 0xFFFFFFu) == palette.end()) {
      palette.push_back(pixel & 0xFFFFFFu);
    }
  }
  const int rowBytes = (width + 3) & ~3;
  std::vector<uint8_t> out = BmpHeaders(width, height, 8, false, static_cast<uint32_t>(palette.size()),
                                        static_cast<uint32_t>(rowBytes * height));
  for (uint32_t colour : palette) Put32(out, colour);
  for (int row = 0; row < height; ++row) {
    const size_t start = out.size();
    for (int x = 0; x < width; ++x) {
      const uint32_t colour = At(argb, width, height, row, x, false) & 0xFFFFFFu;
      // The search always succeeds because the palette was built from the same masked pixels; the
      // distance from the start is the index.
      out.push_back(static_cast<uint8_t>(std::find(palette.begin(), palette.end(), colour) - palette.begin()));
    }
    out.resize(start + static_cast<size_t>(rowBytes), 0);
  }
  return out;
}

std::vector<uint8_t> MakeTga(const std::vector<uint32_t>& argb, int width, int height, int bitsPerPixel, bool runLength,
                             bool topDown) {
  // Image type 10 is run-length true colour and 2 is uncompressed; the zeros mean no ID text and
  // no colour map.
  std::vector<uint8_t> out = {0, 0, static_cast<uint8_t>(runLength ? 10 : 2), 0, 0, 0, 0, 0};
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(width));
  Put16(out, static_cast<uint32_t>(height));
  out.push_back(static_cast<uint8_t>(bitsPerPixel));
  // The low bits give the number of alpha bits, and 0x20 puts the origin at the top.
  out.push_back(static_cast<uint8_t>((bitsPerPixel == 32 ? 8 : 0) | (topDown ? 0x20 : 0)));
  for (int row = 0; row < height; ++row) {
    int x = 0;
    while (x < width) {
      const uint32_t pixel = At(argb, width, height, row, x, topDown);
      if (!runLength) {
        PutPixel(out, pixel, bitsPerPixel);
        ++x;
        continue;
      }
      // Runs of equal pixels as run packets, each other pixel as a raw packet of one.
      int run = 1;
      while (x + run < width && run < 128 && At(argb, width, height, row, x + run, topDown) == pixel) ++run;
      // The low seven bits hold the length minus one, hence the limit of 128 above. Five equal
      // pixels give 0x84 and one pixel; a lone pixel gives 0 and itself. Runs end with the row.
      out.push_back(static_cast<uint8_t>(run > 1 ? 0x80 | (run - 1) : 0));
      PutPixel(out, pixel, bitsPerPixel);
      x += run;
    }
  }
  return out;
}

std::vector<uint8_t> MakePng(const std::vector<uint32_t>& argb, int width, int height, bool withAlpha) {
  return Platform::ImageFileEncoder::EncodePng(argb, width, height, withAlpha);
}

std::vector<uint8_t> MakeJpeg(const std::vector<uint32_t>& argb, int width, int height) {
  return Platform::ImageFileEncoder::EncodeJpeg(argb, width, height);
}

}  // namespace QelTest

#pragma once
// Small image files made in memory for the image loaders' tests: BMP and TGA
// written here byte by byte, PNG and JPEG through the image layer's encoder.
// Pixels are top-down rows of A8R8G8B8 values.

#include <cstdint>
#include <vector>

namespace QelTest {

// A BMP with a 40-byte info header: 24-bit (rows padded to 4 bytes) or 32-bit
// (the alpha byte stored as given), bottom-up unless topDown.
std::vector<uint8_t> MakeBmp(const std::vector<uint32_t>& argb, int width, int height, int bitsPerPixel,
                             bool topDown = false);
// An 8-bit BMP with a palette of the distinct colours (at most 256).
std::vector<uint8_t> MakePalettedBmp(const std::vector<uint32_t>& argb, int width, int height);
// A true-colour TGA, 24- or 32-bit, uncompressed or run-length encoded,
// bottom-up (the format's default) unless topDown.
std::vector<uint8_t> MakeTga(const std::vector<uint32_t>& argb, int width, int height, int bitsPerPixel,
                             bool runLength = false, bool topDown = false);
std::vector<uint8_t> MakePng(const std::vector<uint32_t>& argb, int width, int height, bool withAlpha);
std::vector<uint8_t> MakeJpeg(const std::vector<uint32_t>& argb, int width, int height);

}  // namespace QelTest

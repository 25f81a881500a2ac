#pragma once
// PNG files for the data tool: read as 32-bit ARGB pixels, written from RGBA bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace Qel {

class PngImage {
 public:
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // rows top down, 0xAARRGGBB

  // Any PNG (palette, grey, 16-bit and interlaced ones are expanded); false, with
  // a reason, when the file cannot be read or is not a valid PNG.
  bool Read(const std::string& path, std::string* error);
  // An 8-bit RGBA PNG of the pixels.
  bool Write(const std::string& path, std::string* error) const;
};

}  // namespace Qel

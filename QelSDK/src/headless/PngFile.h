#pragma once
// Writes 8-bit RGB pictures as PNG files (no interlace, one zlib stream).

#include <cstdint>
#include <string>
#include <vector>

namespace QelTest {

// rgb: width x height x 3 bytes, rows top down. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace QelTest

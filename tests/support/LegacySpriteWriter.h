#pragma once
// Writes sprite files of the old versions (1 to 6) for tests and benchmarks:
// a small header, one looping animation per frame list, the image placements
// and the cel frames (raw or run-length rows, colour keys, palettes). The
// game itself never writes these files.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "QelSDK/src/geometry/Point.h"
#include "base/ByteWriter.h"

namespace QelTest {

class LegacySpriteWriter {
 public:
  struct Cel {
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t bitsPerPixel = 16;
    uint32_t format = 0x40000;  // the format code (A4R4G4B4)
    bool runLength = false;
    bool keyed = false;
    std::array<uint8_t, 4> key{};  // blue, green, red, alpha
    // Attached when not empty; with byChecksum only the checksum is written
    // (count 0), naming a palette read before.
    std::vector<uint32_t> palette;
    bool byChecksum = false;
    std::optional<uint32_t> checksum;  // written instead of the entries' sum
    // width x height samples, row by row.
    std::vector<uint32_t> pixels;
    // Extra bytes at the end of each raw row.
    int rowPadding = 0;
    // Written as the data size instead of the true one (the data stays as encoded).
    std::optional<uint32_t> dataSize;
  };

  struct Frame {
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t bitsPerPixel = 16;
    std::vector<Cel> cels;
  };

  struct Sprite {
    int32_t version = 6;
    int16_t defaultDuration = 100;
    // One animation per list of 1-based image indices.
    std::vector<std::vector<int16_t>> animations;
    std::vector<Qel::Point> placements;
    std::vector<Frame> frames;
    // Written as the cel-frame count instead of the number of frames.
    std::optional<int16_t> frameCount;
  };

  static std::vector<uint8_t> Write(const Sprite& sprite);
  // Only the image data (10 bytes, the frame count, the frames).
  static std::vector<uint8_t> WriteImageData(const Sprite& sprite);
  static void WriteFrame(Qel::ByteWriter& out, const Frame& frame);
  static void WriteCel(Qel::ByteWriter& out, const Cel& cel);
  // The cel's stored rows.
  static std::vector<uint8_t> EncodeRows(const Cel& cel);
  static std::vector<uint8_t> EncodeRunLength(const std::vector<uint32_t>& pixels, int width, int height,
                                              int bitsPerPixel);

  // The frame as the reader composes it, one sample per pixel (0 where no cel
  // lies), and its size after growing to hold every cel of its depth.
  static std::vector<uint32_t> Compose(const Frame& frame, int& width, int& height);
};

}  // namespace QelTest

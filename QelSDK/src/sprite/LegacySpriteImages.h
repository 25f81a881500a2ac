#pragma once
// The images of sprite files older than version 7. After the image
// placements such a file holds 10 bytes not interpreted, a cel-frame count K
// (int16) and K cel frames; frame k is the image of placement k. Frames beyond
// the placements are not read; placements beyond the frames have no image.
//
// A damaged file loads what is sound. Reads past the end of the data give
// zeros: a cel cut by the end is drawn with the bytes it has and zeros after
// them (all zeros when its data is missing altogether), and the frames after
// the end read as empty headers and have no image; the debug log says where
// the data ran out. A frame that cannot be read in full (a palette that
// cannot be had) shows the cels read before the damage (no image without
// any), and the image data ends there (the frames after it have no image),
// with the reason in the debug log. Frames of palette indices (8 bits) have no pixel format in the
// game: Read gives them no surface and logs that once per file (Decode still
// composes them through their palette, for the tools). Surfaces are made
// with the device's CreateSurfaceFromPixels (never tiled), keyed with
// transparent magenta.
//
// This is the legacy sprite image reader installed by default (see
// LegacySpriteImageReader.h), so every sprite reader reads old files.

#include <cstddef>
#include <functional>
#include <vector>

#include "QelSDK/src/sprite/CelFrameImage.h"
#include "QelSDK/src/surface/DrawingSurface.h"
#include "base/ByteReader.h"

namespace Qel {

class DisplayDevice;

class LegacySpriteImages {
 public:
  static constexpr size_t kSkippedBytes = 10;
  static constexpr int kPalettedBitsPerPixel = 8;

  // Called with each image index (0-based) and its composed pixels, in order,
  // for every frame read (the image is empty when the frame gives none).
  using Visitor = std::function<void(size_t index, CelFrameImage& image)>;

  // Reads up to imageCount frames from the image data; returns how many frames
  // were read in full.
  static size_t Decode(ByteReader& data, size_t imageCount, const Visitor& visit);
  // Fills `images` (imageCount entries) with the frames' surfaces; nothing
  // without a device. Always true: damage only leaves images out.
  static bool Read(ByteReader& data, DisplayDevice* device, size_t imageCount, std::vector<DrawingSurfacePtr>& images);
};

}  // namespace Qel

/*
 * Turns the cel frames of an old sprite file into surfaces. Decode walks the frames through one
 * SquishBytes reader, composes each into pixels and hands them to a visitor. Read is such a
 * visitor's owner: it sizes the list, then stores a surface at each index that gives a showable
 * image. Damage is logged and leaves entries empty.
 */
#include "QelSDK/src/sprite/LegacySpriteImages.h"

#include <algorithm>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/sprite/CelFrame.h"
#include "QelSDK/src/streams/SquishBytes.h"
#include "QelSDK/src/surface/Color.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/SurfaceKind.h"

namespace Qel {

size_t LegacySpriteImages::Decode(ByteReader& data, size_t imageCount, const Visitor& visit) {
  SquishBytes file(data);
  uint16_t stored = 0;
  // Reads past the end succeed with zeros, so RanShort is what tells a missing count from a real
  // 0.
  if (!file.Skip(kSkippedBytes) || !file.ReadU16(stored) || file.RanShort()) {
    if (imageCount > 0) DebugLog("WARN: old sprite file: the image data is missing\n");
    return 0;
  }
  // The count is signed: a stored 0xFFFF is -1 and gives no frames.
  const auto frameCount = static_cast<int16_t>(stored);
  const size_t count = std::min(imageCount, static_cast<size_t>(std::max<int16_t>(frameCount, 0)));
  bool shortLogged = false;
  for (size_t k = 0; k < count; ++k) {
    CelFrame frame;
    const bool whole = frame.Read(file);
    // A damaged frame shows the cels read before the damage, if any.
    CelFrameImage image = whole || !frame.GetCels().empty() ? frame.MakeImage() : CelFrameImage();
    if (whole && image.IsEmpty() && frame.GetWidth() > 0 && frame.GetHeight() > 0) {
      DebugLog("WARN: old sprite file: image %zu (%d x %d, %d bits) cannot be shown\n", k + 1, frame.GetWidth(),
               frame.GetHeight(), frame.GetBitsPerPixel());
    }
    visit(k, image);
    // The visitor has already had this partial image, but the result counts full frames only:
    // damage at k = 2 returns 2. The next frame's position is unknown, so reading ends.
    if (!whole) {
      DebugLog("WARN: old sprite file: image %zu is damaged; the images from %zu on are left out\n", k + 1, k + 2);
      return k;
    }
    if (file.RanShort() && !shortLogged) {
      DebugLog("WARN: old sprite file: the image data runs out in image %zu; what is missing reads as zeros\n", k + 1);
      shortLogged = true;
    }
  }
  return count;
}

bool LegacySpriteImages::Read(ByteReader& data, DisplayDevice* device, size_t imageCount,
                              std::vector<DrawingSurfacePtr>& images) {
  // Sized first, so every placement has an entry, empty until a surface is made, even without a
  // device.
  images.resize(imageCount);
  if (!device) return true;
  bool palettedLogged = false;
  Decode(data, imageCount, [&](size_t index, CelFrameImage& image) {
    if (image.IsEmpty()) return;
    // The game gives palette-index frames no pixel format: they show nothing.
    if (image.sourceBitsPerPixel == kPalettedBitsPerPixel) {
      if (!palettedLogged) DebugLog("WARN: old sprite file: 8-bit images are not shown\n");
      palettedLogged = true;
      return;
    }
    images[index] = DrawingSurfacePtr(device->CreateSurfaceFromPixels(image.pixels.data(), image.width, image.height,
                                                                      image.pitch, image.format, SurfaceKind::Default,
                                                                      Color::TransparentMagenta()));
  });
  return true;
}

}  // namespace Qel

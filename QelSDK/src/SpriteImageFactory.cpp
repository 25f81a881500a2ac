#include "SpriteImageFactory.h"

#include <vector>

#include "Color.h"
#include "DisplayDevice.h"
#include "MaxImageSize.h"
#include "SurfaceKind.h"

namespace Qel {

DrawingSurfacePtr SpriteImageFactory::MakeFromPixels(DisplayDevice* device, const void* pixels, int width, int height,
                                                     int pitch, const PixelFormat& format) {
  if (!device) return nullptr;
  int maxWidth = 0;
  int maxHeight = 0;
  GetMaxImageSize(maxWidth, maxHeight);
  // Images beyond the maximum size become tiled surfaces once those are in
  // the engine; until then they are made whole.
  (void)maxWidth;
  (void)maxHeight;
  return DrawingSurfacePtr(device->CreateSurfaceFromPixels(pixels, width, height, pitch, format, SurfaceKind::Default,
                                                           Color::TransparentMagenta()));
}

DrawingSurfacePtr SpriteImageFactory::Make(const SpriteImageBlock& block, DisplayDevice* device, bool keepCompressed) {
  if (!device || !block.IsUsable()) return nullptr;
  // Kept-compressed images are inflated now until compressed surfaces are in
  // the engine.
  (void)keepCompressed;
  std::vector<uint8_t> pixels;
  if (!block.Decode(pixels)) return nullptr;
  return MakeFromPixels(device, pixels.data(), block.width, block.height, block.pitch, block.format);
}

}  // namespace Qel

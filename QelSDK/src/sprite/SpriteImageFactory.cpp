/*
 * Turns a sprite image block into a surface by one of three routes. A zlib block can be handed
 * over still packed; otherwise the block is decoded and its rows go to MakeFromPixels, which
 * chooses between tiles and a single surface by the maximum image size.
 */
#include "QelSDK/src/sprite/SpriteImageFactory.h"

#include <vector>

#include "QelSDK/src/surface/Color.h"
#include "QelSDK/src/surface/CompressedSurface.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/MaxImageSize.h"
#include "QelSDK/src/surface/MultiSurface.h"
#include "QelSDK/src/surface/SurfaceKind.h"

namespace Qel {

DrawingSurfacePtr SpriteImageFactory::MakeFromPixels(DisplayDevice* device, const void* pixels, int width, int height,
                                                     int pitch, const PixelFormat& format) {
  if (!device) return nullptr;
  int maxWidth = 0;
  int maxHeight = 0;
  GetMaxImageSize(maxWidth, maxHeight);
  // One side over the limit is enough for tiles; an image exactly at the limit still gets a single
  // surface.
  if (width > maxWidth || height > maxHeight) {
    return DrawingSurfacePtr(MultiSurface::Create(device, maxWidth, maxHeight, pixels, width, height, pitch, format,
                                                  SurfaceKind::Default, Color::TransparentMagenta()));
  }
  return DrawingSurfacePtr(device->CreateSurfaceFromPixels(pixels, width, height, pitch, format, SurfaceKind::Default,
                                                           Color::TransparentMagenta()));
}

DrawingSurfacePtr SpriteImageFactory::Make(const SpriteImageBlock& block, DisplayDevice* device, bool keepCompressed) {
  // Checked here as well as in Decode, because the compressed route below does not call Decode.
  if (!device || !block.IsUsable()) return nullptr;
  // This route copies the stored bytes, since block.data is only a view of the file buffer, which
  // SpriteLoader::Load frees when it returns.
  if (keepCompressed && block.storage == SpriteImageBlock::kStorageZlib) {
    // Inflated on first use; the surface checks the stream itself then.
    return std::make_shared<CompressedSurface>(device, std::vector<uint8_t>(block.data.begin(), block.data.end()),
                                               block.width, block.height, block.pitch, block.format,
                                               SurfaceKind::Default, Color::TransparentMagenta());
  }
  std::vector<uint8_t> pixels;
  if (!block.Decode(pixels)) return nullptr;
  return MakeFromPixels(device, pixels.data(), block.width, block.height, block.pitch, block.format);
}

}  // namespace Qel

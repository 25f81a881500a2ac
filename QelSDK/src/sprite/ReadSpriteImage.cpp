/*
 * Parses one image block and passes it to the factory; a surface that cannot be made still counts
 * as a successful read.
 */
#include "QelSDK/src/sprite/ReadSpriteImage.h"

#include "QelSDK/src/sprite/SpriteImageBlock.h"
#include "QelSDK/src/sprite/SpriteImageFactory.h"

namespace Qel {

bool ReadSpriteImage(int, DrawingSurfacePtr& out, DisplayDevice* device, ByteReader& reader, bool keepCompressed) {
  out.reset();
  SpriteImageBlock block;
  if (!SpriteImageBlock::Read(reader, block, nullptr)) return false;
  out = SpriteImageFactory::Make(block, device, keepCompressed);
  return true;
}

}  // namespace Qel

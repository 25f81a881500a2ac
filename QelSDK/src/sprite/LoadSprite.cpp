/*
 * Reads the stream into memory, decodes the bytes into a SpriteInfo and builds the sprite from it.
 * A failure at either of the first two steps is logged and gives null.
 */
#include "QelSDK/src/sprite/LoadSprite.h"

#include <vector>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/sprite/SpriteLoader.h"

namespace Qel {

SpritePtr LoadSprite(Stream* stream, DisplayDevice* device, int trackLayer, TimeSource* clock, int clockMode,
                     SpriteInfo* info) {
  if (!stream) return nullptr;
  std::vector<uint8_t> bytes;
  if (!SpriteLoader::ReadStream(*stream, bytes)) {
    DebugLog("ERROR: sprite stream could not be read\n");
    return nullptr;
  }
  SpriteInfo data;
  std::string error;
  if (!SpriteLoader::Decode(bytes, device, false, data, &error)) {
    DebugLog("ERROR: damaged sprite: %s\n", error.c_str());
    return nullptr;
  }
  SpritePtr sprite = SpriteLoader::Build(data, trackLayer, clock, clockMode);
  // Moved out only after Build has used it; on failure the caller's info stays untouched.
  if (info) *info = std::move(data);
  return sprite;
}

}  // namespace Qel

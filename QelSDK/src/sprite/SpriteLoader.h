#pragma once
// The sprite cache: loads sprite files (resource type "qela") by name hash
// through the resource manager, keeps each parsed file with its image surfaces
// and builds sprites from it. Every sprite gets its own animations, tracks,
// events and sounds; only the images are shared between the sprites of one
// file. As a periodical it drops, each tick, the files whose first image no
// sprite holds any more, and those without images (a file whose first image
// could not be made stays until the loader goes).
//
// A file that cannot be opened or is damaged gives a null sprite (with the
// reason in the debug log); the caller decides whether that is fatal
// (FailureText gives the game's message). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/sprite/Sprite.h"
#include "QelSDK/src/sprite/SpriteInfo.h"
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

class DisplayDevice;
class TimeSource;

class SpriteLoader : public Periodical {
 public:
  static constexpr uint32_t kResourceType = 0x71656C61;  // "qela"

  SpriteLoader() = default;
  ~SpriteLoader() override = default;
  SpriteLoader(const SpriteLoader&) = delete;
  SpriteLoader& operator=(const SpriteLoader&) = delete;

  // The target (or a new sprite) filled with the file's animations under the
  // ids 0, 1, 2... in file order; null (the target untouched) when the file is
  // neither cached nor loadable. info, when given, receives the parsed file.
  SpritePtr Load(uint32_t nameHash, DisplayDevice* device, int trackLayer, TimeSource* clock, int clockMode,
                 bool keepCompressed, const SpritePtr& target = nullptr, SpriteInfo* info = nullptr);

  // The purge: drops every file whose first image is held by the cache alone,
  // and every file without images.
  int Update() override;

  // What went wrong with the file when the last Load gave null: where it lies
  // and what is wrong with it ("resources/universal/Fish.qel, member
  // Fish.qela: the sprite file is damaged: ..."); empty when no source lists it.
  const std::string& GetLastFailure() const { return lastFailure_; }

  bool IsCached(uint32_t nameHash) const { return cache_.count(nameHash) != 0; }
  size_t GetCacheSize() const { return cache_.size(); }
  void Clear() { cache_.clear(); }

  // Parses a whole sprite file and makes its images with the device.
  static bool Decode(std::span<const uint8_t> bytes, DisplayDevice* device, bool keepCompressed, SpriteInfo& out,
                     std::string* error = nullptr);
  // Builds the sprite of a parsed file into the target or a new sprite.
  static SpritePtr Build(const SpriteInfo& data, int trackLayer, TimeSource* clock, int clockMode,
                         const SpritePtr& target = nullptr);
  // The rest of a stream, from its position to its end.
  static bool ReadStream(Stream& stream, std::vector<uint8_t>& bytes);
  // "Failed to load sprite '<name>'\n".
  static std::string FailureText(const std::string& spriteName);

 private:
  std::map<uint32_t, SpriteInfo> cache_;
  std::string lastFailure_;
};

}  // namespace Qel

/*
 * Turns a sprite resource into a playable sprite in three stages: ReadStream collects the bytes,
 * Decode parses them and makes the images, and Build creates animations and tracks from the
 * result. Load runs the first two only for a file that is not in the cache, then builds from the
 * cached entry. The cache and the sprites share the image surfaces by shared pointer, and Update
 * uses the reference count of the first image to decide when an entry can go.
 */
#include "QelSDK/src/sprite/SpriteLoader.h"

#include <cstdio>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/resources/ZipEntry.h"
#include "QelSDK/src/sprite/Animation.h"
#include "QelSDK/src/sprite/FramePauseEvent.h"
#include "QelSDK/src/sprite/FrameSoundEvent.h"
#include "QelSDK/src/sprite/FrameSoundTriggerEvent.h"
#include "QelSDK/src/sprite/FrameTrack.h"
#include "QelSDK/src/sprite/LegacySpriteImageReader.h"
#include "QelSDK/src/sprite/SpriteFile.h"
#include "QelSDK/src/sprite/SpriteImageFactory.h"
#include "QelSDK/src/streams/ResourceKey.h"

namespace Qel {

bool SpriteLoader::ReadStream(Stream& stream, std::vector<uint8_t>& bytes) {
  bytes.clear();
  uint8_t chunk[64 * 1024];
  for (;;) {
    uint32_t count = sizeof chunk;
    const bool ok = stream.Read(chunk, count);
    // A count beyond the chunk would make the insert below read past the array.
    if (count > sizeof chunk) return false;
    bytes.insert(bytes.end(), chunk, chunk + count);
    // A failed read still counts as the end of the stream when it reports no error or the end of
    // its data; the bytes it delivered were appended above.
    if (!ok) {
      const int error = stream.TakeError();
      return error == kStreamOk || error == kStreamEndOfData;
    }
    // A successful read that comes back short ends the loop. With full reads, 150000 bytes arrive
    // as 65536, 65536 and 18928; a size that is an exact multiple of the chunk takes one more
    // read.
    if (count < sizeof chunk) return true;
  }
}

std::string SpriteLoader::FailureText(const std::string& spriteName) {
  return "Failed to load sprite '" + spriteName + "'\n";
}

bool SpriteLoader::Decode(std::span<const uint8_t> bytes, DisplayDevice* device, bool keepCompressed, SpriteInfo& out,
                          std::string* error) {
  SpriteFile file;
  if (!file.Parse(bytes, error)) return false;
  if (file.GetVersion() < SpriteFile::kCurrentVersion) {
    DebugLog("loading version %d sprite: you should convert it to 7 or higher\n", file.GetVersion());
  }
  if (file.GetShortImage() > 0) {
    DebugLog("WARN: sprite image %d: %s; it and the images after it are not shown\n", file.GetShortImage(),
             file.GetShortReason().c_str());
  }

  // Filled locally and moved to out at the end, so a failure in the cel frames leaves the caller's
  // data as it was.
  SpriteInfo info;
  info.defaultDuration = file.GetDefaultDuration();
  info.records = std::move(file.GetRecords());
  const auto& placements = file.GetPlacements();
  info.images.resize(placements.size());
  for (size_t i = 0; i < placements.size(); ++i) info.images[i].offset = placements[i];

  // Parse sizes the blocks to the placements, so one index serves both. Blocks left empty after a
  // short image are not usable, and Make gives null for them. An older file without a legacy
  // reader keeps its placements, with null images.
  if (file.GetVersion() >= SpriteFile::kCurrentVersion) {
    const auto& blocks = file.GetImages();
    for (size_t i = 0; i < blocks.size(); ++i) {
      info.images[i].image = SpriteImageFactory::Make(blocks[i], device, keepCompressed);
    }
  } else if (const auto& legacy = GetLegacySpriteImageReader()) {
    std::vector<DrawingSurfacePtr> images(placements.size());
    ByteReader data(file.GetLegacyImageData());
    if (!legacy(data, device, placements.size(), images)) {
      if (error) *error = "the cel frames are damaged";
      return false;
    }
    for (size_t i = 0; i < images.size() && i < info.images.size(); ++i) info.images[i].image = std::move(images[i]);
  }
  out = std::move(info);
  return true;
}

// Builds into the target when one is given. The animation ids are the record positions, which is
// also what nextIndex refers to when records are chained.
SpritePtr SpriteLoader::Build(const SpriteInfo& data, int trackLayer, TimeSource* clock, int clockMode,
                              const SpritePtr& target) {
  SpritePtr sprite = target ? target : std::make_shared<Sprite>();
  const auto imageCount = static_cast<int>(data.images.size());
  // Frames of one build that name the same sound share it.
  std::map<uint32_t, std::shared_ptr<FrameSoundEvent>> sounds;

  for (size_t i = 0; i < data.records.size(); ++i) {
    const SpriteAnimationRecord& record = data.records[i];
    auto animation = std::make_shared<Animation>(clock, clockMode);
    auto track = std::make_shared<FrameTrack>();
    for (const SpriteFrameRecord& stored : record.frames) {
      // Both deltas add to the file's default: 100 with a record delta of -20 and a frame delta of
      // 5 gives 85. The sum is an int, so it can exceed the 16-bit range of its parts.
      const int duration = int{data.defaultDuration} + record.durationDelta + stored.durationDelta;
      FrameTrack::Frame frame;
      // Stored indices start at 1. Zero, a negative index or one past the list gives a frame
      // without an image, which still takes up its duration.
      if (stored.imageIndex >= 1 && stored.imageIndex <= imageCount) {
        const SpriteImagePlacement& placement = data.images[static_cast<size_t>(stored.imageIndex - 1)];
        frame.image = placement.image;
        frame.offset = placement.offset;
      }
      const std::string& text = stored.eventText;
      // Text in brackets becomes a trigger event without them: "[hit]" passes on "hit". Other text
      // that is not empty names a sound, and so does "[]", which has nothing between its brackets.
      if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
        frame.events.push_back(std::make_shared<FrameSoundTriggerEvent>(text.substr(1, text.size() - 2)));
      } else if (!text.empty()) {
        auto& sound = sounds[HashName(text)];
        if (!sound) sound = std::make_shared<FrameSoundEvent>(MakeFrameSound(text));
        frame.events.push_back(sound);
      }
      // Equal limits add no pause, which covers frames stored without one, as both limits are then
      // 0.
      if (stored.pauseMin < stored.pauseMax) {
        frame.events.push_back(std::make_shared<FramePauseEvent>(track.get(), stored.pauseMin, stored.pauseMax));
      }
      track->InsertFrame(-1, duration, frame);
    }
    animation->AddTrack(0, track, trackLayer);
    // An end mode that the switch does not know leaves the animation looping.
    int endMode = Animation::kEndLoop;
    switch (record.endMode) {
      case SpriteAnimationRecord::kEndStop:
        endMode = Animation::kEndStop;
        break;
      case SpriteAnimationRecord::kEndHold:
        endMode = Animation::kEndHold;
        break;
      // A chained animation stops at its own end; the sprite is told which one comes next.
      case SpriteAnimationRecord::kEndChain:
        sprite->SetNextAnimation(static_cast<int>(i), record.nextIndex);
        endMode = Animation::kEndStop;
        break;
      default:
        break;
    }
    animation->SetLoopMode(endMode);
    sprite->InsertAnimation(static_cast<int>(i), animation);
  }
  return sprite;
}

// The device and keepCompressed matter only when the file is not cached yet: a hit reuses the
// surfaces of the earlier load, whatever is passed now.
SpritePtr SpriteLoader::Load(uint32_t nameHash, DisplayDevice* device, int trackLayer, TimeSource* clock, int clockMode,
                             bool keepCompressed, const SpritePtr& target, SpriteInfo* info) {
  auto cached = cache_.find(nameHash);
  lastFailure_.clear();
  if (cached == cache_.end()) {
    ResourceManager* resources = GetResourceManager();
    StreamPtr stream = resources->Open(nameHash, kResourceType);
    if (!stream) {
      lastFailure_ = resources->DescribeOpenFailure(nameHash, kResourceType);
      return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!ReadStream(*stream, bytes)) {
      const auto* member = dynamic_cast<const ZipEntry*>(stream.get());
      const std::string why = member && *member->GetProblem() ? member->GetProblem() : "it cannot be read";
      lastFailure_ = resources->Locate(nameHash, kResourceType) + ": " + why;
      DebugLog("ERROR: sprite %08x could not be read\n", nameHash);
      return nullptr;
    }
    stream.reset();
    SpriteInfo data;
    std::string error;
    // The parsed blocks point into bytes, which therefore has to live until Decode has made the
    // images from them.
    if (!Decode(bytes, device, keepCompressed, data, &error)) {
      lastFailure_ = resources->Locate(nameHash, kResourceType) + ": the sprite file is damaged: " + error;
      DebugLog("ERROR: sprite %08x is damaged: %s\n", nameHash, error.c_str());
      return nullptr;
    }
    // Only a decoded file gets here, so after a failure the next Load opens the resource again.
    cached = cache_.emplace(nameHash, std::move(data)).first;
  }
  SpritePtr sprite = Build(cached->second, trackLayer, clock, clockMode, target);
  // The copy shares the image surfaces, so while the caller keeps it, Update sees the first image
  // as held and keeps the file.
  if (info) *info = cached->second;
  return sprite;
}

int SpriteLoader::Update() {
  // Only the first image is looked at. The sprites hold their images
  // themselves, so a file dropped while a sprite still shows its other images
  // leaves them drawn; a later load of it reads the file again.
  for (auto entry = cache_.begin(); entry != cache_.end();) {
    const auto& images = entry->second.images;
    // A count of 1 is the cache's own reference. A null image has a count of 0 and so does not
    // match.
    const bool drop = images.empty() || images.front().image.use_count() == 1;
    entry = drop ? cache_.erase(entry) : std::next(entry);
  }
  return 0;
}

}  // namespace Qel

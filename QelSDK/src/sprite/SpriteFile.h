#pragma once
// The parsed form of a sprite file (resource type "qela"), versions 1 to 7,
// little-endian: a default frame duration, animation records and image
// placements, then the images: for version 7 one SpriteImageBlock per
// placement, for older versions cel frames (read by the legacy image reader).
// No version is refused: one above 7 reads as version 7, one below 1 as the
// versions below 5 read.
//
// Every count and length is checked against the data: a file that ends early
// in its header, records or placements, or whose counts do not fit in it,
// fails to parse with a reason. A version-7 file that ends inside its images
// parses: the image that runs short and those after it are empty blocks (no
// surface), and GetShortImage names the first of them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/sprite/SpriteAnimationRecord.h"
#include "QelSDK/src/sprite/SpriteImageBlock.h"

namespace Qel {

class SpriteFile {
 public:
  static constexpr int32_t kCurrentVersion = 7;
  static constexpr uint32_t kTag = 0x616C6571;  // "qela" as stored

  // Parses `bytes`, which must outlive the image blocks (they point into it).
  bool Parse(std::span<const uint8_t> bytes, std::string* error = nullptr);

  int32_t GetVersion() const { return version_; }
  int16_t GetDefaultDuration() const { return defaultDuration_; }
  const std::vector<SpriteAnimationRecord>& GetRecords() const { return records_; }
  std::vector<SpriteAnimationRecord>& GetRecords() { return records_; }
  const std::vector<Point>& GetPlacements() const { return placements_; }
  // Version 7: one block per placement.
  const std::vector<SpriteImageBlock>& GetImages() const { return images_; }
  // Below version 7: the image data after the placements (cel frames).
  std::span<const uint8_t> GetLegacyImageData() const { return legacyImageData_; }
  // The 1-based number of the first image whose data runs short (0: none), and why.
  int GetShortImage() const { return shortImage_; }
  const std::string& GetShortReason() const { return shortReason_; }

 private:
  bool ParseRecord(ByteReader& reader, SpriteAnimationRecord& record);
  bool ParseFrame(ByteReader& reader, SpriteFrameRecord& frame);

  int32_t version_ = 0;
  int16_t defaultDuration_ = 0;
  std::vector<SpriteAnimationRecord> records_;
  std::vector<Point> placements_;
  std::vector<SpriteImageBlock> images_;
  std::span<const uint8_t> legacyImageData_;
  int shortImage_ = 0;
  std::string shortReason_;
};

}  // namespace Qel

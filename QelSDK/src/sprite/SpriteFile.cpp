#include "QelSDK/src/sprite/SpriteFile.h"

#include <algorithm>

#include "base/ByteReader.h"

namespace Qel {
namespace {

// A length byte and that many bytes of text; the text ends at its first zero
// byte, as files whose length counts the terminating zero have it.
std::string ReadText(ByteReader& reader) {
  const uint8_t length = reader.U8();
  const auto bytes = reader.Span(length);
  return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t{0}));
}

void SkipText(ByteReader& reader) { reader.Skip(reader.U8()); }

bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

bool SpriteFile::ParseFrame(ByteReader& reader, SpriteFrameRecord& frame) {
  const int32_t v = version_;
  frame.imageIndex = reader.I16();
  frame.flags = reader.U32();
  if (v < 5 && (frame.flags & SpriteFrameRecord::kHasLegacyValue)) reader.Skip(2);
  if (frame.flags & SpriteFrameRecord::kHasDurationDelta) frame.durationDelta = reader.I16();
  if (frame.flags & SpriteFrameRecord::kHasEvent) frame.eventText = ReadText(reader);
  if (v < 7) {
    if (frame.flags & SpriteFrameRecord::kHasLegacyText1) {
      SkipText(reader);
      reader.Skip(2);
    }
    if (frame.flags & SpriteFrameRecord::kHasLegacyText2) SkipText(reader);
    if (frame.flags & SpriteFrameRecord::kHasLegacyText3) SkipText(reader);
    if (frame.flags & SpriteFrameRecord::kHasLegacyText4) SkipText(reader);
  }
  if (frame.flags & SpriteFrameRecord::kHasPause) {
    frame.pauseMin = reader.I16();
    frame.pauseMax = reader.I16();
  }
  return reader.Ok();
}

bool SpriteFile::ParseRecord(ByteReader& reader, SpriteAnimationRecord& record) {
  const int32_t v = version_;
  const int16_t frameCount = reader.I16();
  record.flags = reader.U32();
  if (v < 7 && (record.flags & SpriteAnimationRecord::kHasLegacyValue)) reader.Skip(2);
  if (record.flags & SpriteAnimationRecord::kHasDurationDelta) record.durationDelta = reader.I16();
  if (v == 5 || v == 6) {
    if (record.flags & SpriteAnimationRecord::kHasLegacyValue2) reader.Skip(2);
    if (record.flags & SpriteAnimationRecord::kHasLegacyValue3) reader.Skip(2);
  }
  record.endMode = v >= 5 ? reader.I16() : SpriteAnimationRecord::kEndStop;
  if (v >= 5 && record.endMode == SpriteAnimationRecord::kEndChain) record.nextIndex = reader.I16();
  if ((v == 5 || v == 6) && record.endMode == 4) reader.Skip(4);
  SkipText(reader);  // the name is not kept
  // Each frame takes at least six bytes.
  if (!reader.Ok() || frameCount < 0 || static_cast<size_t>(frameCount) * 6 > reader.Remaining()) return false;
  record.frames.resize(static_cast<size_t>(frameCount));
  for (SpriteFrameRecord& frame : record.frames) {
    if (!ParseFrame(reader, frame)) return false;
  }
  return true;
}

bool SpriteFile::Parse(std::span<const uint8_t> bytes, std::string* error) {
  *this = SpriteFile();
  ByteReader reader(bytes);
  reader.Skip(4);  // the tag is not interpreted
  version_ = reader.I32();
  if (!reader.Ok()) return Fail(error, "the file is too short for a sprite header");
  // Every field depends on the version through a comparison, so any version
  // reads: those above 7 as 7, those below 1 as the oldest.
  const int32_t v = version_;
  if (v < 5) reader.Skip(4);
  if (v < 7) reader.Skip(4);
  if (v == 5 || v == 6) reader.Skip(4);
  defaultDuration_ = reader.I16();
  if (v < 7) reader.Skip(2);
  const int16_t animationCount = reader.I16();
  if (!reader.Ok()) return Fail(error, "the sprite header runs past the end of the file");
  // A record takes at least its frame count, flags and name length, and from
  // version 5 its end mode.
  const size_t smallestRecord = v >= 5 ? 9 : 7;
  if (animationCount < 0 || static_cast<size_t>(animationCount) * smallestRecord > reader.Remaining()) {
    return Fail(error, "animation count " + std::to_string(animationCount) + " does not fit in the file");
  }
  records_.resize(static_cast<size_t>(animationCount));
  for (size_t i = 0; i < records_.size(); ++i) {
    if (!ParseRecord(reader, records_[i])) {
      return Fail(error, "animation record " + std::to_string(i) + " is damaged or runs past the end of the file");
    }
  }

  const int16_t imageCount = reader.I16();
  const size_t placementSize = v < 5 ? 4 : 8;
  if (!reader.Ok() || imageCount < 0 || static_cast<size_t>(imageCount) * placementSize > reader.Remaining()) {
    return Fail(error, "image count " + std::to_string(imageCount) + " does not fit in the file");
  }
  placements_.resize(static_cast<size_t>(imageCount));
  for (Point& placement : placements_) {
    if (v < 5) {
      placement.x = reader.I16();
      placement.y = reader.I16();
    } else {
      placement.x = reader.I32();
      placement.y = reader.I32();
      if (v < 7 && (reader.U32() & 0x01)) reader.Skip(8);
    }
  }
  if (!reader.Ok()) return Fail(error, "the image placements run past the end of the file");

  if (v < 7) {
    legacyImageData_ = reader.Rest();
    return true;
  }
  // An image whose data runs short has no surface, nor have the images after
  // it; the rest of the file loads.
  images_.resize(placements_.size());
  for (size_t i = 0; i < images_.size(); ++i) {
    std::string reason;
    if (!SpriteImageBlock::Read(reader, images_[i], &reason)) {
      images_[i] = SpriteImageBlock();
      shortImage_ = static_cast<int>(i) + 1;
      shortReason_ = reason;
      break;
    }
  }
  return true;
}

}  // namespace Qel

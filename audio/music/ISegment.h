#pragma once
// A segment: a piece of music (or a sound) played by a performance.

#include "audio/core/IPlayable.h"
#include "audio/music/SegmentDesc.h"

namespace Audio {

class ISegment : public IPlayable {
 public:
  virtual bool Init(const SegmentDesc& desc) = 0;
};

using SegmentPtr = AudioPtr<ISegment>;

}  // namespace Audio

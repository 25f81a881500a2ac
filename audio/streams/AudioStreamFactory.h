#pragma once
// The library's own stream factory: pooled file streams.

#include "audio/core/IAudioStreamFactory.h"

namespace Audio {

class AudioStreamFactory final : public IAudioStreamFactory {
 public:
  bool CreateStream(AudioStreamPtr& stream) override;
};

}  // namespace Audio

#pragma once

#include "audio/core/IAudioStream.h"

namespace Audio {

class IAudioStreamFactory {
 public:
  virtual ~IAudioStreamFactory() = default;
  // A new stream holding one reference for the caller.
  virtual bool CreateStream(AudioStreamPtr& stream) = 0;
};

}  // namespace Audio

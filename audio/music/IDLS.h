#pragma once
// An instrument collection (a DLS file, or a SoundFont) that segments can play with.

#include <string>

#include "audio/core/IAudioBase.h"

namespace Audio {

class IDLS : public IAudioBase {
 public:
  virtual bool Init(const std::string& path) = 0;
  // Loads the collection unless it is loaded and counts one more user.
  virtual bool EnsureLoaded() = 0;
  // Unloads the collection when it is loaded and counts one user less.
  virtual bool EnsureUnloaded() = 0;
};

using DLSPtr = AudioPtr<IDLS>;

}  // namespace Audio

#pragma once
// An audio script: number variables and routines that play, queue and stop
// segments (the format is described in the README).

#include <string>

#include "audio/core/IAudioBase.h"
#include "audio/music/AudioScriptDesc.h"

namespace Audio {

class IAudioScript : public IAudioBase {
 public:
  virtual bool Init(const AudioScriptDesc& desc) = 0;
  virtual bool SetVariableNumber(const std::string& name, int value) = 0;
  virtual bool GetVariableNumber(const std::string& name, int& value) = 0;
  virtual bool CallRoutine(const std::string& name) = 0;
};

using AudioScriptPtr = AudioPtr<IAudioScript>;

}  // namespace Audio

/*
 * Adds playback control and state queries to the pooled, loadable object; implementers define all
 * of them.
 */
#pragma once

#include "audio/core/IAudioBase.h"

namespace Audio {

class IPlayable : public IAudioBase {
 public:
  virtual bool Play() = 0;
  virtual bool Pause() = 0;
  virtual bool Stop() = 0;
  virtual bool IsPlaying() = 0;
  virtual bool IsPaused() = 0;
  virtual bool IsLooping() = 0;
};

}  // namespace Audio

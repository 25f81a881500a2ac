#pragma once
// The 3D parameters of one sound buffer and of the listener, as the mixer uses
// them once committed.

#include <cstdint>

#include "platform/sound/SoundVector.h"

namespace Platform {

// Processing modes of a 3D buffer.
inline constexpr uint32_t kMode3DNormal = 0;        // position in world coordinates
inline constexpr uint32_t kMode3DHeadRelative = 1;  // position relative to the listener
inline constexpr uint32_t kMode3DDisabled = 2;      // no 3D processing: played as a centred 2D sound

inline constexpr uint32_t kConeAngleFull = 360;

struct Buffer3DParams {
  SoundVector position;
  SoundVector velocity;
  uint32_t insideConeAngle = kConeAngleFull;
  uint32_t outsideConeAngle = kConeAngleFull;
  SoundVector coneOrientation{0.0f, 0.0f, 1.0f};
  int32_t coneOutsideVolume = 0;  // hundredths of a decibel
  float minDistance = 1.0f;
  float maxDistance = 1000000000.0f;
  uint32_t mode = kMode3DNormal;

  bool operator==(const Buffer3DParams&) const = default;
};

struct ListenerParams {
  SoundVector position;
  SoundVector velocity;
  SoundVector front{0.0f, 0.0f, 1.0f};
  SoundVector top{0.0f, 1.0f, 0.0f};
  float distanceFactor = 1.0f;  // metres per unit
  float rolloffFactor = 1.0f;
  float dopplerFactor = 1.0f;

  bool operator==(const ListenerParams&) const = default;
};

}  // namespace Platform

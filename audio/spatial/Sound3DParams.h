#pragma once
// The 3D block of a 3D sound: everything ISound3D::SetAll3D and GetAll3D exchange.

#include <cstdint>

#include "platform/sound/SoundVector.h"

namespace Audio {

using Vector3 = Platform::SoundVector;

// Processing modes (the mixer's values).
inline constexpr uint32_t kMode3DNormal = 0;
inline constexpr uint32_t kMode3DHeadRelative = 1;
inline constexpr uint32_t kMode3DDisabled = 2;

struct Sound3DParams {
  Vector3 position;
  Vector3 velocity;
  Vector3 coneOrientation{0.0f, 0.0f, 1.0f};
  uint32_t insideConeAngle = 360;   // degrees
  uint32_t outsideConeAngle = 360;  // degrees
  float coneOutsideVolume = 1.0f;   // factor 0..1
  float minDistance = 1.0f;
  float maxDistance = 1000.0f;
  uint32_t mode = kMode3DNormal;
  float volume = 1.0f;
  float frequency = 1.0f;  // factor of the data's own rate
  int playPosition = 0;    // bytes

  bool operator==(const Sound3DParams&) const = default;
};

}  // namespace Audio

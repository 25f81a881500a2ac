#pragma once
// How the mixer places a 3D buffer: the gains of the two output channels and
// the pitch factor, from the buffer's and the listener's committed parameters.
// Distance attenuation follows the inverse-distance rolloff (halving per
// doubling beyond the minimum distance at rolloff 1, no further attenuation
// beyond the maximum distance, or silence there when the buffer mutes at its
// maximum distance); the pan comes from the angle of the sound to the
// listener's right; the cone attenuates a sound that faces away; the Doppler
// shift uses the speeds along the line between the two.

#include "platform/sound/Sound3DParams.h"

namespace Platform {

struct SpatialGains {
  float left = 1.0f;
  float right = 1.0f;
  float pitch = 1.0f;
};

class Spatializer {
 public:
  static constexpr float kSpeedOfSound = 343.3f;  // metres per second
  static constexpr float kMinPitch = 0.25f;
  static constexpr float kMaxPitch = 4.0f;

  static SpatialGains Place(const Buffer3DParams& buffer, const ListenerParams& listener, bool muteAtMaxDistance);
  // The factor of the distance rolloff alone.
  static float DistanceGain(float distance, float minDistance, float maxDistance, float rolloff);
  // The factor of the cone alone; `angle` in degrees between the cone's axis
  // and the direction to the listener.
  static float ConeGain(float angle, uint32_t insideAngle, uint32_t outsideAngle, int32_t outsideVolume);
};

}  // namespace Platform

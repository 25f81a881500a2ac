/*
 * Turns the 3D parameters of a buffer and of the listener into left and right gains and a pitch
 * factor. Place brings the sound into the listener's frame, multiplies the distance and cone
 * gains, splits the product between the two sides and lastly derives the Doppler pitch. The
 * functions work on their arguments alone and take no lock.
 */
#include "platform/sound/Spatializer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/sound/SoundBuffer.h"

namespace Platform {

namespace {

// An amplitude falls tenfold every 20 dB, hence the 2000: -2000 gives 0.1. The minimum volume is
// made exact silence, where the formula would still give 0.00001.
float DecibelGain(int32_t hundredthsDb) {
  if (hundredthsDb <= SoundBuffer::kVolumeMin) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

}  // namespace

// The gain stops falling at maxDistance. With a minimum of 1 and a rolloff of 1, distance 4 gives
// 1 / (1 + 3) = 0.25; a rolloff of 2 gives 1 / 7.
float Spatializer::DistanceGain(float distance, float minDistance, float maxDistance, float rolloff) {
  if (minDistance <= 0.0f) return 1.0f;
  const float d = std::min(distance, std::max(maxDistance, minDistance));
  if (d <= minDistance) return 1.0f;
  return minDistance / (minDistance + std::max(rolloff, 0.0f) * (d - minDistance));
}

float Spatializer::ConeGain(float angle, uint32_t insideAngle, uint32_t outsideAngle, int32_t outsideVolume) {
  // Cone angles are full widths while angle is measured from the axis, so they are halved. The
  // outside is raised to at least the inside, and the two returns below then leave a nonzero
  // divisor for share.
  const float inside = static_cast<float>(std::min(insideAngle, kConeAngleFull)) * 0.5f;
  const float outside = std::max(static_cast<float>(std::min(outsideAngle, kConeAngleFull)) * 0.5f, inside);
  if (angle <= inside) return 1.0f;
  if (angle >= outside) return DecibelGain(outsideVolume);
  // Between the two cones the attenuation grows evenly in decibels.
  const float share = (angle - inside) / (outside - inside);
  return DecibelGain(static_cast<int32_t>(static_cast<float>(outsideVolume) * share));
}

SpatialGains Spatializer::Place(const Buffer3DParams& buffer, const ListenerParams& listener, bool muteAtMaxDistance) {
  SpatialGains gains;
  if (buffer.mode == kMode3DDisabled) return gains;

  // The sound's position in the listener's frame: x right, y up, z front.
  SoundVector local;
  SoundVector toSoundWorld;
  if (buffer.mode == kMode3DHeadRelative) {
    local = buffer.position;
    toSoundWorld = buffer.position;
  } else {
    const SoundVector front = listener.front.Normalized();
    // Takes the part along front out of top, so the axes are at right angles even when the
    // listener's two vectors are not.
    SoundVector top = (listener.top - front * listener.top.Dot(front)).Normalized();
    if (top == SoundVector{}) top = {0.0f, 1.0f, 0.0f};
    const SoundVector right = top.Cross(front);
    toSoundWorld = buffer.position - listener.position;
    local = {toSoundWorld.Dot(right), toSoundWorld.Dot(top), toSoundWorld.Dot(front)};
  }
  float distance = local.Length();
  // Far-apart positions can overflow the sums above: such a sound is as far
  // as it can be, in no particular direction.
  const bool overflowed = !std::isfinite(distance);
  if (overflowed) {
    distance = std::numeric_limits<float>::infinity();
    local = {};
    toSoundWorld = {};
  }
  if (muteAtMaxDistance && distance >= buffer.maxDistance) {
    gains.left = gains.right = 0.0f;
    return gains;
  }

  float gain = DistanceGain(distance, buffer.minDistance, buffer.maxDistance, listener.rolloffFactor);
  if (buffer.insideConeAngle < kConeAngleFull || buffer.outsideConeAngle < kConeAngleFull) {
    const SoundVector axis = buffer.coneOrientation.Normalized();
    const SoundVector toListener = (-toSoundWorld).Normalized();
    float angle = 0.0f;
    if (axis != SoundVector{} && toListener != SoundVector{}) {
      const float cosine = std::clamp(axis.Dot(toListener), -1.0f, 1.0f);
      angle = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    }
    gain *= ConeGain(angle, buffer.insideConeAngle, buffer.outsideConeAngle, buffer.coneOutsideVolume);
  }

  // Equal-power pan, both sides at full gain in the centre.
  const float pan = distance > 0.0f ? std::clamp(local.x / distance, -1.0f, 1.0f) : 0.0f;
  // Maps pan from -1..1 to 0..pi/2. In the centre, sqrt(2) * cos(pi/4) is 1 on both sides; at pan
  // 0.5 the left is about 0.54 and the right is capped at 1.
  const float angle = (pan + 1.0f) * std::numbers::pi_v<float> * 0.25f;
  gains.left = gain * std::min(1.0f, std::numbers::sqrt2_v<float> * std::cos(angle));
  gains.right = gain * std::min(1.0f, std::numbers::sqrt2_v<float> * std::sin(angle));

  // Doppler: positive speeds bring the two together.
  if (listener.dopplerFactor > 0.0f && distance > 0.0f && !overflowed) {
    const SoundVector line = toSoundWorld * (1.0f / distance);  // from the listener to the sound
    const float speed = kSpeedOfSound / std::max(listener.distanceFactor, 1e-6f);
    // A head-relative sound is placed from the listener, so the listener's own velocity does not
    // count.
    const float listenerSpeed =
        buffer.mode == kMode3DHeadRelative ? 0.0f : listener.velocity.Dot(line) * listener.dopplerFactor;
    const float soundSpeed = -buffer.velocity.Dot(line) * listener.dopplerFactor;
    // Kept at 1% of the speed of sound or more, so a source approaching at or above that speed
    // cannot make the divisor zero or negative.
    const float denominator = std::max(speed - soundSpeed, speed * 0.01f);
    const float pitch = (speed + listenerSpeed) / denominator;
    // Speeds whose products overflow leave the pitch as it is.
    gains.pitch = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
  }
  return gains;
}

}  // namespace Platform

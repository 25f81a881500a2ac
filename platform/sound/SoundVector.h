#pragma once
// A 3-D vector of the sound layer (left-handed, as the 3D sound interfaces use:
// x to the right, y up, z to the front).

#include <cmath>

namespace Platform {

struct SoundVector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  SoundVector operator+(const SoundVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
  SoundVector operator-(const SoundVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
  SoundVector operator*(float s) const { return {x * s, y * s, z * s}; }
  SoundVector operator-() const { return {-x, -y, -z}; }
  float Dot(const SoundVector& o) const { return x * o.x + y * o.y + z * o.z; }
  SoundVector Cross(const SoundVector& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  float Length() const { return std::sqrt(Dot(*this)); }
  // The unit vector in the same direction; the zero vector stays zero.
  SoundVector Normalized() const {
    const float length = Length();
    return length > 0.0f ? *this * (1.0f / length) : SoundVector{};
  }
  bool operator==(const SoundVector&) const = default;
};

}  // namespace Platform

#pragma once
// The listener block: everything IListener::SetAll and GetAll exchange.

#include "audio/spatial/Sound3DParams.h"

namespace Audio {

struct ListenerParams {
  Vector3 position;
  Vector3 velocity;
  Vector3 front{0.0f, 0.0f, 1.0f};
  Vector3 top{0.0f, 1.0f, 0.0f};
  float distanceFactor = 1.0f;
  float rolloffFactor = 1.0f;
  float dopplerFactor = 1.0f;

  bool operator==(const ListenerParams&) const = default;
};

}  // namespace Audio

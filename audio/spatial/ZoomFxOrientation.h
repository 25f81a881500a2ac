#pragma once
// The orientation of a ZoomFX sound source.

namespace Audio {

struct ZoomFxOrientation {
  float front[3] = {0.0f, 0.0f, 1.0f};
  float top[3] = {0.0f, 1.0f, 0.0f};
};

static_assert(sizeof(ZoomFxOrientation) == 24);

}  // namespace Audio

#pragma once
// The extent of a ZoomFX sound source: its minimum and maximum corner.

namespace Audio {

struct ZoomFxBox {
  float min[3] = {0.0f, 0.0f, 0.0f};
  float max[3] = {0.0f, 0.0f, 0.0f};
};

static_assert(sizeof(ZoomFxBox) == 24);

}  // namespace Audio

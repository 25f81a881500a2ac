/*
 * Lays out box, orientation and macroFx to be sent as one property: 24 + 24 + 4 bytes, no padding.
 */
#pragma once
// The ZoomFX buffer record (52 bytes).

#include <cstdint>
#include <type_traits>

#include "audio/spatial/ZoomFxBox.h"
#include "audio/spatial/ZoomFxOrientation.h"

namespace Audio {

struct ZoomFxRecord {
  ZoomFxBox box;
  ZoomFxOrientation orientation;
  uint32_t macroFx = 100;
};

static_assert(sizeof(ZoomFxRecord) == 52 && std::is_trivially_copyable_v<ZoomFxRecord>);

}  // namespace Audio

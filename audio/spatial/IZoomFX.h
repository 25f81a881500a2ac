#pragma once
// The ZoomFX properties of one 3D sound: its extent and orientation.

#include <cstdint>

#include "audio/spatial/ZoomFxBox.h"
#include "audio/spatial/ZoomFxOrientation.h"
#include "audio/spatial/ZoomFxRecord.h"

namespace Audio {

class IZoomFX {
 public:
  virtual ~IZoomFX() = default;
  virtual bool SetBox(const ZoomFxBox& box) = 0;
  virtual bool SetOrientation(const ZoomFxOrientation& orientation) = 0;
  virtual bool SetMacroFx(uint32_t macroFx) = 0;
  virtual bool SetAll(const ZoomFxRecord& record) = 0;
  virtual bool GetAll(ZoomFxRecord& record) = 0;
};

}  // namespace Audio

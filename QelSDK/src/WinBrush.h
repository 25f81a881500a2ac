#pragma once
#include "ColorRef.h"
#include "WinGdiObject.h"

namespace Qel {

// Owner of a solid brush.
class WinBrush : public WinGdiObject {
 public:
  bool CreateSolid(Platform::ColorRef color);
};

}  // namespace Qel

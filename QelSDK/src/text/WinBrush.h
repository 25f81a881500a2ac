#pragma once
#include "QelSDK/src/text/WinGdiObject.h"
#include "platform/text/ColorRef.h"

namespace Qel {

// Owner of a solid brush.
class WinBrush : public WinGdiObject {
 public:
  bool CreateSolid(Platform::ColorRef color);
};

}  // namespace Qel

#pragma once
#include "QelSDK/src/text/WinGdiObject.h"
#include "platform/text/ColorRef.h"

namespace Qel {

// Owner of a pen (style 0 solid, 5 none, 6 inside the frame).
class WinPen : public WinGdiObject {
 public:
  bool Create(int style, int width, Platform::ColorRef color);
};

}  // namespace Qel

#pragma once
// Owner of a top-down device-independent bitmap and its pixels.

#include <cstdint>

#include "QelSDK/src/text/WinGdiObject.h"

namespace Platform {
class GdiContext;
class GdiBitmap;
}  // namespace Platform

namespace Qel {

class WinDibSection : public WinGdiObject {
 public:
  // A width x height bitmap of `bitCount` bits per pixel (32 is supported) with
  // its pixels at 0; false (and no bitmap) on failure.
  bool Create(Platform::GdiContext* dc, int width, int height, int bitCount);
  // 0 without a bitmap.
  int GetWidth() const;
  int GetHeight() const;
  // The first pixel of the top row; rows are GetWidth() x 4 bytes apart.
  void* GetBits() const;

 private:
  Platform::GdiBitmap* Bitmap() const;
};

}  // namespace Qel

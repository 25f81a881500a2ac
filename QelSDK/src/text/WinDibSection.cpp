/*
 * Creates a bitmap into the inherited handle and reads its size and pixels back through Bitmap,
 * which gives null when there is no bitmap. The getters turn that null into 0 or a null pointer.
 */
#include "QelSDK/src/text/WinDibSection.h"

#include "platform/text/GdiBitmap.h"

namespace Qel {

bool WinDibSection::Create(Platform::GdiContext* /*dc*/, int width, int height, int bitCount) {
  Reset(Platform::GdiBitmap::CreateDibSection(width, height, bitCount));
  return GetHandle() != nullptr;
}

Platform::GdiBitmap* WinDibSection::Bitmap() const {
  const Platform::GdiHandle& handle = GetHandle();
  // The inherited Reset is public and accepts other kinds of object, so the static cast is valid
  // only after this check.
  if (!handle || handle->GetKind() != Platform::GdiObject::Kind::kBitmap) return nullptr;
  return static_cast<Platform::GdiBitmap*>(handle.get());
}

int WinDibSection::GetWidth() const {
  const Platform::GdiBitmap* bitmap = Bitmap();
  return bitmap ? bitmap->GetWidth() : 0;
}

int WinDibSection::GetHeight() const {
  const Platform::GdiBitmap* bitmap = Bitmap();
  return bitmap ? bitmap->GetHeight() : 0;
}

void* WinDibSection::GetBits() const {
  Platform::GdiBitmap* bitmap = Bitmap();
  return bitmap ? bitmap->GetBits() : nullptr;
}

}  // namespace Qel

#pragma once
// A plain surface of the Direct3D renderer (text boxes, cursor staging): an
// image surface in system memory. It reaches the screen through the back
// buffer's scratch texture.
//
// Its pair functions move pixels between plain surfaces, texture levels and the
// back buffer: the device's rectangle copy where formats and sizes agree and no
// key is involved, otherwise the loader with format conversion and the source's
// colour key (pixels of the key become transparent).

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/surface/DrawingSurface.h"
#include "platform/d3d/Direct3DSurface8.h"

namespace Qel {

class D3DSurface : public DrawingSurface {
 public:
  static constexpr const char* kTypeName = "Qel::D3DSurface";

  // `surface` may be null (every operation then answers as for no surface).
  explicit D3DSurface(std::shared_ptr<Platform::Direct3DSurface8> surface);
  ~D3DSurface() override;

  const char* GetTypeName() const override { return kTypeName; }
  void GetBaseTypeNames(std::vector<std::string>& names) const override;
  // The surface's size; 0 without one.
  int GetWidth() const override;
  int GetHeight() const override;
  void SetColorKey(const Color& key) override { colorKey_ = key; }

  Platform::Direct3DSurface8* GetSurface() const { return surface_.get(); }
  const std::shared_ptr<Platform::Direct3DSurface8>& GetSurfacePtr() const { return surface_; }

  // The device's rectangle copy: the source area (null = all) to the
  // destination area's left-top (null = (0, 0)); no scaling, key or blending.
  // 1 without a source or destination surface or without the source's device
  // object, 102 when it has none, -1 when the copy fails.
  static int DeviceCopy(Platform::Direct3DSurface8* source, Platform::Direct3DSurface8* destination,
                        const Rect* sourceArea, const Rect* destinationArea);
  // The loader from one surface into another, without filtering: with a key
  // (its A8R8G8B8 value) when one is given. 1 without a destination, -1 when
  // the load fails.
  static int LoadFromSurface(Platform::Direct3DSurface8* destination, Platform::Direct3DSurface8* source,
                             const Rect* sourceArea, const Rect* destinationArea, const Color* key);
  // The copy and the blit between two surfaces of the layer (plain surfaces or
  // texture levels), the source carrying `key` (`Transparent` = none).
  static int CopyPixels(Platform::Direct3DSurface8* source, Platform::Direct3DSurface8* destination,
                        const Rect* sourceArea, const Rect* destinationArea);
  static int BlitPixels(Platform::Direct3DSurface8* source, const Color& key, Platform::Direct3DSurface8* destination,
                        const Rect* sourceArea, const Rect* destinationArea);

  // The pair functions of the registries.
  static int CopyToSurface(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                           const Rect* destinationArea);
  static int CopyToTexture(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                           const Rect* destinationArea);
  static int BlitToSurface(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                           const Rect* destinationArea);
  static int BlitToTexture(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                           const Rect* destinationArea);
  static int BlitToBackBuffer(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                              const Rect* destinationArea);
  static void RegisterBlitFunctions();
  static void UnregisterBlitFunctions();

 protected:
  void DoGetPixelFormat(PixelFormat& out) const override;
  void DoGetColorKey(Color& out) const override { out = colorKey_; }
  // Locks read-only when the flags read without writing; null and pitch 0 on
  // failure or without a surface.
  void* DoLock(const Rect* area, int* pitch, int flags) override;
  int DoUnlock() override;

 private:
  std::shared_ptr<Platform::Direct3DSurface8> surface_;
  Color colorKey_ = Color::Transparent();
};

}  // namespace Qel

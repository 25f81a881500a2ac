#pragma once
// A managed texture of the Direct3D renderer: what sprite images and movie
// frames become. It keeps the size it was asked for (its allocation may be
// larger) and is drawn onto the back buffer by the sprite drawer, scaled to the
// destination area and blended by its alpha. Colour keys are applied when a
// texture is filled, so a texture source carries no key of its own.

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/surface/DrawingSurface.h"
#include "platform/d3d/Direct3DTexture8.h"

namespace Qel {

class D3DTexture : public DrawingSurface {
 public:
  static constexpr const char* kTypeName = "Qel::D3DTexture";

  // `texture` may be null; width and height are the logical size.
  D3DTexture(std::shared_ptr<Platform::Direct3DTexture8> texture, int width, int height);
  ~D3DTexture() override;

  const char* GetTypeName() const override { return kTypeName; }
  void GetBaseTypeNames(std::vector<std::string>& names) const override;
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  // The size of the first level; 0 on failure.
  int GetAllocatedWidth() const override;
  int GetAllocatedHeight() const override;
  void SetColorKey(const Color& key) override { colorKey_ = key; }
  // Locks the area (null = all) of the first level; null without a texture.
  virtual void* LockLevel(const Rect* area, int* pitch, int flags);

  Platform::Direct3DTexture8* GetTexture() const { return texture_.get(); }
  // The first level's surface; null when the texture or the level is missing.
  std::shared_ptr<Platform::Direct3DSurface8> GetLevelSurface() const;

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
  void* DoLock(const Rect* area, int* pitch, int flags) override { return LockLevel(area, pitch, flags); }
  int DoUnlock() override;

 private:
  std::shared_ptr<Platform::Direct3DTexture8> texture_;
  int width_;
  int height_;
  Color colorKey_ = Color::Transparent();
};

}  // namespace Qel

#pragma once
// The Direct3D renderer's back buffer: the destination of every frame's
// drawing. It holds the sprite drawer that draws textures onto it (scaled and
// alpha-blended) and a 512 x 512 A8R8G8B8 scratch texture through which plain
// surfaces and the drawing primitives reach it. The primitives are rasterised
// by the device-context layer into a 32-bit bitmap that starts black, then
// every pixel of the line's (or the fill's) colour takes that colour with its
// alpha, the rest becomes transparent, and the bitmap is drawn through the
// scratch texture. So a black line or fill also colours every pixel of its
// box that the shape left untouched.

#include <memory>

#include "QelSDK/src/d3ddisplay/D3DSurface.h"
#include "platform/d3d/D3DXSprite.h"
#include "platform/d3d/Direct3DTexture8.h"

namespace Qel {

class D3DBackBuffer : public D3DSurface {
 public:
  static constexpr const char* kTypeName = "Qel::D3DBackBuffer";
  static constexpr int kScratchSide = 512;

  D3DBackBuffer(std::shared_ptr<Platform::Direct3DSurface8> surface, std::shared_ptr<Platform::D3DXSprite> sprite,
                std::shared_ptr<Platform::Direct3DTexture8> scratch);
  ~D3DBackBuffer() override;

  const char* GetTypeName() const override { return kTypeName; }

  int DrawLine(const Point& from, const Point& to, int width, const Color& color) override;
  int DrawPolyline(const Point* points, int count, int width, const Color& color) override;
  int DrawEllipse(const Rect& bounds, int width, const Color& line, const Color& fill) override;
  int DrawPolygon(const Point* points, int count, int width, const Color& line, const Color& fill) override;
  int DrawRectangle(const Rect* area, int width, const Color& line, const Color& fill) override;

  // The sprite drawer's batch, opened at scene begin and closed at scene end:
  // 0, or 1 when the drawer refuses.
  int BeginSprites();
  int EndSprites();
  // Draws the texture's area (null = its whole first level) into the
  // destination area (null = the whole back buffer), scaled to fit. 1 without
  // a texture or when the drawer fails, 102 without a drawer.
  int DrawTexture(Platform::Direct3DTexture8* texture, const Rect* sourceArea, const Rect* destinationArea);
  // Draws the source plain surface's area (null = all) at the destination
  // area's left-top (null = (0, 0)) through the scratch texture, in pieces of
  // at most its size, with the source's colour key. 1 when the source or the
  // scratch texture is missing or a piece cannot be loaded; otherwise the
  // first failure of the drawing, or 0.
  int ScratchDraw(Platform::Direct3DSurface8* source, const Color& key, const Rect* sourceArea,
                  const Rect* destinationArea);

  Platform::D3DXSprite* GetSprite() const { return sprite_.get(); }
  Platform::Direct3DTexture8* GetScratch() const { return scratch_.get(); }

 private:
  // Draws A8R8G8B8 pixels (box width x height, stride = width) at the box
  // through the scratch texture.
  int DrawPixels(const std::uint32_t* argb, const Rect& box);

  std::shared_ptr<Platform::D3DXSprite> sprite_;
  std::shared_ptr<Platform::Direct3DTexture8> scratch_;
};

}  // namespace Qel

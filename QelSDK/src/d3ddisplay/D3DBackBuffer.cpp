/*
 * Brings textures, plain surfaces and shapes onto the back buffer, with DrawTexture as their
 * common last step. ScratchDraw cuts a surface into pieces that fit the scratch texture, while a
 * shape is drawn on a ShapeCanvas, recoloured and uploaded by DrawPixels. Both routes overwrite
 * the same scratch texture, so an upload must be followed by its draw before the next upload. The
 * drawing calls belong between BeginSprites and EndSprites, which open and close the sprite batch.
 */
#include "QelSDK/src/d3ddisplay/D3DBackBuffer.h"

#include <algorithm>
#include <span>
#include <vector>

#include "QelSDK/src/surface/DisplayStatus.h"
#include "platform/d3d/D3DX.h"
#include "platform/text/ColorRef.h"
#include "platform/text/GdiBitmap.h"
#include "platform/text/GdiBrush.h"
#include "platform/text/GdiContext.h"
#include "platform/text/GdiPen.h"

namespace Qel {
namespace {

// Packs the colour as 0x00RRGGBB, the layout in which Recolour compares bitmap pixels. Red 255,
// green 128, blue 0 gives 0x00FF8000; the top byte stays zero because alpha is left out.
uint32_t RgbOf(const Color& color) {
  return (uint32_t{color.GetRed()} << 16) | (uint32_t{color.GetGreen()} << 8) | color.GetBlue();
}

uint32_t ArgbOf(const Color& color) { return (uint32_t{color.GetAlpha()} << 24) | RgbOf(color); }

// GDI keeps red in the low byte of its colour value, the reverse of RgbOf, so the two forms must
// not be exchanged.
Platform::ColorRef ColorRefOf(const Color& color) {
  return Platform::MakeColorRef(color.GetRed(), color.GetGreen(), color.GetBlue());
}

// The smallest box holding every point as a 1 x 1 pixel.
Rect BoundingBox(const Point* points, int count) {
  // The first point is read unconditionally, so count must be at least 1; the callers check this.
  // Right and bottom are exclusive, hence the + 1: points (2, 3) and (5, 3) give the box 2, 3, 6,
  // 4, which is 4 x 1 and not empty although the line is flat.
  Rect box(points[0].x, points[0].y, points[0].x + 1, points[0].y + 1);
  for (int i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.top = std::min(box.top, points[i].y);
    box.right = std::max(box.right, points[i].x + 1);
    box.bottom = std::max(box.bottom, points[i].y + 1);
  }
  return box;
}

// A memory device context over a fresh bitmap of the box's size (a new bitmap
// is all black).
struct ShapeCanvas {
  std::unique_ptr<Platform::GdiContext> dc;
  // Kept beside the context because Recolour reads the finished pixels from it.
  std::shared_ptr<Platform::GdiBitmap> bitmap;

  // Refuses empty boxes and boxes wider or higher than the scratch texture, because DrawPixels
  // uploads the result in one piece: 512 x 512 passes, 513 x 10 fails. The drawing methods rely on
  // this check and make none of their own on size.
  bool Make(int width, int height) {
    if (width <= 0 || height <= 0 || width > D3DBackBuffer::kScratchSide || height > D3DBackBuffer::kScratchSide) {
      return false;
    }
    dc = Platform::GdiContext::CreateCompatible(nullptr);
    // At 32 bits a pixel fills one uint32_t and rows need no padding, so Recolour can walk the
    // bitmap as one flat array.
    bitmap = Platform::GdiBitmap::CreateDibSection(width, height, 32);
    if (!dc || !bitmap) return false;
    return dc->Select(bitmap) != nullptr;
  }

  // Pixels of the pen's colour take the line colour, then those of the brush's
  // the fill colour (both with their alpha); everything else becomes
  // transparent. Untouched pixels are black, so they match a black pen or brush.
  std::vector<uint32_t> Recolour(uint32_t penRgb, uint32_t lineArgb, bool filled, uint32_t brushRgb,
                                 uint32_t fillArgb) const {
    const size_t count = static_cast<size_t>(bitmap->GetWidth()) * static_cast<size_t>(bitmap->GetHeight());
    // Starts as transparent black, which is what a pixel matching neither colour keeps.
    std::vector<uint32_t> argb(count, 0);
    const uint32_t* bits = bitmap->GetBits();
    for (size_t i = 0; i < count; ++i) {
      // The pen is tested first, so a pixel that matched both colours would become line. BrushRgb
      // keeps the two apart for filled shapes.
      if (bits[i] == penRgb) {
        argb[i] = lineArgb;
      } else if (filled && bits[i] == brushRgb) {
        argb[i] = fillArgb;
      }
    }
    return argb;
  }
};

// Shifts the points into canvas coordinates, where the box's left-top is (0, 0): with box.left 10,
// x = 12 becomes 2. DrawPixels adds the offset again by drawing at the box.
std::vector<Platform::GdiPoint> MovedPoints(const Point* points, int count, const Rect& box) {
  std::vector<Platform::GdiPoint> moved(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) moved[static_cast<size_t>(i)] = {points[i].x - box.left, points[i].y - box.top};
  return moved;
}

// The brush colour that a filled shape uses: the fill's, unless the outline has
// the same colour, when its complement keeps the two apart.
uint32_t BrushRgb(const Color& line, const Color& fill) {
  // The comparison ignores alpha, so an opaque and a half-transparent red count as equal. For
  // 0x00FF0000 the brush becomes 0x0000FFFF; the mask clears the top byte that the inversion sets.
  // This colour exists only on the canvas, as Recolour turns it into the real fill colour.
  return RgbOf(line) == RgbOf(fill) ? (~RgbOf(fill) & 0x00FFFFFFu) : RgbOf(fill);
}

// Undoes the packing of RgbOf; the casts keep the low byte of each shifted value, so 0x00FF8000
// yields 255, 128, 0.
Platform::ColorRef ColorRefOfRgb(uint32_t rgb) {
  return Platform::MakeColorRef(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                static_cast<uint8_t>(rgb));
}

}  // namespace

D3DBackBuffer::D3DBackBuffer(std::shared_ptr<Platform::Direct3DSurface8> surface,
                             std::shared_ptr<Platform::D3DXSprite> sprite,
                             std::shared_ptr<Platform::Direct3DTexture8> scratch)
    : D3DSurface(std::move(surface)), sprite_(std::move(sprite)), scratch_(std::move(scratch)) {}

D3DBackBuffer::~D3DBackBuffer() = default;

int D3DBackBuffer::BeginSprites() {
  if (!sprite_) return DisplayStatus::Failed;
  return Platform::Succeeded(sprite_->Begin()) ? DisplayStatus::Ok : DisplayStatus::Failed;
}

int D3DBackBuffer::EndSprites() {
  if (!sprite_) return DisplayStatus::Failed;
  return Platform::Succeeded(sprite_->End()) ? DisplayStatus::Ok : DisplayStatus::Failed;
}

// The missing texture is tested before the missing drawer, so a call lacking both gives Failed,
// not NoDevice.
int D3DBackBuffer::DrawTexture(Platform::Direct3DTexture8* texture, const Rect* sourceArea,
                               const Rect* destinationArea) {
  if (!texture) return DisplayStatus::Failed;
  if (!sprite_) return DisplayStatus::NoDevice;
  Platform::D3DSurfaceDesc level;
  if (Platform::Failed(texture->GetLevelDesc(0, level))) return DisplayStatus::Failed;
  // The scale is destination size over source size, taken separately for the two axes: a 64 x 64
  // source on a 128 x 32 destination gives 2.0 and 0.5.
  const float destinationWidth = static_cast<float>(destinationArea ? destinationArea->Width() : GetWidth());
  const float destinationHeight = static_cast<float>(destinationArea ? destinationArea->Height() : GetHeight());
  const float sourceWidth = static_cast<float>(sourceArea ? sourceArea->Width() : static_cast<int>(level.width));
  const float sourceHeight = static_cast<float>(sourceArea ? sourceArea->Height() : static_cast<int>(level.height));
  // Keeps the divisions below from dividing by zero.
  if (sourceWidth <= 0.0f || sourceHeight <= 0.0f) return DisplayStatus::Failed;
  const Platform::D3DXVector2 scale{destinationWidth / sourceWidth, destinationHeight / sourceHeight};
  Platform::D3DXVector2 translation;
  if (destinationArea) {
    translation.x = static_cast<float>(destinationArea->left);
    translation.y = static_cast<float>(destinationArea->top);
  }
  Platform::D3DRect source;
  if (sourceArea) source = Platform::D3DRect{sourceArea->left, sourceArea->top, sourceArea->right, sourceArea->bottom};
  // Without a destination the translation is null, which leaves the picture at the origin. The
  // rotation is zero, and the white modulation colour leaves the texels' own colour and alpha
  // unchanged.
  return Platform::Succeeded(sprite_->Draw(texture, sourceArea ? &source : nullptr, &scale, nullptr, 0.0f,
                                           destinationArea ? &translation : nullptr, 0xFFFFFFFFu))
             ? DisplayStatus::Ok
             : DisplayStatus::Failed;
}

int D3DBackBuffer::ScratchDraw(Platform::Direct3DSurface8* source, const Color& key, const Rect* sourceArea,
                               const Rect* destinationArea) {
  if (!source || !scratch_) return DisplayStatus::Failed;
  std::shared_ptr<Platform::Direct3DSurface8> level;
  Platform::D3DSurfaceDesc desc;
  if (Platform::Failed(scratch_->GetSurfaceLevel(0, level)) || !level || Platform::Failed(level->GetDesc(desc))) {
    return DisplayStatus::Failed;
  }
  const Rect area =
      sourceArea ? *sourceArea
                 : Rect(0, 0, static_cast<int32_t>(source->GetWidth()), static_cast<int32_t>(source->GetHeight()));
  const Point at = destinationArea ? destinationArea->TopLeft() : Point();
  // D3DX takes a key of 0 as no colour key, so Color::Transparent() switches keying off. Other
  // keys are converted to A8R8G8B8, the form D3DX expects whatever the surface's format; opaque
  // black is 0xFF000000 and so still works as a key.
  const uint32_t colorKey = key != Color::Transparent() ? key.ConvertTo(PixelFormat::A8R8G8B8).GetPixel() : 0;
  const int chunkWidth = static_cast<int>(desc.width);
  const int chunkHeight = static_cast<int>(desc.height);
  int result = DisplayStatus::Ok;
  // Walks the area column by column in steps of the scratch texture's size. With 512 texels a
  // width of 1100 gives pieces of 512, 512 and 76. An empty area runs no step and returns Ok.
  for (int x = area.left; x < area.right; x += chunkWidth) {
    for (int y = area.top; y < area.bottom; y += chunkHeight) {
      const Rect chunk(x, y, std::min(x + chunkWidth, area.right), std::min(y + chunkHeight, area.bottom));
      const Platform::D3DRect from{chunk.left, chunk.top, chunk.right, chunk.bottom};
      const Platform::D3DRect to{0, 0, chunk.Width(), chunk.Height()};
      // Source and destination pieces have equal size, so no filter is needed. A failed load ends
      // the call at once, and pieces drawn before it stay on the back buffer.
      if (Platform::Failed(Platform::D3DX::LoadSurfaceFromSurface(level.get(), &to, source, &from,
                                                                  Platform::D3DX_FILTER_NONE, colorKey))) {
        return DisplayStatus::Failed;
      }
      // Limits the draw to the part just loaded; the rest of the scratch texture may hold an
      // earlier picture.
      const Rect texels(0, 0, chunk.Width(), chunk.Height());
      // The piece keeps its offset within the area: area.left 100, x 612 and at.x 20 give a left
      // edge of 532. The size is the piece's own, so the destination area's width and height do
      // not scale anything.
      const Rect target(at.x + (x - area.left), at.y + (y - area.top), at.x + (x - area.left) + chunk.Width(),
                        at.y + (y - area.top) + chunk.Height());
      // Every piece is drawn; the first failure is the answer.
      const int drawn = DrawTexture(scratch_.get(), &texels, &target);
      if (drawn != DisplayStatus::Ok && result == DisplayStatus::Ok) result = drawn;
    }
  }
  return result;
}

// The box must fit the scratch texture, which ShapeCanvas::Make has already ensured for the shape
// methods.
int D3DBackBuffer::DrawPixels(const uint32_t* argb, const Rect& box) {
  if (!scratch_) return DisplayStatus::Failed;
  std::shared_ptr<Platform::Direct3DSurface8> level;
  if (Platform::Failed(scratch_->GetSurfaceLevel(0, level)) || !level) return DisplayStatus::Failed;
  const Platform::D3DRect to{0, 0, box.Width(), box.Height()};
  // The pixel array starts at the box's left-top, so the same zero-based rectangle serves as
  // source and destination. The key is 0 because Recolour has already written the alpha.
  if (Platform::Failed(Platform::D3DX::LoadSurfaceFromMemory(level.get(), &to, argb, Platform::D3DFMT_A8R8G8B8,
                                                             static_cast<unsigned>(box.Width()) * 4u, to,
                                                             Platform::D3DX_FILTER_NONE, 0))) {
    return DisplayStatus::Failed;
  }
  const Rect texels(0, 0, box.Width(), box.Height());
  // Folds other statuses, such as NoDevice from a missing drawer, into Failed.
  return DrawTexture(scratch_.get(), &texels, &box) == DisplayStatus::Ok ? DisplayStatus::Ok : DisplayStatus::Failed;
}

int D3DBackBuffer::DrawLine(const Point& from, const Point& to, int width, const Color& color) {
  const Point points[2] = {from, to};
  return DrawPolyline(points, 2, width, color);
}

// The box must be known first, since it sets the canvas size, the shift of the points and the
// place of the final draw.
int D3DBackBuffer::DrawPolyline(const Point* points, int count, int width, const Color& color) {
  if (!points || count < 2) return DisplayStatus::Failed;
  const Rect box = BoundingBox(points, count);
  ShapeCanvas canvas;
  if (!canvas.Make(box.Width(), box.Height())) return DisplayStatus::Failed;
  canvas.dc->Select(Platform::GdiPen::Create(Platform::GdiPen::kSolid, width, ColorRefOf(color)));
  const auto moved = MovedPoints(points, count, box);
  if (!canvas.dc->Polyline(std::span<const Platform::GdiPoint>(moved))) return DisplayStatus::Failed;
  // With filled false the two brush arguments are not looked at, so their zeros match nothing.
  const auto argb = canvas.Recolour(RgbOf(color), ArgbOf(color), false, 0, 0);
  return DrawPixels(argb.data(), box);
}

int D3DBackBuffer::DrawEllipse(const Rect& bounds, int width, const Color& line, const Color& fill) {
  ShapeCanvas canvas;
  if (!canvas.Make(bounds.Width(), bounds.Height())) return DisplayStatus::Failed;
  // The same value must go to the GDI brush and to Recolour; otherwise the filled pixels would not
  // be recognised and would turn transparent.
  const uint32_t brush = BrushRgb(line, fill);
  canvas.dc->Select(Platform::GdiPen::Create(Platform::GdiPen::kSolid, width, ColorRefOf(line)));
  canvas.dc->Select(Platform::GdiBrush::CreateSolid(ColorRefOfRgb(brush)));
  // Drawn from (0, 0) on the canvas; DrawPixels then places it at bounds. Bounds from (100, 50) to
  // (140, 80) use a 40 x 30 canvas.
  if (!canvas.dc->Ellipse(Platform::GdiRect{0, 0, bounds.Width(), bounds.Height()})) return DisplayStatus::Failed;
  const auto argb = canvas.Recolour(RgbOf(line), ArgbOf(line), true, brush, ArgbOf(fill));
  return DrawPixels(argb.data(), bounds);
}

// Takes at least three points, one more than a polyline, and otherwise combines its box and shift
// with the brush handling of the ellipse.
int D3DBackBuffer::DrawPolygon(const Point* points, int count, int width, const Color& line, const Color& fill) {
  if (!points || count < 3) return DisplayStatus::Failed;
  const Rect box = BoundingBox(points, count);
  ShapeCanvas canvas;
  if (!canvas.Make(box.Width(), box.Height())) return DisplayStatus::Failed;
  const uint32_t brush = BrushRgb(line, fill);
  canvas.dc->Select(Platform::GdiPen::Create(Platform::GdiPen::kSolid, width, ColorRefOf(line)));
  canvas.dc->Select(Platform::GdiBrush::CreateSolid(ColorRefOfRgb(brush)));
  const auto moved = MovedPoints(points, count, box);
  if (!canvas.dc->Polygon(std::span<const Platform::GdiPoint>(moved))) return DisplayStatus::Failed;
  const auto argb = canvas.Recolour(RgbOf(line), ArgbOf(line), true, brush, ArgbOf(fill));
  return DrawPixels(argb.data(), box);
}

int D3DBackBuffer::DrawRectangle(const Rect* area, int width, const Color& line, const Color& fill) {
  // The whole back buffer, taken for a null area, is held to the same size limit in Make as a
  // given area.
  const Rect bounds = area ? *area : Rect(0, 0, GetWidth(), GetHeight());
  ShapeCanvas canvas;
  if (!canvas.Make(bounds.Width(), bounds.Height())) return DisplayStatus::Failed;
  const uint32_t brush = BrushRgb(line, fill);
  canvas.dc->Select(Platform::GdiPen::Create(Platform::GdiPen::kSolid, width, ColorRefOf(line)));
  canvas.dc->Select(Platform::GdiBrush::CreateSolid(ColorRefOfRgb(brush)));
  if (!canvas.dc->Rectangle(Platform::GdiRect{0, 0, bounds.Width(), bounds.Height()})) return DisplayStatus::Failed;
  const auto argb = canvas.Recolour(RgbOf(line), ArgbOf(line), true, brush, ArgbOf(fill));
  return DrawPixels(argb.data(), bounds);
}

}  // namespace Qel

/*
 * Turns a sprite call into one textured quad and hands it to the device's DrawTexture. Begin and
 * End flip a flag that guards their pairing; Draw does not look at it. The device is held weakly,
 * so a sprite does not keep it alive, and Begin, Draw and GetDevice fail once it is gone.
 */
#include "platform/d3d/D3DXSprite.h"

#include <cmath>

#include "platform/d3d/D3DSurfaceDesc.h"
#include "platform/d3d/Direct3DDevice8.h"
#include "platform/d3d/Direct3DTexture8.h"

namespace Platform {

HRESULT D3DXSprite::Begin() {
  if (begun_ || device_.expired()) return D3DERR_INVALIDCALL;
  begun_ = true;
  return D3D_OK;
}

HRESULT D3DXSprite::End() {
  if (!begun_) return D3DERR_INVALIDCALL;
  begun_ = false;
  return D3D_OK;
}

HRESULT D3DXSprite::GetDevice(std::shared_ptr<Direct3DDevice8>& device) const {
  device = device_.lock();
  return device ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT D3DXSprite::Draw(Direct3DTexture8* texture, const D3DRect* sourceArea, const D3DXVector2* scaling,
                         const D3DXVector2* rotationCentre, float rotation, const D3DXVector2* translation,
                         std::uint32_t color) {
  auto device = device_.lock();
  if (!device || !texture) return D3DERR_INVALIDCALL;
  D3DSurfaceDesc desc;
  if (Failed(texture->GetLevelDesc(0, desc))) return D3DERR_INVALIDCALL;
  const D3DRect whole{0, 0, static_cast<std::int32_t>(desc.width), static_cast<std::int32_t>(desc.height)};
  const D3DRect area = sourceArea ? *sourceArea : whole;
  // An empty area draws nothing and still counts as success.
  if (area.Width() <= 0 || area.Height() <= 0) return D3D_OK;
  const float sx = scaling ? scaling->x : 1.0f;
  const float sy = scaling ? scaling->y : 1.0f;
  const float cx = rotationCentre ? rotationCentre->x : 0.0f;
  const float cy = rotationCentre ? rotationCentre->y : 0.0f;
  const float tx = translation ? translation->x : 0.0f;
  const float ty = translation ? translation->y : 0.0f;
  const float cosine = std::cos(rotation);
  const float sine = std::sin(rotation);

  OpenGLRenderer::Quad quad;
  quad.sourceLeft = static_cast<float>(area.left);
  quad.sourceTop = static_cast<float>(area.top);
  quad.sourceRight = static_cast<float>(area.right);
  quad.sourceBottom = static_cast<float>(area.bottom);
  const float w = static_cast<float>(area.Width());
  const float h = static_cast<float>(area.Height());
  // The corners run top left, top right, bottom right, bottom left.
  const float cornersX[4] = {0.0f, w, w, 0.0f};
  const float cornersY[4] = {0.0f, 0.0f, h, h};
  for (int i = 0; i < 4; ++i) {
    // Scale, turn about the centre, move.
    const float x = cornersX[i] * sx - cx;
    const float y = cornersY[i] * sy - cy;
    // Positive angles turn clockwise on screen, as y grows downwards: a quarter turn about (5, 5)
    // takes the corner (0, 0) to (-5, -5), then to (5, -5), and with the centre added back to (10,
    // 0).
    quad.x[i] = x * cosine - y * sine + cx + tx;
    quad.y[i] = x * sine + y * cosine + cy + ty;
  }
  quad.color = color;
  quad.blend = true;
  // Smoothing is asked for unless texels fall exactly on pixels: a move by 3 stays sharp, one by
  // 3.5 does not.
  quad.smooth = rotation != 0.0f || sx != 1.0f || sy != 1.0f || std::floor(tx) != tx || std::floor(ty) != ty;
  return device->DrawTexture(*texture, quad);
}

}  // namespace Platform

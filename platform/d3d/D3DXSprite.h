#pragma once
// The sprite drawer: draws an area of a texture onto the device's back buffer,
// scaled, turned about a centre and moved, with its colours multiplied by a
// colour and blended by their alpha.

#include <cstdint>
#include <memory>

#include "platform/d3d/D3DRect.h"
#include "platform/d3d/D3DResult.h"

namespace Platform {

class Direct3DDevice8;
class Direct3DTexture8;

class D3DXSprite {
 public:
  explicit D3DXSprite(const std::shared_ptr<Direct3DDevice8>& device) : device_(device) {}

  // Brackets a batch of draws; drawing outside a batch works too.
  HRESULT Begin();
  HRESULT End();
  bool IsBegun() const { return begun_; }
  // The texture's area (null = the whole first level) at scale (null = 1, 1),
  // turned by `rotation` radians about `rotationCentre` (in scaled pixels,
  // null = the origin), then moved by `translation` (null = none).
  HRESULT Draw(Direct3DTexture8* texture, const D3DRect* sourceArea, const D3DXVector2* scaling,
               const D3DXVector2* rotationCentre, float rotation, const D3DXVector2* translation, std::uint32_t color);
  HRESULT GetDevice(std::shared_ptr<Direct3DDevice8>& device) const;

 private:
  std::weak_ptr<Direct3DDevice8> device_;
  bool begun_ = false;
};

}  // namespace Platform

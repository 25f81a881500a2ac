#pragma once
// The helper functions that come with the Direct3D-shaped layer: textures whose
// size and format suit the device, the sprite drawer, and loading pixels into a
// surface from memory, from another surface or from an image file (BMP, TGA,
// PNG, JPEG; on disk or in memory) with format conversion and an optional
// colour key.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/d3d/D3DFormat.h"
#include "platform/d3d/D3DRect.h"
#include "platform/d3d/D3DResult.h"
#include "platform/d3d/D3DXImageInfo.h"

namespace Platform {

class D3DXSprite;
class Direct3DDevice8;
class Direct3DSurface8;
class Direct3DTexture8;

// Filters of the loaders.
inline constexpr std::uint32_t D3DX_FILTER_NONE = 1;
inline constexpr std::uint32_t D3DX_FILTER_POINT = 2;
inline constexpr std::uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;

class D3DX {
 public:
  // A texture of at least width x height pixels: sides are rounded up to
  // powers of two where the device asks for them (and made square where it
  // asks for that), and a format the device cannot hold becomes the nearest
  // one it can. D3DERR_INVALIDCALL beyond the device's largest texture.
  static HRESULT CreateTexture(const std::shared_ptr<Direct3DDevice8>& device, unsigned width, unsigned height,
                               unsigned levels, std::uint32_t usage, D3DFormat format, int pool,
                               std::shared_ptr<Direct3DTexture8>& texture);
  static HRESULT CreateSprite(const std::shared_ptr<Direct3DDevice8>& device, std::shared_ptr<D3DXSprite>& sprite);

  // Pixels of `sourceArea` (rows `sourcePitch` bytes apart from `source`, in
  // `sourceFormat`) into the destination's area (null = all). Source pixels
  // whose A8R8G8B8 value equals a non-zero colour key become transparent black.
  // With D3DX_FILTER_NONE differing sizes are not scaled: the overlap of the
  // two sizes is copied from the top-left; other filters scale to the nearest
  // pixel.
  static HRESULT LoadSurfaceFromMemory(Direct3DSurface8* destination, const D3DRect* destinationArea,
                                       const void* source, D3DFormat sourceFormat, unsigned sourcePitch,
                                       const D3DRect& sourceArea, std::uint32_t filter, std::uint32_t colorKey);
  static HRESULT LoadSurfaceFromSurface(Direct3DSurface8* destination, const D3DRect* destinationArea,
                                        Direct3DSurface8* source, const D3DRect* sourceArea, std::uint32_t filter,
                                        std::uint32_t colorKey);

  // The size, format and kind of an image file: a game path (either
  // separator, any letter case) or the file's bytes in memory.
  // D3DERR_INVALIDCALL for a missing or unreadable file or no bytes,
  // D3DXERR_INVALIDDATA for a file that is damaged or of no known kind.
  static HRESULT GetImageInfoFromFile(const char* path, D3DXImageInfo& info);
  static HRESULT GetImageInfoFromFileInMemory(const void* data, std::size_t size, D3DXImageInfo& info);
  // The image's `sourceArea` (null = all; it must lie inside the image) into
  // the destination's area (null = all), sizes matched as the filter says and
  // the colour key applied as for LoadSurfaceFromMemory. `info`, when given,
  // receives the file's information. Errors as for the information.
  static HRESULT LoadSurfaceFromFile(Direct3DSurface8* destination, const D3DRect* destinationArea, const char* path,
                                     const D3DRect* sourceArea, std::uint32_t filter, std::uint32_t colorKey,
                                     D3DXImageInfo* info);
  static HRESULT LoadSurfaceFromFileInMemory(Direct3DSurface8* destination, const D3DRect* destinationArea,
                                             const void* data, std::size_t size, const D3DRect* sourceArea,
                                             std::uint32_t filter, std::uint32_t colorKey, D3DXImageInfo* info);
};

}  // namespace Platform

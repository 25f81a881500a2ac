/*
 * Builds textures and sprites for a device and brings pixels from memory, surfaces or image files
 * into a surface. Each load first turns its source into plain A8R8G8B8 rows and then passes them
 * to Store, the one place where the colour key and the size matching are applied. The file
 * variants read the bytes and hand them to the in-memory variants, which decode them through
 * DecodeImage. Texture, sprite and information outputs are reset before the first check, so a
 * failed call leaves no stale value behind.
 */
#include "platform/d3d/D3DX.h"

#include <new>
#include <optional>
#include <span>
#include <vector>

#include "platform/d3d/D3DCaps.h"
#include "platform/d3d/D3DPixelCodec.h"
#include "platform/d3d/D3DSurfaceDesc.h"
#include "platform/d3d/D3DXSprite.h"
#include "platform/d3d/Direct3D8.h"
#include "platform/d3d/Direct3DDevice8.h"
#include "platform/d3d/Direct3DSurface8.h"
#include "platform/d3d/Direct3DTexture8.h"
#include "platform/files/HostFile.h"
#include "platform/image/ImageFileDecoder.h"

namespace Platform {
namespace {

// Doubles from 1 until the value is reached: 100 gives 128, 64 stays 64, and 0 gives 1.
unsigned RoundUpToPowerOfTwo(unsigned value) {
  unsigned side = 1;
  while (side < value) side <<= 1;
  return side;
}

// A format the codec supports is kept. The listed ones carry alpha or, for P8, use a palette, so
// they widen to A8R8G8B8; the rest fall back to X8R8G8B8, which holds no alpha.
D3DFormat NearestTextureFormat(D3DFormat format) {
  if (D3DPixelCodec::IsSupported(format)) return format;
  switch (format) {
    case D3DFMT_A8:
    case D3DFMT_A8R3G3B2:
    case D3DFMT_A2B10G10R10:
    case D3DFMT_P8:
      return D3DFMT_A8R8G8B8;
    default:
      return D3DFMT_X8R8G8B8;
  }
}

// Writes the source's A8R8G8B8 rows (w x h, stride w) into the destination
// area, with the key made transparent and the sizes matched as the filter says.
HRESULT Store(Direct3DSurface8* destination, const D3DRect* destinationArea, std::vector<std::uint32_t>& argb, int w,
              int h, std::uint32_t filter, std::uint32_t colorKey) {
  const D3DRect whole{0, 0, static_cast<std::int32_t>(destination->GetWidth()),
                      static_cast<std::int32_t>(destination->GetHeight())};
  const D3DRect area = destinationArea ? *destinationArea : whole;
  if (!destination->Contains(area)) return D3DERR_INVALIDCALL;
  // Zero means no key. The full 32-bit value is compared, alpha included: key 0xFFFF00FF leaves a
  // pixel of 0x80FF00FF alone. This runs before any scaling and in the caller's buffer, which is
  // changed by it.
  if (colorKey != 0) {
    for (std::uint32_t& pixel : argb) {
      if (pixel == colorKey) pixel = 0;
    }
  }
  const int dw = area.Width();
  const int dh = area.Height();
  if (dw == w && dh == h) return destination->WriteArgb(area, argb.data(), w);
  // The low byte alone is compared, so other bits may be set beside D3DX_FILTER_NONE. D3DX_DEFAULT
  // has 0xFF there and therefore scales.
  if ((filter & 0xFF) == D3DX_FILTER_NONE) {
    const int cw = dw < w ? dw : w;
    const int ch = dh < h ? dh : h;
    // The stride stays the full source width w even when fewer columns are copied, so a cropped
    // row still starts at the right pixel. Where the source is smaller, the remainder of the area
    // is left out of the write.
    return destination->WriteArgb(D3DRect{area.left, area.top, area.left + cw, area.top + ch}, argb.data(), w);
  }
  std::vector<std::uint32_t> scaled;
  try {
    scaled.resize(static_cast<size_t>(dw) * static_cast<size_t>(dh));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  for (int y = 0; y < dh; ++y) {
    // Integer division picks the source row and stays below h because y is below dh: 2 rows
    // stretched to 4 give 0, 0, 1, 1, and 4 rows shrunk to 2 give 0 and 2. The product is taken in
    // 64 bits so that it cannot overflow an int. Columns work the same way.
    const int sy = static_cast<int>(static_cast<long long>(y) * h / dh);
    for (int x = 0; x < dw; ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x) * w / dw);
      scaled[static_cast<size_t>(y) * static_cast<size_t>(dw) + static_cast<size_t>(x)] =
          argb[static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)];
    }
  }
  return destination->WriteArgb(area, scaled.data(), dw);
}

// Files larger than this are not image files the loaders read.
constexpr std::int64_t kMaxImageFileBytes = 256 * 1024 * 1024;

// The whole file at a game path; false when it is missing or unreadable.
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes) {
  if (!path || !*path) return false;
  HostFile file;
  if (!file.Open(path, HostFile::kRead, HostFile::Disposition::kOpenExisting)) return false;
  const std::int64_t size = file.Size();
  // An empty file passes here; DecodeImage later answers its zero bytes with D3DERR_INVALIDCALL.
  if (size < 0 || size > kMaxImageFileBytes) return false;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  size_t done = 0;
  // A read may deliver less than asked, so the next one goes on where it stopped. Getting nothing
  // before the expected size is reached is a failure, so a half-filled buffer is not taken for the
  // file.
  while (done < bytes.size()) {
    const std::int64_t got = file.Read(bytes.data() + done, bytes.size() - done);
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// Depth and mip levels keep their defaults of 1, since a decoded image is a single flat picture.
D3DXImageInfo InfoOf(const DecodedImage& image) {
  D3DXImageInfo info;
  info.width = static_cast<unsigned>(image.width);
  info.height = static_cast<unsigned>(image.height);
  info.format = image.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  switch (image.type) {
    case ImageFileType::Bmp:
      info.imageFileFormat = D3DXIFF_BMP;
      break;
    case ImageFileType::Jpeg:
      info.imageFileFormat = D3DXIFF_JPG;
      break;
    case ImageFileType::Tga:
      info.imageFileFormat = D3DXIFF_TGA;
      break;
    case ImageFileType::Png:
      info.imageFileFormat = D3DXIFF_PNG;
      break;
  }
  return info;
}

// An empty result from the decoder becomes D3DXERR_INVALIDDATA. On D3D_OK the optional is filled,
// which is why callers dereference it without a test of their own.
HRESULT DecodeImage(const void* data, size_t size, std::optional<DecodedImage>& image) {
  if (!data || size == 0) return D3DERR_INVALIDCALL;
  try {
    image = ImageFileDecoder::Decode(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), size));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return image ? D3D_OK : D3DXERR_INVALIDDATA;
}

// Checks the source area against the image, refusing an empty or reversed one, then gives Store
// either the image's own pixels or a cut-out. The image is not const because Store writes the
// colour key's result into its pixels.
HRESULT LoadDecoded(Direct3DSurface8* destination, const D3DRect* destinationArea, DecodedImage& image,
                    const D3DRect* sourceArea, std::uint32_t filter, std::uint32_t colorKey) {
  const D3DRect whole{0, 0, image.width, image.height};
  const D3DRect area = sourceArea ? *sourceArea : whole;
  if (area.left < 0 || area.top < 0 || area.left >= area.right || area.top >= area.bottom || area.right > image.width ||
      area.bottom > image.height) {
    return D3DERR_INVALIDCALL;
  }
  if (area.left == 0 && area.top == 0 && area.right == image.width && area.bottom == image.height) {
    return Store(destination, destinationArea, image.argb, image.width, image.height, filter, colorKey);
  }
  std::vector<std::uint32_t> part;
  try {
    part.reserve(static_cast<size_t>(area.Width()) * static_cast<size_t>(area.Height()));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // Store expects rows without gaps, so the area is packed: left 2 and right 5 of a 10-wide image
  // become rows of 3 pixels, the right edge being exclusive.
  for (int y = area.top; y < area.bottom; ++y) {
    const auto row = image.argb.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
    part.insert(part.end(), row + area.left, row + area.right);
  }
  return Store(destination, destinationArea, part, area.Width(), area.Height(), filter, colorKey);
}

}  // namespace

HRESULT D3DX::CreateTexture(const std::shared_ptr<Direct3DDevice8>& device, unsigned width, unsigned height,
                            unsigned levels, std::uint32_t usage, D3DFormat format, int pool,
                            std::shared_ptr<Direct3DTexture8>& texture) {
  texture.reset();
  if (!device || width == 0 || height == 0) return D3DERR_INVALIDCALL;
  D3DCaps caps;
  if (Failed(device->GetDeviceCaps(caps))) return D3DERR_INVALIDCALL;
  // Rounding comes before the square step and the size limit. 100 x 300 becomes 128 x 512, or 512
  // x 512 where squares are needed, and the larger of two powers of two is itself one. The limit
  // must see the rounded sides, as these are what the device is asked for: with a limit of 2048,
  // 1100 becomes 2048 and passes.
  if (caps.textureCaps & D3DPTEXTURECAPS_POW2) {
    width = RoundUpToPowerOfTwo(width);
    height = RoundUpToPowerOfTwo(height);
  }
  if (caps.textureCaps & D3DPTEXTURECAPS_SQUAREONLY) width = height = width > height ? width : height;
  if (width > caps.maxTextureWidth || height > caps.maxTextureHeight) return D3DERR_INVALIDCALL;
  return device->CreateTexture(width, height, levels == 0 ? 1 : levels, usage, NearestTextureFormat(format), pool,
                               texture);
}

HRESULT D3DX::CreateSprite(const std::shared_ptr<Direct3DDevice8>& device, std::shared_ptr<D3DXSprite>& sprite) {
  sprite.reset();
  if (!device) return D3DERR_INVALIDCALL;
  try {
    sprite = std::make_shared<D3DXSprite>(device);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return D3D_OK;
}

// The size of the source buffer is not known here, so the caller must make sure that sourceArea
// and the pitch stay inside it. The checks cover a negative origin, an empty area and a format
// without a pixel size.
HRESULT D3DX::LoadSurfaceFromMemory(Direct3DSurface8* destination, const D3DRect* destinationArea, const void* source,
                                    D3DFormat sourceFormat, unsigned sourcePitch, const D3DRect& sourceArea,
                                    std::uint32_t filter, std::uint32_t colorKey) {
  if (!destination || !source) return D3DERR_INVALIDCALL;
  const int bytes = D3DPixelCodec::BytesPerPixel(sourceFormat);
  const int w = sourceArea.Width();
  const int h = sourceArea.Height();
  if (bytes == 0) return D3DXERR_INVALIDDATA;
  if (w <= 0 || h <= 0 || sourceArea.left < 0 || sourceArea.top < 0) return D3DERR_INVALIDCALL;
  std::vector<std::uint32_t> argb;
  try {
    argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  const auto* base = static_cast<const std::uint8_t*>(source);
  for (int y = 0; y < h; ++y) {
    // With 2 bytes per pixel, a pitch of 64, top 1 and left 2, the first row starts 1 * 64 + 2 * 2
    // = 68 bytes in.
    const std::uint8_t* row = base + static_cast<size_t>(sourceArea.top + y) * sourcePitch +
                              static_cast<size_t>(sourceArea.left) * static_cast<size_t>(bytes);
    D3DPixelCodec::ToArgb(sourceFormat, row, w, argb.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
  }
  return Store(destination, destinationArea, argb, w, h, filter, colorKey);
}

HRESULT D3DX::LoadSurfaceFromSurface(Direct3DSurface8* destination, const D3DRect* destinationArea,
                                     Direct3DSurface8* source, const D3DRect* sourceArea, std::uint32_t filter,
                                     std::uint32_t colorKey) {
  if (!destination || !source) return D3DERR_INVALIDCALL;
  const D3DRect whole{0, 0, static_cast<std::int32_t>(source->GetWidth()),
                      static_cast<std::int32_t>(source->GetHeight())};
  const D3DRect area = sourceArea ? *sourceArea : whole;
  std::vector<std::uint32_t> argb;
  // The pixels are read into a separate buffer before anything is written, so source and
  // destination may be the same surface, even with overlapping areas.
  if (const HRESULT result = source->ReadArgb(area, argb); Failed(result)) return result;
  return Store(destination, destinationArea, argb, area.Width(), area.Height(), filter, colorKey);
}

// The image is decoded in full just to learn its size and kind, so asking first and loading
// afterwards decodes it twice.
HRESULT D3DX::GetImageInfoFromFileInMemory(const void* data, std::size_t size, D3DXImageInfo& info) {
  info = D3DXImageInfo();
  std::optional<DecodedImage> image;
  if (const HRESULT result = DecodeImage(data, size, image); Failed(result)) return result;
  info = InfoOf(*image);
  return D3D_OK;
}

HRESULT D3DX::GetImageInfoFromFile(const char* path, D3DXImageInfo& info) {
  info = D3DXImageInfo();
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return D3DERR_INVALIDCALL;
  return GetImageInfoFromFileInMemory(bytes.data(), bytes.size(), info);
}

HRESULT D3DX::LoadSurfaceFromFileInMemory(Direct3DSurface8* destination, const D3DRect* destinationArea,
                                          const void* data, std::size_t size, const D3DRect* sourceArea,
                                          std::uint32_t filter, std::uint32_t colorKey, D3DXImageInfo* info) {
  if (info) *info = D3DXImageInfo();
  if (!destination) return D3DERR_INVALIDCALL;
  std::optional<DecodedImage> image;
  if (const HRESULT result = DecodeImage(data, size, image); Failed(result)) return result;
  // Set before the pixels are stored, so the caller has the information even when the source area
  // or the destination area is refused.
  if (info) *info = InfoOf(*image);
  return LoadDecoded(destination, destinationArea, *image, sourceArea, filter, colorKey);
}

HRESULT D3DX::LoadSurfaceFromFile(Direct3DSurface8* destination, const D3DRect* destinationArea, const char* path,
                                  const D3DRect* sourceArea, std::uint32_t filter, std::uint32_t colorKey,
                                  D3DXImageInfo* info) {
  // Reset here as well, because the early returns below do not reach the in-memory variant that
  // does the same.
  if (info) *info = D3DXImageInfo();
  if (!destination) return D3DERR_INVALIDCALL;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return D3DERR_INVALIDCALL;
  return LoadSurfaceFromFileInMemory(destination, destinationArea, bytes.data(), bytes.size(), sourceArea, filter,
                                     colorKey, info);
}

}  // namespace Platform

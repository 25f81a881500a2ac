/*
 * Runs the display on a Direct3D 8 device. DoOpen creates the device and then the back buffer; a
 * frame goes through DoBeginScene, drawing, DoEndScene and Present, and a lost device is reset at
 * the start of a later frame with the stored presentation parameters. The back buffer is built
 * from device resources, so it must be released before the device is reset or dropped. Surface
 * creation works with status codes internally, and Fail turns them into a null pointer plus the
 * engine error.
 */
#include "QelSDK/src/d3ddisplay/D3DDisplayDevice.h"

#include <functional>
#include <new>

#include "QelSDK/src/d3ddisplay/D3DFormatTable.h"
#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/GammaRamp.h"
#include "QelSDK/src/surface/SurfaceKind.h"
#include "QelSDK/src/surface/SurfaceRegistry.h"
#include "platform/d3d/D3DX.h"
#include "platform/d3d/D3DXSprite.h"
#include "platform/d3d/Direct3D8.h"
#include "platform/d3d/Direct3DTexture8.h"
#include "platform/video/VideoSystem.h"

namespace Qel {
namespace {

// Separates lack of system or video memory from the other failures, which become Unexpected.
// Callers pass failed results only.
int StatusOfCreation(Platform::HRESULT result) {
  if (result == Platform::E_OUTOFMEMORY || result == Platform::D3DERR_OUTOFVIDEOMEMORY) {
    return DisplayStatus::OutOfMemory;
  }
  return DisplayStatus::Unexpected;
}

// The creation methods return pointers and cannot carry a status, so the code goes into the engine
// error. The type is a parameter so that surfaces, textures and the base class can share it.
template <typename T>
std::unique_ptr<T> Fail(int code) {
  SetEngineError(code);
  return nullptr;
}

// Tested for width and height separately, so 32 x 64 is accepted as well as the square sizes.
bool IsCursorSide(int side) { return side == 32 || side == 64; }

}  // namespace

D3DDisplayDevice::~D3DDisplayDevice() {
  // The back buffer holds a surface, a sprite drawer and a texture made by the device, so it goes
  // first.
  backBuffer_.reset();
  device_.reset();
}

int D3DDisplayDevice::DoOpen(int width, int height, const PixelFormat& format, bool fullScreen, const void* options) {
  // A second open is refused and leaves the running device untouched.
  if (device_) return DisplayStatus::Failed;
  // The pointer arrives untyped and the cast checks nothing, so the caller must pass a
  // D3DDeviceOptions or null.
  const auto* block = static_cast<const D3DDeviceOptions*>(options);
  if (!block || !block->direct3D) return DisplayStatus::Failed;
  Platform::D3DPresentParameters parameters;
  // Sizes of zero or less become 0 instead of wrapping to a huge unsigned number. Direct3D takes a
  // zero size from the window in windowed mode.
  parameters.backBufferWidth = width > 0 ? static_cast<unsigned>(width) : 0;
  parameters.backBufferHeight = height > 0 ? static_cast<unsigned>(height) : 0;
  parameters.backBufferFormat = ToD3DFormat(format);
  parameters.backBufferCount = block->backBufferCount;
  parameters.multiSampleType = block->multiSampleType;
  parameters.swapEffect = block->swapEffect;
  parameters.deviceWindow = block->deviceWindow;
  parameters.windowed = !fullScreen;
  parameters.enableAutoDepthStencil = block->enableAutoDepthStencil;
  parameters.autoDepthStencilFormat = static_cast<Platform::D3DFormat>(block->autoDepthStencilFormat);
  parameters.flags = block->flags;
  parameters.fullScreenRefreshRate = block->fullScreenRefreshRate;
  parameters.presentationInterval = block->presentationInterval;
  std::shared_ptr<Platform::Direct3DDevice8> device;
  const Platform::HRESULT result = block->direct3D->CreateDevice(block->adapter, block->deviceType, block->focusWindow,
                                                                 block->behaviorFlags, parameters, device);
  // These two results are failures too, so they must be tested before the general check, which
  // would turn them into Failed.
  if (result == Platform::D3DERR_OUTOFVIDEOMEMORY) return DisplayStatus::OutOfMemory;
  if (result == Platform::D3DERR_NOTAVAILABLE) return DisplayStatus::ModeUnavailable;
  if (Platform::Failed(result)) return DisplayStatus::Failed;
  if (!device) return DisplayStatus::Unexpected;
  device_ = std::move(device);
  // Kept because DoBeginScene passes the same parameters to Reset.
  presentParameters_ = parameters;
  if (!CreateBackBuffer()) {
    // Without its back buffer the device is dropped again, so that a later DoOpen is not refused
    // by the check at the top.
    device_.reset();
    return DisplayStatus::Unexpected;
  }
  // Needed later to turn the cursor position into this window's coordinates.
  focusWindow_ = block->focusWindow;
  return DisplayStatus::Ok;
}

bool D3DDisplayDevice::CreateBackBuffer() {
  // Repeated calls are harmless: an existing back buffer is kept and reported as true, and without
  // a device the answer is false.
  if (!device_ || backBuffer_) return backBuffer_ != nullptr;
  std::shared_ptr<Platform::Direct3DSurface8> surface;
  std::shared_ptr<Platform::D3DXSprite> sprite;
  std::shared_ptr<Platform::Direct3DTexture8> scratch;
  // The results of the three calls are not tested one by one; a pointer left null tells of a
  // failure.
  device_->GetBackBuffer(0, Platform::D3DBACKBUFFER_TYPE_MONO, surface);
  Platform::D3DX::CreateSprite(device_, sprite);
  Platform::D3DX::CreateTexture(device_, kScratchSide, kScratchSide, 1, 0, Platform::D3DFMT_A8R8G8B8,
                                Platform::D3DPOOL_MANAGED, scratch);
  // Takes the three parts together or not at all. If one is missing, the others are released when
  // the locals go out of scope, and a later call starts afresh.
  if (surface && sprite && scratch) {
    try {
      backBuffer_ = std::make_unique<D3DBackBuffer>(std::move(surface), std::move(sprite), std::move(scratch));
    } catch (const std::bad_alloc&) {
      return false;
    }
    // The registry gets a raw pointer; ownership stays with backBuffer_.
    GetSurfaceRegistry()->Add(backBuffer_.get());
  }
  return backBuffer_ != nullptr;
}

// The size is the back buffer's, so it is 0 before opening and also while a reset has left no back
// buffer.
int D3DDisplayDevice::GetWidth() const { return backBuffer_ ? backBuffer_->GetWidth() : 0; }

int D3DDisplayDevice::GetHeight() const { return backBuffer_ ? backBuffer_->GetHeight() : 0; }

void D3DDisplayDevice::DoGetPixelFormat(PixelFormat& out) const {
  out = backBuffer_ ? backBuffer_->GetPixelFormat() : PixelFormat::None;
}

// A missing device and a failed query both give 0, the same as a device without these abilities.
int D3DDisplayDevice::GetCapabilities() const {
  if (!device_) return 0;
  Platform::D3DCaps caps;
  if (Platform::Failed(device_->GetDeviceCaps(caps))) return 0;
  int bits = 0;
  if (caps.textureCaps & Platform::D3DPTEXTURECAPS_ALPHA) bits |= CapAlpha;
  // One cursor bit of whatever kind is enough to report a hardware cursor.
  if (caps.cursorCaps != 0) bits |= CapHardwareCursor;
  return bits;
}

int D3DDisplayDevice::DoClear(const Rect* area, const Color& color) {
  if (!device_) return DisplayStatus::NoDevice;
  // Clear takes its colour as A8R8G8B8 regardless of the back buffer's format.
  const uint32_t argb = color.ConvertTo(PixelFormat::A8R8G8B8).GetPixel();
  const Platform::D3DRect rect =
      area ? Platform::D3DRect{area->left, area->top, area->right, area->bottom} : Platform::D3DRect{};
  // A count of 0 with a null rectangle clears the whole target. The depth and stencil values have
  // no effect, because the target is the sole buffer flagged.
  const Platform::HRESULT result =
      device_->Clear(area ? 1 : 0, area ? &rect : nullptr, Platform::D3DCLEAR_TARGET, argb, 1.0f, 0);
  return Platform::Succeeded(result) ? DisplayStatus::Ok : DisplayStatus::Failed;
}

int D3DDisplayDevice::DoBeginScene() {
  if (!device_) return DisplayStatus::NoDevice;
  // Three outcomes follow: a usable device goes on, one that may be reset is reset now, and one
  // still lost skips the frame with NoDevice.
  const Platform::HRESULT level = device_->TestCooperativeLevel();
  if (level == Platform::D3DERR_DEVICENOTRESET) {
    // Direct3D refuses Reset while back-buffer references are still held, so this must come first.
    // If the reset fails, the back buffer stays empty and a later frame tries again.
    backBuffer_.reset();
    if (Platform::Failed(device_->Reset(presentParameters_))) return DisplayStatus::NoDevice;
    // The result is not needed here, since the check after this branch catches a missing back
    // buffer.
    CreateBackBuffer();
  } else if (Platform::Failed(level)) {
    return DisplayStatus::NoDevice;
  }
  // A back buffer that could not be made again after a reset (or before)
  // skips the frame; the next frame tries again.
  if (!backBuffer_ && !CreateBackBuffer()) return DisplayStatus::NoDevice;
  // The scene must be open before the sprite batch begins, as the batch draws within it. A refused
  // batch does not stop the frame: its status is dropped and Ok is returned.
  if (Platform::Failed(device_->BeginScene())) return DisplayStatus::NoDevice;
  backBuffer_->BeginSprites();
  return DisplayStatus::Ok;
}

void D3DDisplayDevice::MarkLost(bool canReset) {
  if (device_) device_->Lose(canReset);
}

void D3DDisplayDevice::AllowReset() {
  if (device_) device_->AllowReset();
}

// Also true for a device that is ready to be reset, until DoBeginScene has reset it. Without a
// device the answer is false.
bool D3DDisplayDevice::IsLost() const { return device_ && Platform::Failed(device_->TestCooperativeLevel()); }

int D3DDisplayDevice::DoEndScene() {
  if (!device_) return DisplayStatus::NoDevice;
  // Closes in the reverse order of DoBeginScene, so that the sprite drawer finishes while the
  // scene is still open.
  if (backBuffer_) backBuffer_->EndSprites();
  return Platform::Succeeded(device_->EndScene()) ? DisplayStatus::Ok : DisplayStatus::Failed;
}

int D3DDisplayDevice::Present() {
  if (!device_) return DisplayStatus::NoDevice;
  // A failed present gives NoDevice, like a missing device. Nothing is repaired here; the next
  // DoBeginScene tests the device and resets it if it can.
  return Platform::Succeeded(device_->Present()) ? DisplayStatus::Ok : DisplayStatus::NoDevice;
}

int D3DDisplayDevice::DoSetGamma(float red, float green, float blue) {
  if (!device_) return DisplayStatus::NoDevice;
  Platform::D3DGammaRamp ramp;
  ramp.red = MakeGammaRamp(red);
  ramp.green = MakeGammaRamp(green);
  ramp.blue = MakeGammaRamp(blue);
  // The call's outcome is judged by the device's state, which is read next: on a working device
  // the ramp counts as set.
  device_->SetGammaRamp(Platform::D3DSGR_NO_CALIBRATION, ramp);
  if (Platform::Succeeded(device_->TestCooperativeLevel())) return DisplayStatus::Ok;
  // A lost device: set the ramp on the window's screen directly.
  Platform::D3DDeviceCreationParameters creation;
  // Only the success of this query matters; the values it returns are not used for the ramp.
  if (Platform::Failed(device_->GetCreationParameters(creation))) return DisplayStatus::NoDevice;
  return Platform::VideoSystem::SetGammaRamp(ramp.red.data(), ramp.green.data(), ramp.blue.data())
             ? DisplayStatus::Ok
             : DisplayStatus::NoDevice;
}

int D3DDisplayDevice::MakePlainSurface(int width, int height, const PixelFormat& format,
                                       std::unique_ptr<D3DSurface>& out) {
  // Cleared first, so that out is null after a failure whatever it held before.
  out.reset();
  if (!device_) return DisplayStatus::NoDevice;
  // Must precede the unsigned casts, where a width of -1 would become 4294967295.
  if (width <= 0 || height <= 0) return DisplayStatus::Unexpected;
  std::shared_ptr<Platform::Direct3DSurface8> surface;
  const Platform::HRESULT result = device_->CreateImageSurface(
      static_cast<unsigned>(width), static_cast<unsigned>(height), ToD3DFormat(format), surface);
  if (Platform::Failed(result)) return StatusOfCreation(result);
  if (!surface) return DisplayStatus::Unexpected;
  // The Direct3D surface is already owned by a shared pointer, so it is released if the wrapper
  // cannot be allocated.
  try {
    out = std::make_unique<D3DSurface>(std::move(surface));
  } catch (const std::bad_alloc&) {
    return DisplayStatus::OutOfMemory;
  }
  return DisplayStatus::Ok;
}

// Follows the same steps as MakePlainSurface but makes a texture with a single level. It lies in
// the managed pool, so Direct3D restores it after a device reset.
int D3DDisplayDevice::MakeTexture(int width, int height, const PixelFormat& format, std::unique_ptr<D3DTexture>& out) {
  out.reset();
  if (!device_) return DisplayStatus::NoDevice;
  if (width <= 0 || height <= 0) return DisplayStatus::Unexpected;
  std::shared_ptr<Platform::Direct3DTexture8> texture;
  const Platform::HRESULT result =
      Platform::D3DX::CreateTexture(device_, static_cast<unsigned>(width), static_cast<unsigned>(height), 1, 0,
                                    ToD3DFormat(format), Platform::D3DPOOL_MANAGED, texture);
  if (Platform::Failed(result)) return StatusOfCreation(result);
  if (!texture) return DisplayStatus::Unexpected;
  try {
    // The requested size is handed over with the texture, because D3DX may round the real one up
    // to a size the device supports.
    out = std::make_unique<D3DTexture>(std::move(texture), width, height);
  } catch (const std::bad_alloc&) {
    return DisplayStatus::OutOfMemory;
  }
  return DisplayStatus::Ok;
}

// Adds the engine error to MakePlainSurface. SetCursorImage calls the inner method directly and
// reports through its own return value instead.
std::unique_ptr<D3DSurface> D3DDisplayDevice::CreatePlainSurface(int width, int height, const PixelFormat& format) {
  std::unique_ptr<D3DSurface> surface;
  if (const int status = MakePlainSurface(width, height, format, surface); status != DisplayStatus::Ok) {
    return Fail<D3DSurface>(status);
  }
  return surface;
}

std::unique_ptr<D3DTexture> D3DDisplayDevice::CreateTexture(int width, int height, const PixelFormat& format) {
  std::unique_ptr<D3DTexture> texture;
  if (const int status = MakeTexture(width, height, format, texture); status != DisplayStatus::Ok) {
    return Fail<D3DTexture>(status);
  }
  return texture;
}

std::unique_ptr<DrawingSurface> D3DDisplayDevice::DoCreateSurface(int width, int height, const PixelFormat& format,
                                                                  int kind) {
  // Default and hardware surfaces become textures. The called methods have already set the engine
  // error when they return null, so it is not set again here; an unknown kind sets Failed.
  if (kind == SurfaceKind::Default || kind == SurfaceKind::Hardware) return CreateTexture(width, height, format);
  if (kind == SurfaceKind::Plain) return CreatePlainSurface(width, height, format);
  return Fail<DrawingSurface>(DisplayStatus::Failed);
}

int D3DDisplayDevice::FillSurface(Platform::Direct3DSurface8* surface, const void* pixels, int width, int height,
                                  int pitch, const PixelFormat& format, const Color& colorKey) {
  if (!surface) return DisplayStatus::Unexpected;
  // A key of 0 means no keying to D3DX, so Color::Transparent() turns it off. Otherwise matching
  // pixels are written as transparent black.
  const uint32_t key = colorKey != Color::Transparent() ? colorKey.ConvertTo(PixelFormat::A8R8G8B8).GetPixel() : 0;
  const Platform::D3DRect area{0, 0, width, height};
  // The null destination means the whole surface. Without a filter nothing is stretched: if the
  // surface is larger than the image, the remaining pixels become transparent black.
  const Platform::HRESULT result =
      Platform::D3DX::LoadSurfaceFromMemory(surface, nullptr, pixels, ToD3DFormat(format), static_cast<unsigned>(pitch),
                                            area, Platform::D3DX_FILTER_NONE, key);
  return Platform::Succeeded(result) ? DisplayStatus::Ok : DisplayStatus::Failed;
}

std::unique_ptr<DrawingSurface> D3DDisplayDevice::DoCreateSurfaceFromPixels(const void* pixels, int width, int height,
                                                                            int pitch, const PixelFormat& format,
                                                                            int kind, const Color& colorKey) {
  // The kind is tested before the device, so a wrong kind gives Failed even when no device is
  // open.
  if (!SurfaceKind::IsValid(kind)) return Fail<DrawingSurface>(DisplayStatus::Failed);
  if (!device_) return Fail<DrawingSurface>(DisplayStatus::NoDevice);
  // Pixels the loader cannot read (none, a format without a code, rows
  // shorter than the width) are refused before anything is made.
  const int bytes = format.GetBytesPerPixel();
  // Ten pixels of 4 bytes need a pitch of at least 40; a negative pitch, as used for bottom-up
  // images, is refused too. The product is formed in 64 bits so that a large width cannot
  // overflow. Indexed formats are refused because no palette is passed along.
  if (!pixels || width <= 0 || height <= 0 || bytes == 0 || ToD3DFormat(format) == Platform::D3DFMT_UNKNOWN ||
      format.IsIndexed() || static_cast<long long>(pitch) < static_cast<long long>(width) * bytes) {
    return Fail<DrawingSurface>(DisplayStatus::Failed);
  }
  // Plain surfaces are filled directly. The other valid kinds continue below as textures, which
  // are filled through their first level.
  if (kind == SurfaceKind::Plain) {
    std::unique_ptr<D3DSurface> surface;
    if (const int status = MakePlainSurface(width, height, format, surface); status != DisplayStatus::Ok) {
      return Fail<DrawingSurface>(status);
    }
    // If the copy fails, the new surface is freed on return, so a half-filled one does not reach
    // the caller.
    if (const int status = FillSurface(surface->GetSurface(), pixels, width, height, pitch, format, colorKey);
        status != DisplayStatus::Ok) {
      return Fail<DrawingSurface>(status);
    }
    return surface;
  }
  std::unique_ptr<D3DTexture> texture;
  if (const int status = MakeTexture(width, height, format, texture); status != DisplayStatus::Ok) {
    return Fail<DrawingSurface>(status);
  }
  // Held in a local so that the level stays alive during the copy.
  const auto level = texture->GetLevelSurface();
  if (!level) return Fail<DrawingSurface>(DisplayStatus::Unexpected);
  if (const int status = FillSurface(level.get(), pixels, width, height, pitch, format, colorKey);
      status != DisplayStatus::Ok) {
    return Fail<DrawingSurface>(status);
  }
  return texture;
}

// Shared by the file and memory loaders, which differ only in the two callbacks. readInfo supplies
// the size and format for the surface, and load then decodes the image into it with the converted
// key, so the source is read twice.
std::unique_ptr<DrawingSurface> D3DDisplayDevice::LoadImageFile(
    const std::function<Platform::HRESULT(Platform::D3DXImageInfo&)>& readInfo,
    const std::function<Platform::HRESULT(Platform::Direct3DSurface8*, std::uint32_t)>& load, const Color& colorKey) {
  if (!device_) return Fail<DrawingSurface>(DisplayStatus::NoDevice);
  Platform::D3DXImageInfo info;
  if (Platform::Failed(readInfo(info))) return Fail<DrawingSurface>(DisplayStatus::Failed);
  // The surface keeps the file's own format. Key pixels become transparent
  // black, which a format without alpha holds as plain black.
  std::unique_ptr<D3DSurface> surface;
  // An image that reports a zero size is refused by MakePlainSurface, giving Unexpected.
  if (const int status = MakePlainSurface(static_cast<int>(info.width), static_cast<int>(info.height),
                                          FromD3DFormat(info.format), surface);
      status != DisplayStatus::Ok) {
    return Fail<DrawingSurface>(status);
  }
  const uint32_t key = colorKey != Color::Transparent() ? colorKey.ConvertTo(PixelFormat::A8R8G8B8).GetPixel() : 0;
  // The callback's exact error is not passed on; a decoding failure becomes Failed and the surface
  // is freed.
  if (Platform::Failed(load(surface->GetSurface(), key))) return Fail<DrawingSurface>(DisplayStatus::Failed);
  return surface;
}

// The kind is ignored, and the result is a plain surface. The lambdas capture by reference, which
// holds because LoadImageFile calls them before it returns.
std::unique_ptr<DrawingSurface> D3DDisplayDevice::CreateSurfaceFromFile(const std::string& path, int,
                                                                        const Color& colorKey) {
  return LoadImageFile(
      [&](Platform::D3DXImageInfo& info) { return Platform::D3DX::GetImageInfoFromFile(path.c_str(), info); },
      [&](Platform::Direct3DSurface8* surface, std::uint32_t key) {
        return Platform::D3DX::LoadSurfaceFromFile(surface, nullptr, path.c_str(), nullptr, Platform::D3DX_FILTER_NONE,
                                                   key, nullptr);
      },
      colorKey);
}

// The bytes must stay valid until the call returns, as they are read once for the information and
// once for the pixels.
std::unique_ptr<DrawingSurface> D3DDisplayDevice::CreateSurfaceFromFileInMemory(const void* bytes, size_t size, int,
                                                                                const Color& colorKey) {
  return LoadImageFile(
      [&](Platform::D3DXImageInfo& info) { return Platform::D3DX::GetImageInfoFromFileInMemory(bytes, size, info); },
      [&](Platform::Direct3DSurface8* surface, std::uint32_t key) {
        return Platform::D3DX::LoadSurfaceFromFileInMemory(surface, nullptr, bytes, size, nullptr,
                                                           Platform::D3DX_FILTER_NONE, key, nullptr);
      },
      colorKey);
}

void D3DDisplayDevice::DoGetCursorPosition(Point& out) const {
  // Without a device no focus window applies, so the default point is returned.
  out = device_ ? GetClientCursorPosition(focusWindow_) : Point();
}

// Hands over a fitting image directly and otherwise copies it onto a temporary surface of a cursor
// size. Negative hot spots are refused first because they are cast to unsigned later; the upper
// limit is not checked here.
int D3DDisplayDevice::SetCursorImage(DrawingSurface* image, const Point& hotSpot) {
  if (!device_) return DisplayStatus::Failed;
  if (!image || hotSpot.x < 0 || hotSpot.y < 0) return DisplayStatus::Failed;
  const int width = image->GetWidth();
  const int height = image->GetHeight();
  auto* plain = dynamic_cast<D3DSurface*>(image);
  // The direct path needs a Direct3D surface behind the image, A8R8G8B8 pixels and both sides 32
  // or 64. A 32 x 32 image in another format takes the copying path.
  if (plain && plain->GetSurface() && image->GetPixelFormat() == PixelFormat::A8R8G8B8 && IsCursorSide(width) &&
      IsCursorSide(height)) {
    return Platform::Succeeded(device_->SetCursorProperties(static_cast<unsigned>(hotSpot.x),
                                                            static_cast<unsigned>(hotSpot.y), plain->GetSurface()))
               ? DisplayStatus::Ok
               : DisplayStatus::Failed;
  }
  if (width > 64 || height > 64 || width <= 0 || height <= 0) return DisplayStatus::Failed;
  // Each side is rounded up on its own: a 20 x 40 image gets a 32 x 64 cursor. The image is not
  // scaled and sits at (0, 0), so the hot spot needs no adjustment.
  const int cursorWidth = width <= 32 ? 32 : 64;
  const int cursorHeight = height <= 32 ? 32 : 64;
  std::unique_ptr<D3DSurface> cursor;
  // A creation failure of whatever kind becomes Failed, whereas a failed copy below returns its
  // own status.
  if (MakePlainSurface(cursorWidth, cursorHeight, PixelFormat::A8R8G8B8, cursor) != DisplayStatus::Ok) {
    return DisplayStatus::Failed;
  }
  // A new plain surface is fully transparent; only the image is copied in.
  if (const int copied = image->Copy(cursor.get(), Point(0, 0)); copied != DisplayStatus::Ok) return copied;
  // Direct3D copies the cursor image, so the temporary surface may be freed on return.
  return Platform::Succeeded(device_->SetCursorProperties(static_cast<unsigned>(hotSpot.x),
                                                          static_cast<unsigned>(hotSpot.y), cursor->GetSurface()))
             ? DisplayStatus::Ok
             : DisplayStatus::Failed;
}

// Returns 1 with or without a device, as HideCursor does, so the value does not tell whether the
// cursor changed.
int D3DDisplayDevice::ShowCursor() {
  if (device_) device_->ShowCursor(true);
  return 1;
}

int D3DDisplayDevice::HideCursor() {
  if (device_) device_->ShowCursor(false);
  return 1;
}

}  // namespace Qel

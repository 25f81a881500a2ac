#pragma once
// The hardware renderer: the display device over the Direct3D-shaped layer
// (OpenGL in SDL's window). Sprite images become managed textures drawn with
// alpha blending and scaling by the back buffer's sprite drawer; text boxes are
// plain surfaces that reach the screen through its scratch texture. A lost
// device is noticed at each scene begin, reset when it can be, and the frame
// skipped until then; managed textures keep their pixels across a reset.
//
// Open's options point to a D3DDeviceOptions. Surface kinds 0 and 4 make
// managed textures, kind 3 plain surfaces.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "QelSDK/src/d3ddisplay/D3DBackBuffer.h"
#include "QelSDK/src/d3ddisplay/D3DDeviceOptions.h"
#include "QelSDK/src/d3ddisplay/D3DSurface.h"
#include "QelSDK/src/d3ddisplay/D3DTexture.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "platform/d3d/D3DPresentParameters.h"
#include "platform/d3d/D3DXImageInfo.h"
#include "platform/d3d/Direct3DDevice8.h"

namespace Qel {

class D3DDisplayDevice : public DisplayDevice {
 public:
  static constexpr int kScratchSide = D3DBackBuffer::kScratchSide;

  D3DDisplayDevice() = default;
  ~D3DDisplayDevice() override;

  int GetWidth() const override;
  int GetHeight() const override;
  // CapAlpha when the textures blend alpha, CapHardwareCursor when the device
  // has any cursor; 0 without a device.
  int GetCapabilities() const override;
  DrawingSurface* GetBackBuffer() override { return backBuffer_.get(); }
  D3DBackBuffer* GetD3DBackBuffer() const { return backBuffer_.get(); }
  // 0, or 102 without a device or when presenting fails.
  int Present() override;
  // A plain surface holding an image file (BMP, TGA, PNG or JPEG; a game
  // path, or the file's bytes), in A8R8G8B8 when the file has alpha, else
  // X8R8G8B8. Pixels equal to a key become transparent black: without alpha
  // they are plain black (the surface has no key of its own). The kind
  // is not used. Null with the engine's last error: 102 without a device, 1
  // for a file that is missing, unreadable or damaged, or the plain surface's
  // own code.
  std::unique_ptr<DrawingSurface> CreateSurfaceFromFile(const std::string& path, int kind,
                                                        const Color& colorKey) override;
  std::unique_ptr<DrawingSurface> CreateSurfaceFromFileInMemory(const void* bytes, size_t size, int kind,
                                                                const Color& colorKey) override;
  // An A8R8G8B8 plain surface of 32 or 64 pixels a side is used as it is;
  // any other image up to 64 x 64 is copied into a transparent cursor surface
  // of 32 or 64 pixels a side first. 1 without a device, for a larger image or
  // when the device refuses; the copy's status when it fails.
  int SetCursorImage(DrawingSurface* image, const Point& hotSpot) override;
  int ShowCursor() override;
  int HideCursor() override;

  // The factories of plain surfaces and managed textures (null with the
  // engine's last error: 102 without a device, 2 out of memory, -1 otherwise).
  std::unique_ptr<D3DSurface> CreatePlainSurface(int width, int height, const PixelFormat& format);
  std::unique_ptr<D3DTexture> CreateTexture(int width, int height, const PixelFormat& format);
  // Makes the back buffer (its sprite drawer and scratch texture) unless it
  // exists; whether it exists.
  bool CreateBackBuffer();

  // The host took the display away (the shell knows when): the device is lost
  // and frames skip their drawing until it is reset at a scene begin, at the
  // next one with canReset, else once AllowReset says the display is back.
  // Managed textures keep their pixels. Nothing without a device.
  void MarkLost(bool canReset);
  void AllowReset();
  // Whether the device is lost (reset or not yet); false without one.
  bool IsLost() const;
  bool IsFullScreen() const { return device_ && !presentParameters_.windowed; }

  // The layer's device (null while not open), for the shell and for tests.
  Platform::Direct3DDevice8* GetDevice() const { return device_.get(); }
  const Platform::D3DPresentParameters& GetPresentParameters() const { return presentParameters_; }

 protected:
  int DoOpen(int width, int height, const PixelFormat& format, bool fullScreen, const void* options) override;
  void DoGetPixelFormat(PixelFormat& out) const override;
  int DoClear(const Rect* area, const Color& color) override;
  int DoBeginScene() override;
  int DoEndScene() override;
  int DoSetGamma(float red, float green, float blue) override;
  std::unique_ptr<DrawingSurface> DoCreateSurface(int width, int height, const PixelFormat& format, int kind) override;
  std::unique_ptr<DrawingSurface> DoCreateSurfaceFromPixels(const void* pixels, int width, int height, int pitch,
                                                            const PixelFormat& format, int kind,
                                                            const Color& colorKey) override;
  void DoGetCursorPosition(Point& out) const override;

 private:
  int MakePlainSurface(int width, int height, const PixelFormat& format, std::unique_ptr<D3DSurface>& out);
  int MakeTexture(int width, int height, const PixelFormat& format, std::unique_ptr<D3DTexture>& out);
  std::unique_ptr<DrawingSurface> LoadImageFile(
      const std::function<Platform::HRESULT(Platform::D3DXImageInfo&)>& readInfo,
      const std::function<Platform::HRESULT(Platform::Direct3DSurface8*, std::uint32_t)>& load, const Color& colorKey);
  int FillSurface(Platform::Direct3DSurface8* surface, const void* pixels, int width, int height, int pitch,
                  const PixelFormat& format, const Color& colorKey);

  std::shared_ptr<Platform::Direct3DDevice8> device_;
  Platform::D3DPresentParameters presentParameters_;
  std::unique_ptr<D3DBackBuffer> backBuffer_;
  std::intptr_t focusWindow_ = 0;
};

}  // namespace Qel

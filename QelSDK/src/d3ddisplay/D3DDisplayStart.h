#pragma once
// The start of the hardware renderer for the display choice: the layer's entry
// object, the capability checks, the game's window and the opened device. Each
// failure is one of the texts "D3D8 unavailable.", "Device does not support
// texture format.", "Could not create window." or one beginning "DX Error: ";
// Run catches it itself, leaves nothing behind and answers false, so that the
// display choice goes on to the software renderer.

#include <memory>
#include <stdexcept>
#include <string>

#include "QelSDK/src/d3ddisplay/D3DDisplayDevice.h"
#include "QelSDK/src/surface/PixelFormat.h"
#include "platform/d3d/D3DCaps.h"
#include "platform/d3d/D3DWindow.h"
#include "platform/d3d/Direct3D8.h"

namespace Qel {

class D3DDisplayStart {
 public:
  // The failure texts, thrown inside the start.
  class Failure : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  // The display format of the full-screen mode and the texture format that the
  // device must offer on it.
  static constexpr PixelFormat kFullScreenFormat = PixelFormat::R5G6B5;
  static constexpr PixelFormat kTextureFormat = PixelFormat::A4R4G4B4;
  // The largest sprite image kept whole on this renderer.
  static constexpr int kMaxImageSide = 128;

  struct Display {
    // Released in the reverse order: device, window, entry object.
    std::shared_ptr<Platform::Direct3D8> direct3D;
    std::unique_ptr<Platform::D3DWindow> window;
    std::unique_ptr<D3DDisplayDevice> device;
    PixelFormat backBufferFormat;
    std::string backBufferFormatName;
  };

  // Throws the text of the first capability that the renderer lacks: not a
  // hardware device, no full-screen gamma, no 2D during a scene, no texture
  // alpha, square textures only, textures narrower than 800 or lower than 600.
  static void CheckCaps(const Platform::D3DCaps& caps);

  // The whole start with the window's title: true with `display` filled; false
  // with nothing left open, the failure's text in `failure` (when given) and
  // in the debug log.
  static bool Run(const std::string& title, bool windowed, Display& display, std::string* failure = nullptr);
};

}  // namespace Qel

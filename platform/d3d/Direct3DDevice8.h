#pragma once
// A device of the Direct3D-shaped layer, drawing with OpenGL into the game's
// window: clears, scenes, presents, image surfaces and managed textures, the
// rectangle copy, the gamma ramp and a colour cursor that is drawn over each
// presented frame at the mouse position.
//
// A windowed device whose driver can show a part of the back buffer presents
// by copying it to the window, so that the back buffer goes on holding the
// frame shown; a scene can then be limited to the part that changes
// (LimitScene). Elsewhere Present swaps the whole frame.
//
// A device can be lost (the host took its drawing state away, or a test says
// so with Lose): while lost, drawing does nothing, Present answers
// D3DERR_DEVICELOST and TestCooperativeLevel tells whether Reset may be called
// yet. Reset opens the window's mode again; managed textures keep their pixels
// and are uploaded again when next drawn. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d/D3DCaps.h"
#include "platform/d3d/D3DDeviceCreationParameters.h"
#include "platform/d3d/D3DGammaRamp.h"
#include "platform/d3d/D3DPresentParameters.h"
#include "platform/d3d/D3DRect.h"
#include "platform/d3d/D3DResult.h"
#include "platform/d3d/Direct3DSurface8.h"
#include "platform/d3d/OpenGLRenderer.h"

namespace Platform {

class Direct3D8;
class Direct3DTexture8;

// Clear flags.
inline constexpr std::uint32_t D3DCLEAR_TARGET = 1;
inline constexpr std::uint32_t D3DCLEAR_ZBUFFER = 2;
inline constexpr std::uint32_t D3DCLEAR_STENCIL = 4;
// Back buffer type.
inline constexpr int D3DBACKBUFFER_TYPE_MONO = 0;

class Direct3DDevice8 : public std::enable_shared_from_this<Direct3DDevice8> {
 public:
  // Made by Direct3D8::CreateDevice.
  static HRESULT Create(const std::shared_ptr<Direct3D8>& direct3D, std::intptr_t focusWindow,
                        std::uint32_t behaviorFlags, D3DPresentParameters& parameters,
                        std::shared_ptr<Direct3DDevice8>& out);
  ~Direct3DDevice8();
  Direct3DDevice8(const Direct3DDevice8&) = delete;
  Direct3DDevice8& operator=(const Direct3DDevice8&) = delete;

  // D3D_OK; D3DERR_DEVICELOST while lost and not yet resettable;
  // D3DERR_DEVICENOTRESET when Reset would bring it back.
  HRESULT TestCooperativeLevel() const;
  HRESULT Reset(D3DPresentParameters& parameters);
  HRESULT Present();
  // The coming scene changes the frame shown only inside the area (null:
  // anywhere). When the back buffer still holds the frame shown, clearing and
  // drawing are cut to the area and the next Present shows only it; true
  // then. False when the whole frame is to be drawn.
  bool LimitScene(const D3DRect* area);
  HRESULT Clear(unsigned count, const D3DRect* rects, std::uint32_t flags, std::uint32_t argb, float z,
                std::uint32_t stencil);
  HRESULT BeginScene();
  HRESULT EndScene();
  HRESULT GetBackBuffer(unsigned index, int type, std::shared_ptr<Direct3DSurface8>& surface) const;
  HRESULT CreateImageSurface(unsigned width, unsigned height, D3DFormat format,
                             std::shared_ptr<Direct3DSurface8>& surface);
  HRESULT CreateTexture(unsigned width, unsigned height, unsigned levels, std::uint32_t usage, D3DFormat format,
                        int pool, std::shared_ptr<Direct3DTexture8>& texture);
  // Copies rectangles (null = the whole source) of one surface to points of
  // another (null = the same positions), of the same format, without scaling.
  HRESULT CopyRects(Direct3DSurface8* source, const D3DRect* rects, unsigned count, Direct3DSurface8* destination,
                    const D3DPoint* points);
  void SetGammaRamp(unsigned flags, const D3DGammaRamp& ramp);
  void GetGammaRamp(D3DGammaRamp& ramp) const;
  // An A8R8G8B8 image of 32 or 64 pixels a side (the hot spot inside it).
  HRESULT SetCursorProperties(unsigned hotSpotX, unsigned hotSpotY, Direct3DSurface8* image);
  void SetCursorPosition(int x, int y, std::uint32_t flags);
  // Shows or hides the cursor; the state before.
  bool ShowCursor(bool show);
  HRESULT GetDeviceCaps(D3DCaps& caps) const;
  HRESULT GetCreationParameters(D3DDeviceCreationParameters& parameters) const;
  HRESULT GetDirect3D(std::shared_ptr<Direct3D8>& direct3D) const;
  // Bytes of texture memory left.
  std::uint32_t GetAvailableTextureMem() const;

  // The layer's own controls: the device is lost (and, with canReset, may be
  // reset at once); a lost device becomes resettable; texture memory is
  // limited to this many bytes (textures beyond it fail with
  // D3DERR_OUTOFVIDEOMEMORY).
  void Lose(bool canReset);
  void AllowReset();
  void SetTextureMemoryLimit(std::uint64_t bytes);
  // The next `count` texture draws fail with D3DERR_INVALIDCALL (the driver
  // refusing a draw).
  void FailNextDraws(int count) { failDraws_ = count; }

  struct CursorState {
    bool visible = false;
    int width = 0;
    int height = 0;
    int hotSpotX = 0;
    int hotSpotY = 0;
    std::vector<std::uint32_t> argb;
  };
  const CursorState& GetCursorState() const { return cursor_; }
  // Where the next Present draws the cursor (its image's top-left), and a
  // number that changes with every new cursor image; false when it draws none.
  bool GetDrawnCursor(int& left, int& top, std::uint64_t& image) const;

  // For the layer's textures, surfaces and sprite drawer.
  OpenGLRenderer& GetRenderer() { return renderer_; }
  bool IsInScene() const { return inScene_; }
  bool IsDrawable() const { return state_ == State::Ok && renderer_.IsStarted(); }
  // Draws the texture's texels onto the back buffer as a quad.
  HRESULT DrawTexture(Direct3DTexture8& texture, const OpenGLRenderer::Quad& quad);
  HRESULT ReadBackBuffer(const D3DRect& area, std::uint32_t* argb);
  HRESULT WriteBackBuffer(const D3DRect& area, const std::uint32_t* argb);
  bool ReserveTextureMemory(std::uint64_t bytes);
  void ReleaseTextureMemory(std::uint64_t bytes);
  void RegisterTexture(Direct3DTexture8* texture);
  void UnregisterTexture(Direct3DTexture8* texture);

 private:
  enum class State { Ok, Lost, NotReset };

  Direct3DDevice8() = default;
  HRESULT OpenMode(bool again);
  HRESULT MakeBackBuffer();
  // Whether it drew the cursor onto the back buffer.
  bool DrawCursor();

  std::shared_ptr<Direct3D8> direct3D_;
  D3DDeviceCreationParameters creation_;
  D3DPresentParameters present_;
  OpenGLRenderer renderer_;
  std::shared_ptr<Direct3DSurface8> backBuffer_;
  std::vector<Direct3DTexture8*> textures_;
  State state_ = State::Ok;
  bool inScene_ = false;
  // The back buffer holds exactly the frame on screen (it was shown by a copy
  // and nothing was drawn over it at Present).
  bool backBufferShown_ = false;
  bool sceneLimited_ = false;
  D3DRect sceneArea_;
  bool modeOpen_ = false;
  D3DGammaRamp gamma_;
  CursorState cursor_;
  bool cursorPositionSet_ = false;
  int cursorX_ = 0;
  int cursorY_ = 0;
  unsigned cursorTexture_ = 0;
  int cursorStorageWidth_ = 0;
  int cursorStorageHeight_ = 0;
  bool cursorDirty_ = false;
  std::uint64_t cursorImages_ = 0;
  std::uint64_t textureMemoryLimit_ = std::uint64_t{1} << 40;
  std::uint64_t textureMemoryUsed_ = 0;
  int failDraws_ = 0;
};

}  // namespace Platform

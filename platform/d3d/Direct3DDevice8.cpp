/*
 * Carries out the device's calls with an OpenGL renderer in the host's window. Create opens the
 * video mode, starts the renderer and makes the back buffer; drawing then goes through Clear and
 * DrawTexture, and Present adds the cursor and shows the frame. Present and LimitScene share the
 * record of whether the back buffer still holds the frame on screen, which lets a window redraw a
 * part of it. Lose and AllowReset move the device between its states, and Reset rebuilds mode,
 * renderer and back buffer to make it usable again. Textures are listed by plain pointer so that
 * their driver side can be deleted before the renderer stops.
 */
#include "platform/d3d/Direct3DDevice8.h"

#include <algorithm>
#include <new>

#include "platform/d3d/D3DPixelCodec.h"
#include "platform/d3d/D3DWindow.h"
#include "platform/d3d/Direct3D8.h"
#include "platform/d3d/Direct3DTexture8.h"
#include "platform/video/VideoSystem.h"

namespace Platform {
namespace {

// Each side is tested by itself, so a 32 x 64 cursor is accepted.
bool IsCursorSide(unsigned side) { return side == 32 || side == 64; }

// A format of two bytes per pixel asks for a 16-bit mode, every other one for 32 bits, the 24-bit
// R8G8B8 included.
VideoSystem::ModeRequest ModeOf(const D3DPresentParameters& parameters) {
  VideoSystem::ModeRequest request;
  request.width = static_cast<int>(parameters.backBufferWidth);
  request.height = static_cast<int>(parameters.backBufferHeight);
  request.bitsPerPixel = D3DPixelCodec::BytesPerPixel(parameters.backBufferFormat) == 2 ? 16 : 32;
  request.fullScreen = !parameters.windowed;
  return request;
}

// Windowed devices present at once; full-screen ones wait for the refresh
// unless asked not to.
int SwapIntervalOf(const D3DPresentParameters& parameters) {
  if (parameters.windowed) return 0;
  return parameters.presentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1;
}

// Tested here as well as in Direct3D8::CreateDevice, because Reset is called on the device
// directly and does not pass through there.
bool IsBackBufferFormat(D3DFormat format) {
  return format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8 || format == D3DFMT_R5G6B5 ||
         format == D3DFMT_X1R5G5B5 || format == D3DFMT_R8G8B8;
}

}  // namespace

// Defaults for size and buffer count are written back to the caller's parameters. The device is
// handed out as the last step; a failure before that drops it, and the destructor undoes whatever
// was already opened.
HRESULT Direct3DDevice8::Create(const std::shared_ptr<Direct3D8>& direct3D, std::intptr_t focusWindow,
                                std::uint32_t behaviorFlags, D3DPresentParameters& parameters,
                                std::shared_ptr<Direct3DDevice8>& out) {
  out.reset();
  if (!direct3D) return D3DERR_INVALIDCALL;
  // The device window, when given, takes precedence over the focus window.
  const std::intptr_t windowHandle = parameters.deviceWindow ? parameters.deviceWindow : focusWindow;
  const D3DWindow* window = D3DWindow::FromHandle(windowHandle);
  if (!window) return D3DERR_INVALIDCALL;
  // A window lends its client size to a side given as 0. A full-screen request must state both
  // sides, or the next check refuses it.
  if (parameters.windowed) {
    if (parameters.backBufferWidth == 0) parameters.backBufferWidth = static_cast<unsigned>(window->GetClientWidth());
    if (parameters.backBufferHeight == 0) {
      parameters.backBufferHeight = static_cast<unsigned>(window->GetClientHeight());
    }
  }
  if (parameters.backBufferWidth == 0 || parameters.backBufferHeight == 0 || parameters.backBufferWidth > 16384 ||
      parameters.backBufferHeight > 16384 || !IsBackBufferFormat(parameters.backBufferFormat) ||
      parameters.backBufferCount > 3) {
    return D3DERR_INVALIDCALL;
  }
  if (parameters.backBufferCount == 0) parameters.backBufferCount = 1;
  std::shared_ptr<Direct3DDevice8> device;
  try {
    device.reset(new Direct3DDevice8());
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  device->direct3D_ = direct3D;
  device->creation_.adapterOrdinal = 0;
  device->creation_.deviceType = D3DDEVTYPE_HAL;
  device->creation_.focusWindow = focusWindow;
  device->creation_.behaviorFlags = behaviorFlags;
  device->present_ = parameters;
  for (unsigned i = 0; i < 256; ++i) {
    // Multiplying by 257 repeats the byte in both halves of the 16-bit value, which spreads 0 to
    // 255 evenly over 0 to 65535: 128 gives 32896 and 255 gives 65535.
    const auto identity = static_cast<std::uint16_t>(i * 257);
    device->gamma_.red[i] = device->gamma_.green[i] = device->gamma_.blue[i] = identity;
  }
  if (const HRESULT result = device->OpenMode(false); Failed(result)) return result;
  // Needs shared_from_this, so it cannot move into the constructor, where no shared_ptr owns the
  // device yet.
  if (const HRESULT result = device->MakeBackBuffer(); Failed(result)) return result;
  if (!parameters.windowed) {
    D3DDisplayMode mode;
    mode.width = parameters.backBufferWidth;
    mode.height = parameters.backBufferHeight;
    mode.refreshRate = parameters.fullScreenRefreshRate;
    mode.format = parameters.backBufferFormat;
    direct3D->SetFullScreenMode(&mode);
  }
  out = std::move(device);
  return D3D_OK;
}

// Opens the mode and starts the renderer on it. The first opening and a later one use different
// video calls and report different errors: a mode that cannot be reopened leaves the device lost,
// while one that cannot be opened at first is not available.
HRESULT Direct3DDevice8::OpenMode(bool again) {
  const VideoSystem::ModeRequest request = ModeOf(present_);
  const int interval = SwapIntervalOf(present_);
  if (again) {
    if (!VideoSystem::ReopenOpenGLMode(request, interval)) return D3DERR_DEVICELOST;
  } else {
    if (!VideoSystem::OpenOpenGLMode(request, interval)) return D3DERR_NOTAVAILABLE;
    // Noted before the renderer starts, so that the destructor closes the mode even when the
    // renderer fails.
    modeOpen_ = true;
  }
  if (!renderer_.Start(request.width, request.height)) return D3DERR_NOTAVAILABLE;
  return D3D_OK;
}

HRESULT Direct3DDevice8::MakeBackBuffer() {
  // A caller may still hold the old surface from GetBackBuffer, so it is detached from the device
  // and not just let go.
  if (backBuffer_) backBuffer_->Detach();
  backBuffer_.reset();
  return Direct3DSurface8::Create(Direct3DSurface8::Kind::BackBuffer, shared_from_this(), present_.backBufferWidth,
                                  present_.backBufferHeight, present_.backBufferFormat, D3DPOOL_DEFAULT, backBuffer_);
}

// The order matters: driver textures are deleted while the renderer still runs, the renderer stops
// while the mode is still open, and the mode closes after both. The listed textures are not owned
// here, so just their driver side is deleted. A full-screen device finally gives the adapter its
// desktop mode back.
Direct3DDevice8::~Direct3DDevice8() {
  for (Direct3DTexture8* texture : textures_) texture->DeleteDriverTexture();
  textures_.clear();
  if (cursorTexture_) renderer_.DeleteTexture(cursorTexture_);
  renderer_.Stop();
  if (backBuffer_) backBuffer_->Detach();
  if (modeOpen_) VideoSystem::CloseOpenGLMode();
  if (direct3D_ && !present_.windowed) direct3D_->SetFullScreenMode(nullptr);
}

// While lost, the caller can do no more than wait; D3DERR_DEVICENOTRESET tells it that Reset will
// now be accepted for a try.
HRESULT Direct3DDevice8::TestCooperativeLevel() const {
  switch (state_) {
    case State::Ok:
      return D3D_OK;
    case State::Lost:
      return D3DERR_DEVICELOST;
    case State::NotReset:
      return D3DERR_DEVICENOTRESET;
  }
  return D3DERR_DEVICELOST;
}

// Changes state and nothing more: textures, renderer and back buffer stay until Reset or the
// destructor takes them down. The open scene and its limit are dropped so that they do not carry
// over into the first frame after a reset.
void Direct3DDevice8::Lose(bool canReset) {
  state_ = canReset ? State::NotReset : State::Lost;
  inScene_ = false;
  backBufferShown_ = false;
  sceneLimited_ = false;
  renderer_.SetScissor(nullptr);
}

void Direct3DDevice8::AllowReset() {
  if (state_ == State::Lost) state_ = State::NotReset;
}

// The state and the parameters are checked before anything is taken down, so a refused call leaves
// the device as it was. Unlike Create, this does not fill in the window's size: a side of 0 is an
// error for windowed devices too.
HRESULT Direct3DDevice8::Reset(D3DPresentParameters& parameters) {
  if (state_ == State::Lost) return D3DERR_DEVICELOST;
  if (parameters.backBufferWidth == 0 || parameters.backBufferHeight == 0 ||
      !IsBackBufferFormat(parameters.backBufferFormat)) {
    return D3DERR_INVALIDCALL;
  }
  if (parameters.backBufferCount == 0) parameters.backBufferCount = 1;
  // The drawing state goes with the old context; managed pixels stay.
  for (Direct3DTexture8* texture : textures_) texture->DeleteDriverTexture();
  if (cursorTexture_) renderer_.DeleteTexture(cursorTexture_);
  cursorTexture_ = 0;
  // The cursor's pixels stay in cursor_, so marking them dirty is enough for DrawCursor to make
  // and fill a new texture.
  cursorDirty_ = true;
  renderer_.Stop();
  if (backBuffer_) backBuffer_->Detach();
  backBuffer_.reset();
  inScene_ = false;
  backBufferShown_ = false;
  sceneLimited_ = false;
  present_ = parameters;
  // Set before the reopening, so that a failure on the way leaves a device on which Reset can be
  // tried again; Ok is set after both steps have worked.
  state_ = State::NotReset;
  if (const HRESULT result = OpenMode(true); Failed(result)) return result;
  if (const HRESULT result = MakeBackBuffer(); Failed(result)) return result;
  state_ = State::Ok;
  return D3D_OK;
}

HRESULT Direct3DDevice8::Present() {
  if (state_ != State::Ok) return D3DERR_DEVICELOST;
  if (inScene_) return D3DERR_INVALIDCALL;
  // Taken before the limit is cleared below. Without a limit the whole back buffer is shown.
  const D3DRect shown = sceneLimited_ ? sceneArea_ : D3DRect{0, 0, renderer_.GetWidth(), renderer_.GetHeight()};
  sceneLimited_ = false;
  // The scissor is lifted before the cursor is drawn, as it would otherwise cut off a cursor
  // outside the limited area.
  renderer_.SetScissor(nullptr);
  // (A cursor drawn over the back buffer ends its holding the frame shown, so
  // no scene is limited while one shows.)
  const bool cursorDrawn = DrawCursor();
  // A window shows its frame by a copy, which leaves the back buffer as shown;
  // a full screen swaps pages.
  if (present_.windowed && VideoSystem::PresentOpenGLArea(shown.left, shown.top, shown.Width(), shown.Height())) {
    backBufferShown_ = !cursorDrawn;
  } else {
    VideoSystem::SwapOpenGLBuffers();
    // After a swap the back buffer can no longer be relied on to hold the shown frame, so
    // LimitScene refuses and the next frame has to be drawn whole.
    backBufferShown_ = false;
  }
  return D3D_OK;
}

// Restricts drawing and the next Present to one area. True tells the caller that drawing this area
// is enough, since the rest of the back buffer still holds the frame on screen; false means the
// whole frame must be drawn. A limit set earlier is lifted first, so a null area serves to remove
// it.
bool Direct3DDevice8::LimitScene(const D3DRect* area) {
  sceneLimited_ = false;
  renderer_.SetScissor(nullptr);
  if (!area || !backBufferShown_ || !IsDrawable() || !present_.windowed || !VideoSystem::CanPresentOpenGLArea()) {
    return false;
  }
  // Cut to the back buffer: on a width of 640, left -10 and right 700 become 0 and 640. An area
  // wholly outside ends up with no width or height and sets no limit.
  const D3DRect cut{std::max(area->left, 0), std::max(area->top, 0), std::min(area->right, renderer_.GetWidth()),
                    std::min(area->bottom, renderer_.GetHeight())};
  if (cut.Width() <= 0 || cut.Height() <= 0) return false;
  sceneArea_ = cut;
  sceneLimited_ = true;
  renderer_.SetScissor(&sceneArea_);
  return true;
}

// Only the colour target is cleared; the depth and stencil values are ignored, and a call without
// D3DCLEAR_TARGET succeeds without effect. No rectangles means the whole target.
HRESULT Direct3DDevice8::Clear(unsigned count, const D3DRect* rects, std::uint32_t flags, std::uint32_t argb, float,
                               std::uint32_t) {
  if (count > 0 && !rects) return D3DERR_INVALIDCALL;
  if (!IsDrawable() || !(flags & D3DCLEAR_TARGET)) return D3D_OK;
  if (count == 0) {
    renderer_.Clear(nullptr, argb);
    return D3D_OK;
  }
  const auto width = static_cast<std::int32_t>(present_.backBufferWidth);
  const auto height = static_cast<std::int32_t>(present_.backBufferHeight);
  for (unsigned i = 0; i < count; ++i) {
    // Rectangles are cut to the back buffer, and those that lie outside it are skipped without an
    // error.
    D3DRect area{std::max(rects[i].left, 0), std::max(rects[i].top, 0), std::min(rects[i].right, width),
                 std::min(rects[i].bottom, height)};
    if (area.Width() > 0 && area.Height() > 0) renderer_.Clear(&area, argb);
  }
  return D3D_OK;
}

// Scenes cannot nest, and Present refuses to run while one is open. DrawTexture and Clear do not
// ask for an open scene.
HRESULT Direct3DDevice8::BeginScene() {
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  return D3D_OK;
}

HRESULT Direct3DDevice8::EndScene() {
  if (!inScene_) return D3DERR_INVALIDCALL;
  inScene_ = false;
  return D3D_OK;
}

// One surface stands for the whole chain: with a count of 2, indices 0 and 1 return the same one.
// There is none after a Reset that failed on the way, and the call then fails.
HRESULT Direct3DDevice8::GetBackBuffer(unsigned index, int type, std::shared_ptr<Direct3DSurface8>& surface) const {
  surface.reset();
  if (index >= present_.backBufferCount || type != D3DBACKBUFFER_TYPE_MONO || !backBuffer_) {
    return D3DERR_INVALIDCALL;
  }
  surface = backBuffer_;
  return D3D_OK;
}

HRESULT Direct3DDevice8::CreateImageSurface(unsigned width, unsigned height, D3DFormat format,
                                            std::shared_ptr<Direct3DSurface8>& surface) {
  return Direct3DSurface8::Create(Direct3DSurface8::Kind::Image, shared_from_this(), width, height, format,
                                  D3DPOOL_SYSTEMMEM, surface);
}

// The level count and the usage are ignored. Sides are taken as given, without the rounding that
// D3DX::CreateTexture does beforehand.
HRESULT Direct3DDevice8::CreateTexture(unsigned width, unsigned height, unsigned, std::uint32_t, D3DFormat format,
                                       int pool, std::shared_ptr<Direct3DTexture8>& texture) {
  texture.reset();
  if (width > Direct3D8::kMaxTextureSide || height > Direct3D8::kMaxTextureSide) return D3DERR_INVALIDCALL;
  return Direct3DTexture8::Create(shared_from_this(), width, height, format, pool, texture);
}

// Copies raw bytes without conversion, hence the demand for equal formats. Rectangles are handled
// one after another, so when a later one is refused, those before it have already been copied.
HRESULT Direct3DDevice8::CopyRects(Direct3DSurface8* source, const D3DRect* rects, unsigned count,
                                   Direct3DSurface8* destination, const D3DPoint* points) {
  if (!source || !destination || source == destination) return D3DERR_INVALIDCALL;
  if (source->GetFormat() != destination->GetFormat()) return D3DERR_INVALIDCALL;
  const D3DRect whole{0, 0, static_cast<std::int32_t>(source->GetWidth()),
                      static_cast<std::int32_t>(source->GetHeight())};
  // Without rectangles the count is ignored and the whole source is copied once.
  const unsigned n = rects ? count : 1;
  std::vector<std::uint8_t> bytes;
  for (unsigned i = 0; i < n; ++i) {
    const D3DRect from = rects ? rects[i] : whole;
    // Without points an area keeps its position. With one, the area from (10, 10) to (30, 20) sent
    // to (100, 50) fills (100, 50) to (120, 60).
    const D3DPoint at = points ? points[i] : D3DPoint{from.left, from.top};
    const D3DRect to{at.x, at.y, at.x + from.Width(), at.y + from.Height()};
    if (!source->Contains(from) || !destination->Contains(to)) return D3DERR_INVALIDCALL;
    int pitch = 0;
    if (const HRESULT result = source->ReadRaw(from, bytes, pitch); Failed(result)) return result;
    if (const HRESULT result = destination->WriteRaw(to, bytes.data(), pitch); Failed(result)) return result;
  }
  return D3D_OK;
}

void Direct3DDevice8::SetGammaRamp(unsigned, const D3DGammaRamp& ramp) {
  // Kept for windowed devices too, so GetGammaRamp returns what was set even where it has no
  // effect on the screen.
  gamma_ = ramp;
  // A window shares the desktop's ramp, which stays as it is.
  if (!present_.windowed) VideoSystem::SetGammaRamp(ramp.red.data(), ramp.green.data(), ramp.blue.data());
}

void Direct3DDevice8::GetGammaRamp(D3DGammaRamp& ramp) const { ramp = gamma_; }

HRESULT Direct3DDevice8::SetCursorProperties(unsigned hotSpotX, unsigned hotSpotY, Direct3DSurface8* image) {
  if (!image || image->GetFormat() != D3DFMT_A8R8G8B8 || !IsCursorSide(image->GetWidth()) ||
      !IsCursorSide(image->GetHeight()) || hotSpotX >= image->GetWidth() || hotSpotY >= image->GetHeight()) {
    return D3DERR_INVALIDCALL;
  }
  // Built aside and moved into place at the end, so a failed read leaves the current cursor
  // untouched.
  CursorState cursor;
  cursor.width = static_cast<int>(image->GetWidth());
  cursor.height = static_cast<int>(image->GetHeight());
  cursor.hotSpotX = static_cast<int>(hotSpotX);
  cursor.hotSpotY = static_cast<int>(hotSpotY);
  if (const HRESULT result = image->ReadArgb(D3DRect{0, 0, cursor.width, cursor.height}, cursor.argb); Failed(result)) {
    return result;
  }
  // Visibility belongs to ShowCursor, so it is carried over to the new image.
  cursor.visible = cursor_.visible;
  cursor_ = std::move(cursor);
  cursorDirty_ = true;
  // The count goes out through GetDrawnCursor, so its callers can tell a new image from an old one
  // at the same position.
  ++cursorImages_;
  return D3D_OK;
}

// Stores the position and does not move the mouse; GetDrawnCursor decides when it counts.
void Direct3DDevice8::SetCursorPosition(int x, int y, std::uint32_t) {
  cursorX_ = x;
  cursorY_ = y;
  cursorPositionSet_ = true;
}

// Returns the visibility from before the call. The change shows with the next Present.
bool Direct3DDevice8::ShowCursor(bool show) {
  const bool before = cursor_.visible;
  cursor_.visible = show;
  return before;
}

// Draws the cursor into the back buffer and tells Present whether it did, as a back buffer with a
// cursor in it cannot serve as the base for a limited scene. The texture is made on first use and
// filled when the image has changed.
bool Direct3DDevice8::DrawCursor() {
  if (!cursor_.visible || cursor_.argb.empty() || !IsDrawable()) return false;
  if (cursorDirty_ || cursorTexture_ == 0) {
    if (cursorTexture_ == 0) {
      cursorTexture_ =
          renderer_.CreateTexture(cursor_.width, cursor_.height, cursorStorageWidth_, cursorStorageHeight_);
    }
    if (cursorTexture_ == 0) return false;
    // On failure the dirty mark stays, so the next Present tries the upload again.
    if (!renderer_.UploadTexture(cursorTexture_, 0, 0, cursor_.width, cursor_.height, cursor_.argb.data())) {
      return false;
    }
    cursorDirty_ = false;
  }
  int x = 0, y = 0;
  std::uint64_t image = 0;
  if (!GetDrawnCursor(x, y, image)) return false;
  OpenGLRenderer::Quad quad;
  quad.sourceRight = static_cast<float>(cursor_.width);
  quad.sourceBottom = static_cast<float>(cursor_.height);
  const auto left = static_cast<float>(x);
  const auto top = static_cast<float>(y);
  const float right = left + static_cast<float>(cursor_.width);
  const float bottom = top + static_cast<float>(cursor_.height);
  quad.x[0] = left;
  quad.y[0] = top;
  quad.x[1] = right;
  quad.y[1] = top;
  quad.x[2] = right;
  quad.y[2] = bottom;
  quad.x[3] = left;
  quad.y[3] = bottom;
  renderer_.DrawQuad(cursorTexture_, cursorStorageWidth_, cursorStorageHeight_, quad);
  return true;
}

bool Direct3DDevice8::GetDrawnCursor(int& left, int& top, std::uint64_t& image) const {
  if (!cursor_.visible || cursor_.argb.empty()) return false;
  // The cursor follows the mouse; a position set by hand holds until it moves.
  int x = 0, y = 0;
  VideoSystem::MousePosition(x, y);
  // The position set by hand is used just while the mouse reports (0, 0).
  if (cursorPositionSet_ && x == 0 && y == 0) {
    x = cursorX_;
    y = cursorY_;
  }
  // The hot spot is the image's pixel that lies on the mouse position: with the mouse at x 100 and
  // a hot spot of 5, the image starts at 95. Near the screen's edge the result may be negative.
  left = x - cursor_.hotSpotX;
  top = y - cursor_.hotSpotY;
  image = cursorImages_;
  return true;
}

HRESULT Direct3DDevice8::GetDeviceCaps(D3DCaps& caps) const {
  return direct3D_->GetDeviceCaps(creation_.adapterOrdinal, creation_.deviceType, caps);
}

HRESULT Direct3DDevice8::GetCreationParameters(D3DDeviceCreationParameters& parameters) const {
  parameters = creation_;
  return D3D_OK;
}

HRESULT Direct3DDevice8::GetDirect3D(std::shared_ptr<Direct3D8>& direct3D) const {
  direct3D = direct3D_;
  return D3D_OK;
}

std::uint32_t Direct3DDevice8::GetAvailableTextureMem() const {
  // The limit can be set below what is in use, and the unsigned difference would then wrap to a
  // huge number; 0 is reported instead. Amounts too large for 32 bits are reported as 0xFFFFFFFF.
  const std::uint64_t left = textureMemoryLimit_ > textureMemoryUsed_ ? textureMemoryLimit_ - textureMemoryUsed_ : 0;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(left, 0xFFFFFFFFu));
}

// Lowering the limit frees nothing; it makes further reservations fail until enough has been
// released.
void Direct3DDevice8::SetTextureMemoryLimit(std::uint64_t bytes) { textureMemoryLimit_ = bytes; }

bool Direct3DDevice8::ReserveTextureMemory(std::uint64_t bytes) {
  // Written as a subtraction because the sum of both amounts could wrap. The first test keeps
  // limit minus bytes from going below zero. With a limit of 100 and 80 in use, 20 more fit and 21
  // do not.
  if (bytes > textureMemoryLimit_ || textureMemoryUsed_ > textureMemoryLimit_ - bytes) return false;
  textureMemoryUsed_ += bytes;
  return true;
}

void Direct3DDevice8::ReleaseTextureMemory(std::uint64_t bytes) {
  // Releasing more than is in use stops at 0 and does not wrap.
  textureMemoryUsed_ = bytes > textureMemoryUsed_ ? 0 : textureMemoryUsed_ - bytes;
}

// The pointer is not owned, so a texture must be unregistered before it is destroyed; Reset and
// the destructor call into each one listed.
void Direct3DDevice8::RegisterTexture(Direct3DTexture8* texture) { textures_.push_back(texture); }

void Direct3DDevice8::UnregisterTexture(Direct3DTexture8* texture) {
  textures_.erase(std::remove(textures_.begin(), textures_.end(), texture), textures_.end());
}

HRESULT Direct3DDevice8::DrawTexture(Direct3DTexture8& texture, const OpenGLRenderer::Quad& quad) {
  // A positive failDraws_ makes that many draws fail, one per call, whatever state the device is
  // in.
  if (failDraws_ > 0) {
    --failDraws_;
    return D3DERR_INVALIDCALL;
  }
  // Draws that cannot take place are dropped with success, so the caller's frame code runs on
  // unchanged.
  if (!IsDrawable()) return D3D_OK;
  int storageWidth = 0, storageHeight = 0;
  // Prepare gives the driver texture's name and its storage size, which the renderer needs beside
  // the quad's coordinates in pixels. A name of 0 means there is no texture to draw.
  const unsigned name = texture.Prepare(storageWidth, storageHeight);
  if (name == 0) return D3DERR_OUTOFVIDEOMEMORY;
  renderer_.DrawQuad(name, storageWidth, storageHeight, quad);
  return D3D_OK;
}

HRESULT Direct3DDevice8::ReadBackBuffer(const D3DRect& area, std::uint32_t* argb) {
  // Reading has to fail here, as there are no pixels to return, whereas WriteBackBuffer can drop
  // its pixels and report success.
  if (!IsDrawable()) return D3DERR_INVALIDCALL;
  return renderer_.ReadPixels(area, argb) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Direct3DDevice8::WriteBackBuffer(const D3DRect& area, const std::uint32_t* argb) {
  if (!IsDrawable()) return D3D_OK;
  return renderer_.WritePixels(area, argb) ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

}  // namespace Platform

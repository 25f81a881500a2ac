/*
 * Runs the game inside a host window: it keeps the single application object, opens a display with
 * fallbacks, turns host events into engine input and paces the frames. Each loop pass handles one
 * waiting event, or else runs a frame, or else waits. A host event first marks the display stale
 * or lost, and only then reaches the game as activation, key or mouse input. Whether direct3D_ is
 * set decides which key translation, lost-display handling and renderer text apply. Start-up and
 * shutdown wrap the MainApp sequences, which call back into the overrides here, and the debug text
 * must go before the display it was built on.
 */
#include "game/app/WinApp.h"

#include <chrono>
#include <memory>
#include <thread>

#include "QelSDK/src/d3ddisplay/D3DDisplayStart.h"
#include "QelSDK/src/d3ddisplay/D3DSurface.h"
#include "QelSDK/src/d3ddisplay/D3DTexture.h"
#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/CompressedSurface.h"
#include "QelSDK/src/surface/MultiSurface.h"
#include "QelSDK/src/text/CodePage.h"
#include "game/app/SoundStartup.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/shell/StringFile.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/framework/story/SignInGreetingPending.h"
#include "game/saves/SaveGameManager.h"
#include "platform/shell/FramePacer.h"
#include "platform/shell/ShellEvents.h"
#include "platform/video/VideoSystem.h"

namespace {

// Owns the one application object. GetWinApp fills the slot on demand and ResetApp empties it, so
// a raw pointer from GetWinApp is dead after a reset.
std::unique_ptr<WinApp>& AppSlot() {
  static std::unique_ptr<WinApp> app;
  return app;
}

constexpr int kSdlKeyF4 = 285;

// The host's keys that are neither characters nor function keys, with their
// virtual keys.
struct HostVirtualKey {
  int symbol;
  int virtualKey;
};
constexpr HostVirtualKey kHostVirtualKeys[] = {
    {Platform::HostKey::kDelete, Key::kDelete}, {Platform::HostKey::kUp, Key::kUp},
    {Platform::HostKey::kDown, Key::kDown},     {Platform::HostKey::kRight, Key::kRight},
    {Platform::HostKey::kLeft, Key::kLeft},     {Platform::HostKey::kInsert, Key::kInsert},
    {Platform::HostKey::kHome, Key::kHome},     {Platform::HostKey::kEnd, Key::kEnd},
};
// The keypad's digits 0 to 9 without Num Lock: Insert, End, Down, Page Down,
// Left, the middle key, Right, Home, Up, Page Up (0 for the three the game
// takes nothing from). Its point is Delete then.
constexpr int kKeypadWithoutNumLock[] = {Key::kInsert, Key::kEnd,  Key::kDown, 0, Key::kLeft, 0,
                                         Key::kRight,  Key::kHome, Key::kUp,   0};

// Compares by value and returns a string literal, so the pointer may be kept in
// backBufferFormatName_ for as long as the program runs. A format outside the table gives
// "Unknown", never null.
const char* FormatName(const Qel::PixelFormat& format) {
  struct Named {
    const Qel::PixelFormat* format;
    const char* name;
  };
  const Named names[] = {
      {&Qel::PixelFormat::X1R5G5B5, "X1R5G5B5"}, {&Qel::PixelFormat::A1R5G5B5, "A1R5G5B5"},
      {&Qel::PixelFormat::R5G6B5, "R5G6B5"},     {&Qel::PixelFormat::A4R4G4B4, "A4R4G4B4"},
      {&Qel::PixelFormat::R8G8B8, "R8G8B8"},     {&Qel::PixelFormat::X8R8G8B8, "X8R8G8B8"},
      {&Qel::PixelFormat::A8R8G8B8, "A8R8G8B8"},
  };
  for (const Named& entry : names) {
    if (*entry.format == format) return entry.name;
  }
  return "Unknown";
}

}  // namespace

WinApp* GetWinApp() {
  auto& slot = AppSlot();
  if (!slot) slot = std::make_unique<WinApp>();
  return slot.get();
}

// Works on the slot itself rather than through GetWinApp, so a reset without an application does
// not build one just to destroy it. The services are reset while the application object still
// exists; the object, the clocks and the sound permission follow.
void ResetApp() {
  auto& slot = AppSlot();
  // Shutdown runs first, while the node manager and the other services it may need are still
  // there.
  if (slot && slot->IsInitialised()) slot->Shutdown();
  ResetNodeManager();
  ResetMouseCursor();
  ResetMoviePlayer();
  ResetMusicManager();
  // What a new process would start with: no player signed in, the greeting
  // still to come, the replay progress read again from its file.
  ResetSaveGameManager();
  ResetReplayProgress();
  SetSignInGreetingPending(true);
  slot.reset();
  ResetGameClocks();
  SoundStartup::AllowRestart();
}

// Defined here because deleting the window held by d3dWindow_ needs its full type, which the
// header only declares.
WinApp::~WinApp() = default;

// Neither this nor MainApp::Init is virtual: called through a MainApp pointer, only the base
// sequence would run, without debug text or cursor handling. The debug text depends on the display
// alone, so it can exist even when the start as a whole failed.
bool WinApp::Init() {
  const bool started = MainApp::Init();
  // The debug text needs a display to draw on.
  if ((options_.showFrameRate || options_.showDebugInfo) && display_) {
    debugText_ = std::make_unique<Qel::StaticText>(display_.get(), kWidth, 100, "courier", 10, 0, u"");
    debugText_->SetColor(Qel::Color(0, 255, 255, 255));
    // The new text object starts empty, and the remembered string must agree with it, since
    // DrawDebugText sets the text only when the two differ.
    debugTextShown_.clear();
  }
  if (started) {
    ShowSystemCursor(false);
    Platform::ShellEvents::IgnoreMouseMotion(true);
  }
  // The host keeps its screen saver to itself: SDL 1.2 has nothing to switch.
  return started;
}

// Tears down in dependency order. The debug text was built with a raw pointer to the display, so
// it goes before MainApp::Shutdown.
void WinApp::Shutdown() {
  debugText_.reset();
  debugTextShown_.clear();
  MainApp::Shutdown();
  // The device went with the display; then its window and the entry object.
  d3dWindow_.reset();
  direct3D_.reset();
}

void WinApp::Run() {
  while (RunOnce()) {}
}

// Events are taken one per pass and ahead of frames, so a frame starts only once the queue is
// empty. With three events waiting, three passes handle them and the fourth draws.
bool WinApp::RunOnce() {
  if (quitRequested_) return false;
  Platform::ShellEvent event;
  if (Platform::ShellEvents::Poll(event)) {
    HandleShellEvent(event);
  } else if (initialised_ && active_) {
    // Only initialised_ and active_ are tested, so a paused game still gets its frames here.
    Frame();
  } else if (Platform::ShellEvents::Wait(event)) {
    HandleShellEvent(event);
  } else {
    // Nothing to wait on: do not spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Read again because the event or frame just handled may have asked to quit; the loop then ends
  // without another pass.
  return !quitRequested_;
}

// The entry object is checked first, so the SDL path gives null without a cast. The result points
// into display_ and must not be kept beyond it.
Qel::D3DDisplayDevice* WinApp::GetD3DDisplay() const {
  return direct3D_ ? dynamic_cast<Qel::D3DDisplayDevice*>(display_.get()) : nullptr;
}

// A pure decision without side effects; HandleShellEvent carries it out. Focus changes matter only
// in full screen, while a resize counts in a window as well.
WinApp::DisplayChange WinApp::DisplayChangeOf(const Platform::ShellEvent& event, bool fullScreen) {
  using Type = Platform::ShellEvent::Type;
  switch (event.type) {
    case Type::kActivate:
      if (!fullScreen) return DisplayChange::kNone;
      return event.gain ? DisplayChange::kBack : DisplayChange::kLost;
    case Type::kResize:
      return DisplayChange::kLostUntilNextFrame;
    default:
      return DisplayChange::kNone;
  }
}

bool WinApp::NeedsWholeFrame(const Platform::ShellEvent& event) {
  using Type = Platform::ShellEvent::Type;
  return event.type == Type::kExpose || event.type == Type::kResize || (event.type == Type::kActivate && event.gain);
}

// The order is fixed: mark the screen stale, tell the hardware device, then let the game react.
void WinApp::HandleShellEvent(const Platform::ShellEvent& event) {
  using Type = Platform::ShellEvent::Type;
  if (display_ && NeedsWholeFrame(event)) display_->MarkScreenStale();
  // The device hears of a lost display before the game reacts to the event
  // (the gamma lock of a deactivation then goes to the screen itself).
  if (Qel::D3DDisplayDevice* d3d = GetD3DDisplay()) {
    switch (DisplayChangeOf(event, d3d->IsFullScreen())) {
      case DisplayChange::kLost:
        d3d->MarkLost(false);
        break;
      case DisplayChange::kLostUntilNextFrame:
        d3d->MarkLost(true);
        break;
      case DisplayChange::kBack:
        d3d->AllowReset();
        break;
      case DisplayChange::kNone:
        break;
    }
  }
  switch (event.type) {
    case Type::kActivate:
      OnActivate(event.gain);
      break;
    case Type::kKeyDown:
    case Type::kKeyUp:
      // Tested before translation, because the hardware path drops keys held with Alt and the SDL
      // path would pass F4 to the game as an ordinary key. The press ends here and posts no input.
      if (event.type == Type::kKeyDown && event.key == kSdlKeyF4 && event.alt) {
        RequestQuit();
        break;
      }
      // The list is posted in its own order, so a key down reaches the game before the character
      // typed by the same press.
      for (const KeyInput& input : TranslateKeyEvent(event, UsesDirect3D())) {
        if (input.event == Qel::InputEvent::kKeyDown) PostKeyDown(input.key);
        if (input.event == Qel::InputEvent::kKeyUp) PostKeyUp(input.key);
        if (input.event == Qel::InputEvent::kChar) PostChar(input.key);
      }
      break;
    case Type::kMouseDown:
    case Type::kMouseUp: {
      const bool down = event.type == Type::kMouseDown;
      // SDL numbers the left button 1 and the right button 3. Other buttons, such as the middle
      // one or the wheel, post nothing.
      if (event.button == 1)
        PostMouseEvent(down ? WindowMessage::kLeftButtonDown : WindowMessage::kLeftButtonUp, event.x, event.y);
      if (event.button == 3)
        PostMouseEvent(down ? WindowMessage::kRightButtonDown : WindowMessage::kRightButtonUp, event.x, event.y);
      break;
    }
    case Type::kQuit:
      // The window's close button ends the game.
      RequestQuit();
      break;
    default:
      break;
  }
}

// Maps window messages to engine events, where the right button is 2 and not the host's 3.
// HandleShellEvent sends only presses and releases, so the double-click cases serve callers that
// pass those messages themselves. Unknown messages are ignored.
void WinApp::PostMouseEvent(int message, int x, int y) {
  using namespace Qel::InputEvent;
  constexpr int kLeft = 1;
  constexpr int kRight = 2;
  switch (message) {
    case WindowMessage::kLeftButtonDown:
      PostMouseInput(kMouseDown, x, y, kLeft);
      break;
    case WindowMessage::kLeftButtonUp:
      PostMouseInput(kMouseUp, x, y, kLeft);
      break;
    case WindowMessage::kLeftButtonDoubleClick:
      PostMouseInput(kDoubleClick, x, y, kLeft);
      break;
    case WindowMessage::kRightButtonDown:
      PostMouseInput(kMouseDown, x, y, kRight);
      break;
    case WindowMessage::kRightButtonUp:
      PostMouseInput(kMouseUp, x, y, kRight);
      break;
    case WindowMessage::kRightButtonDoubleClick:
      PostMouseInput(kDoubleClick, x, y, kRight);
      break;
    default:
      break;
  }
}

// A nonzero character decides alone: if its rule drops it, the virtual key is not tried. Pass 0 as
// the character to reach the virtual-key rule.
int WinApp::TranslateKey(int character, int virtualKey) {
  if (character != 0) {
    if (character == Key::kBackspace || character == Key::kTab || character == Key::kReturn ||
        character == Key::kEscape) {
      return character;
    }
    // The three ranges together cover ASCII 32 to 126, with letters folded to upper case: 'a' (97)
    // becomes 'A' (65), while '{' (123) stays as it is. Codes above 126 are dropped.
    if (character >= ' ' && character <= '`') return character;
    if (character >= '{' && character <= '~') return character;
    if (character >= 'a' && character <= 'z') return character - 'a' + 'A';
    return 0;
  }
  // A range test, so it accepts whatever codes lie between kEnd and kDown; it depends on the
  // numeric order of the key constants.
  if ((virtualKey >= Key::kEnd && virtualKey <= Key::kDown) || virtualKey == Key::kInsert ||
      virtualKey == Key::kDelete) {
    return virtualKey;
  }
  if (virtualKey >= Key::kF1 && virtualKey <= Key::kF8) return virtualKey;
  return 0;
}

int WinApp::VirtualKeyOf(int symbol, bool numLock) {
  using namespace Platform;
  for (const HostVirtualKey& entry : kHostVirtualKeys) {
    if (entry.symbol == symbol) return entry.virtualKey;
  }
  // Function keys map by offset: the host's F3 gives kF1 + 2. F9 to F15 get a virtual key here
  // too, but TranslateKey then drops what lies above kF8.
  if (symbol >= HostKey::kF1 && symbol <= HostKey::kF15) return Key::kF1 + (symbol - HostKey::kF1);
  // With Num Lock on, the keypad types characters and has no virtual key here. Keys found above
  // are unaffected by Num Lock.
  if (numLock) return 0;
  if (symbol >= HostKey::kKeypad0 && symbol <= HostKey::kKeypad9) {
    return kKeypadWithoutNumLock[symbol - HostKey::kKeypad0];
  }
  return symbol == HostKey::kKeypadPeriod ? Key::kDelete : 0;
}

// Tries the symbol as a character first, which works because SDL 1.2 gives printable keys their
// ASCII codes. Only when that yields nothing is the virtual key tried, and special tells the
// caller which rule matched. A dropped key returns 0 with special false.
int WinApp::TranslateSDLKey(int symbol, bool& special) {
  special = false;
  if (const int code = TranslateKey(symbol, 0); code != 0) return code;
  // The SDL window has no Num Lock of its own: the keypad gives nothing.
  const int code = TranslateKey(0, VirtualKeyOf(symbol, true));
  special = code != 0;
  return code;
}

// Returns no, one or two inputs; events other than key presses and releases give an empty list.
std::vector<WinApp::KeyInput> WinApp::TranslateKeyEvent(const Platform::ShellEvent& event, bool hardware) {
  using Type = Platform::ShellEvent::Type;
  using namespace Qel::InputEvent;
  std::vector<KeyInput> inputs;
  const bool down = event.type == Type::kKeyDown;
  if (!down && event.type != Type::kKeyUp) return inputs;
  if (hardware) {
    // With Alt held, keys come as system keys, which the window leaves to
    // the system.
    if (event.alt) return inputs;
    // Letters have no virtual key in VirtualKeyOf, so pressing A posts only the character and
    // releasing it posts nothing. Keypad 8 without Num Lock becomes kUp and posts both a down and
    // an up.
    if (const int code = TranslateKey(0, VirtualKeyOf(event.key, event.numLock)); code != 0) {
      inputs.push_back({down ? kKeyDown : kKeyUp, code});
    }
    if (const int code = down ? TranslateKey(event.character, 0) : 0; code != 0) inputs.push_back({kChar, code});
    return inputs;
  }
  bool special = false;
  const int code = TranslateSDLKey(event.key, special);
  // A character key has no release event, so its release is dropped; a special key reports both
  // directions.
  if (code != 0 && (down || special)) inputs.push_back({special ? (down ? kKeyDown : kKeyUp) : kChar, code});
  return inputs;
}

// Tries displays from left to right and stops at the first that opens. Each attempt stores its
// results only on success, so a failed one leaves the members untouched for the next. Values other
// than 0 to 2 try the hardware renderer, then SDL without alpha.
bool WinApp::CreateDisplay() {
  switch (options_.graphics) {
    case 0:
      return CreateSDLDisplay(false);
    case 1:
      return CreateSDLDisplay(true) || CreateSDLDisplay(false);
    case 2:
      return CreateD3DDisplay() || CreateSDLDisplay(true) || CreateSDLDisplay(false);
    default:
      return CreateD3DDisplay() || CreateSDLDisplay(false);
  }
}

bool WinApp::CreateD3DDisplay() {
  Qel::D3DDisplayStart::Display started;
  // A failed start leaves nothing open and says why in the debug log.
  if (!Qel::D3DDisplayStart::Run(Qel::Cp1252ToUtf8(windowTitle_), options_.windowed, started)) return false;
  direct3D_ = std::move(started.direct3D);
  d3dWindow_ = std::move(started.window);
  display_ = std::move(started.device);
  backBufferFormat_ = started.backBufferFormat;
  // backBufferFormatName_ points into this member's buffer, so the string must be stored before
  // the pointer is taken and must not change while the pointer is in use.
  d3dFormatName_ = started.backBufferFormatName;
  backBufferFormatName_ = d3dFormatName_.c_str();
  return true;
}

// The device stays local until it has opened; on failure it is destroyed on return, before
// CreateDisplay tries the next mode.
bool WinApp::CreateSDLDisplay(bool alpha) {
  auto device = std::make_unique<Qel::SDLDisplayDevice>();
  int mode = alpha ? Qel::SDLDisplayDevice::ModeSoftwareAlpha : Qel::SDLDisplayDevice::ModeHardware;
  const int status = device->Open(kWidth, kHeight, Qel::PixelFormat(16), !options_.windowed, &mode);
  if (status != 0) {
    Qel::DebugLog("WARN: SDL display did not open (status %d, %s)\n", status, alpha ? "alpha" : "no alpha");
    return false;
  }
  display_ = std::move(device);
  Platform::VideoSystem::SetCaption(Qel::Cp1252ToUtf8(windowTitle_).c_str());
  // Taken from the opened device, since its format need not be the 16-bit one requested.
  backBufferFormat_ = display_->GetPixelFormat();
  backBufferFormatName_ = FormatName(backBufferFormat_);
  return true;
}

// Registers the types of both renderers, whichever display was chosen. The flag lets
// UnregisterSurfaceTypes be called twice, or without a registration, to no effect.
bool WinApp::RegisterSurfaceTypes() {
  Qel::D3DSurface::RegisterBlitFunctions();
  Qel::D3DTexture::RegisterBlitFunctions();
  Qel::SDLSurface::RegisterBlitFunctions();
  Qel::MultiSurface::RegisterBlitFunctions();
  Qel::CompressedSurface::RegisterBlitFunctions();
  surfaceTypesRegistered_ = true;
  return true;
}

void WinApp::UnregisterSurfaceTypes() {
  if (!surfaceTypesRegistered_) return;
  Qel::D3DSurface::UnregisterBlitFunctions();
  Qel::D3DTexture::UnregisterBlitFunctions();
  Qel::SDLSurface::UnregisterBlitFunctions();
  Qel::MultiSurface::UnregisterBlitFunctions();
  Qel::CompressedSurface::UnregisterBlitFunctions();
  surfaceTypesRegistered_ = false;
}

void WinApp::ShowSystemCursor(bool show) { Platform::VideoSystem::ShowCursor(show ? 1 : 0); }

void WinApp::LoadStrings(const Qel::StreamPtr& stream) { windowTitle_ = LoadWindowTitle(stream); }

bool WinApp::InitSound() {
  if (!display_) return false;
  return SoundStartup::Start(soundOnRequest_);
}

void WinApp::UpdateSound() { SoundStartup::Update(); }

void WinApp::ShutdownSound() { SoundStartup::Shutdown(); }

// Appends one line, for example "Renderer: SDL 1.2.4 [alpha] - R5G6B5", and keeps what the text
// already holds.
void WinApp::DescribeRenderer(std::string& text) {
  if (direct3D_) {
    text += "Renderer: DirectX 8 - ";
  } else {
    text += alphaAvailable_ ? "Renderer: SDL 1.2.4 [alpha] - " : "Renderer: SDL 1.2.4 [no alpha] - ";
  }
  text += backBufferFormatName_;
  text += "\n";
}

// Sets the text only when its content changed, not on every call. A null target still updates it,
// so GetDebugText is current even when nothing is drawn.
void WinApp::DrawDebugText(const char* text, Qel::DrawingSurface* target) {
  if (!debugText_ || !text) return;
  if (debugTextShown_ != text) {
    debugTextShown_ = text;
    debugText_->SetText(debugTextShown_);
  }
  if (!target) return;
  const Qel::Box3 whole = debugText_->GetContentBounds();
  // Starting at row 500 leaves the lowest 100 rows of the 600-row screen for the text.
  debugText_->Draw(target, whole, Qel::Point(0, 500));
}

// A display with neither hardware rendering nor alpha counts as low-end whatever the machine. A
// speed or memory size of 0 skips its check; otherwise 529 MHz is low-end and 530 is not, and
// likewise 127 MB against 128.
bool WinApp::IsLowEndMachine() {
  if (!direct3D_ && !alphaAvailable_) return true;
  if (options_.cpuMhz != 0 && options_.cpuMhz < 530) return true;
  if (options_.memoryMb != 0 && options_.memoryMb < 128) return true;
  return false;
}

void WinApp::AfterFrame() { Platform::FramePacer::Pace(); }

#pragma once
// The application on the host: the window and its events (SDL 1.2 through the
// shell seam, also for the hardware renderer's window), the display choice by
// the option "graphics", the surface types,
// sound start-up, the event loop and the debug text.
//
// The loop is one pass at a time (RunOnce), so that a headless driver can run
// the real game step by step: a waiting event is handled first; otherwise,
// while initialised and active, one frame runs; otherwise the pass sleeps
// until the next event. Frames are paced to 60 per second, drawn or not,
// unless pacing is off (headless runs).

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/scene/StaticText.h"
#include "game/app/MainApp.h"
#include "platform/shell/ShellEvent.h"

namespace Platform {
class D3DWindow;
class Direct3D8;
}  // namespace Platform
namespace Qel {
class D3DDisplayDevice;
}  // namespace Qel

class WinApp : public MainApp {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  WinApp() = default;
  ~WinApp() override;

  bool Init();
  void Shutdown() override;
  void Run() override;
  // One pass of the loop; false once the program is to end.
  bool RunOnce();
  bool IsLowEndMachine() override;
  bool CreateDisplay() override;
  bool CreateD3DDisplay();
  bool CreateSDLDisplay(bool alpha);
  bool RegisterSurfaceTypes() override;
  void UnregisterSurfaceTypes() override;
  void ShowSystemCursor(bool show) override;
  void LoadStrings(const Qel::StreamPtr& stream) override;
  bool InitSound() override;
  void DescribeRenderer(std::string& text) override;
  void DrawDebugText(const char* text, Qel::DrawingSurface* target) override;

  void HandleShellEvent(const Platform::ShellEvent& event);

  // What a host event means for the hardware renderer's device. SDL 1.2 on X
  // keeps the OpenGL context and its textures through exposure, focus changes
  // and new video modes, so only the display itself can go away: a full-screen
  // window that loses the input focus gives the desktop its mode back until
  // the focus returns (lost, then back), and a window whose size changed needs
  // the game's mode set again (lost, reset at the next frame). An exposed
  // window is drawn again by the next frame.
  enum class DisplayChange { kNone, kLost, kLostUntilNextFrame, kBack };
  static DisplayChange DisplayChangeOf(const Platform::ShellEvent& event, bool fullScreen);
  // Whether after the event the window may show something else than the last
  // presented frame (uncovered or restored, resized, the focus back), so that
  // the next frame is drawn and presented whole.
  static bool NeedsWholeFrame(const Platform::ShellEvent& event);
  // A window mouse-button message (WindowMessage, KeyCodes.h) as the engine's mouse event.
  void PostMouseEvent(int message, int x, int y);

  // The game's key code of a character (character rule) or a virtual key
  // (virtual-key rule); 0 drops the key.
  static int TranslateKey(int character, int virtualKey);
  // The virtual key of a host key symbol, 0 for a key without one the game
  // could take: the navigation, editing and function keys, and the keypad's
  // digits and point without Num Lock (with it they type characters).
  static int VirtualKeyOf(int symbol, bool numLock);
  // The character rule on the SDL key symbol, else the virtual-key rule on
  // the symbol's virtual key (special).
  static int TranslateSDLKey(int symbol, bool& special);

  // One input event of a key: its code (Qel::InputEvent: key down, key up or
  // character) and the game's key code.
  struct KeyInput {
    int event;
    int key;
    friend bool operator==(const KeyInput&, const KeyInput&) = default;
  };
  // The input events of one host key event, as the window of the renderer
  // delivers them. The hardware renderer's window gives what window messages
  // give: a key down or up of the key's virtual key, then on a press the
  // character typed (Shift+1 types "!", the keypad's keys their characters
  // with Num Lock on); nothing while Alt is held (system keys). The SDL
  // renderer's gives what the key symbol says: a character key posts its
  // unshifted character on a press and nothing on a release, any other key
  // the down or up of its virtual key (the keypad's keys none).
  static std::vector<KeyInput> TranslateKeyEvent(const Platform::ShellEvent& event, bool hardware);

  // Whether the display is the hardware renderer.
  bool UsesDirect3D() const { return direct3D_ != nullptr; }
  // The hardware renderer's display device, or null on the SDL path.
  Qel::D3DDisplayDevice* GetD3DDisplay() const;

  // Whether the debug text exists (frame rate or debug information shown on a
  // display) and what it shows now.
  bool HasDebugText() const { return debugText_ != nullptr; }
  // Sound goes to a mix rendered only on request instead of the speakers
  // (headless runs). Takes effect at the next start.
  void SetSoundOnRequest(bool onRequest) { soundOnRequest_ = onRequest; }
  const std::string& GetDebugText() const { return debugTextShown_; }

 protected:
  void AfterFrame() override;
  void UpdateSound() override;
  void ShutdownSound() override;

 private:
  // The hardware renderer's entry object and window while it is the display.
  std::shared_ptr<Platform::Direct3D8> direct3D_;
  std::unique_ptr<Platform::D3DWindow> d3dWindow_;
  std::string d3dFormatName_;
  std::unique_ptr<Qel::StaticText> debugText_;
  std::string debugTextShown_;
  bool surfaceTypesRegistered_ = false;
  bool soundOnRequest_ = false;
};

// The application object as its host class.
WinApp* GetWinApp();
// Destroys the application object (shut down first when it still runs) with
// the node manager, the mouse cursor and the clocks; the next GetApp builds a
// fresh one. Headless drivers use it to run the game again in one process.
void ResetApp();

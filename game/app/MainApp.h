#pragma once
// The platform-neutral half of the application: the start-up sequence, one
// frame, shutdown, pausing, window activation and the posting of input events.
// WinApp adds the window, the display choice, the event loop and the host's
// details. Exactly one application object exists; it hands itself to the game's
// parts (GetApp, IGameApp.h) and its node factory to the node manager while it
// exists.

#include <memory>
#include <string>

#include "QelSDK/src/streams/Stream.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/PixelFormat.h"
#include "game/framework/shell/AppOptions.h"
#include "game/framework/shell/FpsCounter.h"
#include "game/framework/shell/FrameProfile.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/NodeIds.h"

class MainApp : public IGameApp {
 public:
  MainApp();
  ~MainApp() override;
  MainApp(const MainApp&) = delete;
  MainApp& operator=(const MainApp&) = delete;

  virtual void Shutdown();
  virtual void Run() = 0;
  virtual bool IsLowEndMachine() = 0;
  virtual bool CreateDisplay() = 0;
  virtual bool RegisterSurfaceTypes() { return true; }
  virtual void UnregisterSurfaceTypes() {}
  virtual void ShowSystemCursor(bool /*show*/) {}
  virtual void LoadStrings(const Qel::StreamPtr& stream) = 0;
  virtual bool InitSound() = 0;
  // Appends the renderer line to the text.
  virtual void DescribeRenderer(std::string& /*text*/) {}
  virtual void DrawDebugText(const char* /*text*/) {}

  // The start-up sequence; true when the game can run.
  bool Init();
  // One frame: clocks, periodic tasks, node switch, sound, node update, drawing.
  void Frame();
  void PauseGame() override;
  void ResumeGame() override;
  void OnActivate(bool active);
  bool OpenDisplay();

  void PostKeyDown(int keyCode);
  void PostKeyUp(int keyCode);
  void PostChar(int keyCode);
  void PostMouseInput(int code, int x, int y, int button);

  // Composes the debug text (renderer, node, mouse, frame rate) as options ask.
  std::string ComposeDebugInfo();
  void DrawDebugInfo();

  bool IsInitialised() const { return initialised_; }
  bool IsActive() const { return active_; }
  bool IsPaused() const override { return paused_; }
  bool IsQuitRequested() const override { return quitRequested_; }
  void RequestQuit() override { quitRequested_ = true; }
  Qel::DisplayDevice* GetDisplay() const override { return display_.get(); }
  bool IsAlphaAvailable() const override { return alphaAvailable_; }
  const Qel::PixelFormat& GetBackBufferFormat() const { return backBufferFormat_; }
  const char* GetBackBufferFormatName() const { return backBufferFormatName_; }
  AppOptions& GetOptions() override { return options_; }
  const FpsCounter& GetFpsCounter() const { return fpsCounter_; }
  FrameProfile& GetFrameProfile() { return frameProfile_; }
  const std::string& GetWindowTitle() const { return windowTitle_; }

  // The node requested at start-up (1, the title screen, unless a developer
  // chose another one on the command line).
  void SetFirstNode(int id) { firstNode_ = id; }
  int GetFirstNode() const { return firstNode_; }

 protected:
  // The sound manager's per-frame update (end and loop events) and its
  // shutdown; nothing while the game has no sound.
  virtual void UpdateSound() {}
  virtual void ShutdownSound() {}
  // Runs after each presented frame (the window paces the frames here).
  virtual void AfterPresent() {}

  bool initialised_ = false;
  bool active_ = true;
  bool paused_ = false;
  bool quitRequested_ = false;
  std::unique_ptr<Qel::DisplayDevice> display_;
  bool alphaAvailable_ = false;
  Qel::PixelFormat backBufferFormat_;
  const char* backBufferFormatName_ = "Unknown";
  AppOptions options_;
  FpsCounter fpsCounter_;
  FrameProfile frameProfile_;
  std::string windowTitle_;
  int firstNode_ = Node::kTitleScreen;
};

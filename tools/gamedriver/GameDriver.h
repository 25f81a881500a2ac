#pragma once
// Runs the real game in this process, headless, for end-to-end tests: SDL's
// dummy drivers, a temporary working folder with its own runtime folder (so
// the single-instance lock is per run and tests run in parallel), a
// fixed-step system clock, a fixed random seed and no frame pacing. Input
// goes in as host events through the shell seam, so key translation and
// input routing run as they do for a player; the host's own input and focus
// events are ignored and the mouse is the driver's alone.
//
// UseXDisplay runs the game in a real window on the X display of the test
// run instead, where the hardware renderer (option "graphics" 2 or 3) opens:
//
//   if (!game.UseXDisplay()) GTEST_SKIP() << "no X display";
//   game.SetOption("graphics", "3");
//   ASSERT_TRUE(game.Start("test"));
//   if (!game.UsesHardwareRenderer()) GTEST_SKIP() << "no OpenGL";
//
//   QelTest::GameDriver game;            // data: the generated data set
//   game.SetOption("graphics", "1");
//   game.Start("test");                  // first node by name ("" = title screen)
//   game.ClickObject("Pearl");
//   game.RunFrames(30);
//   EXPECT_FALSE(game.IsObjectVisible("Pearl"));
//
// A fatal error of the game ends the run: Failed() and GetFailure() tell.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/IEventListener.h"
#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/surface/PixelFormat.h"
#include "tools/gamedriver/MouseChase.h"

class GameNode;
class GenericObject;

namespace QelTest {

class GameDriver {
 public:
  GameDriver();
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // The data set the build generates for the scenario tests (CTest writes it
  // before them); a private copy when the build has none.
  static std::string GeneratedDataFolder();
  // The data set generated once for this build of the test program and shared by
  // its processes (never written after), safe to use while CTest regenerates the
  // scenarios' one. The driver's default.
  static std::string PrivateDataFolder();

  // The run folder of the data ("Tuli.ini", "TuliStr.txt", "resources").
  void UseData(const std::string& folder) { dataFolder_ = folder; }
  // An options-file line for the next start, after the data's own lines.
  void SetOption(const std::string& key, const std::string& value);
  void SetStepMs(double ms) { stepMs_ = ms; }
  // The random seed of the next start; while the game runs it also reseeds
  // the game's generator at once, so that a script can pin what a mini-game
  // draws however long the way to it was.
  void SetSeed(uint32_t seed);
  // Runs the next starts in a window on the X display that DISPLAY names
  // (SDL's window driver, so that OpenGL is there); false, and the driver
  // stays headless, without one. UseHeadlessVideo goes back to the dummy
  // drivers. Either takes effect at the next start.
  bool UseXDisplay();
  void UseHeadlessVideo();
  bool UsesXDisplay() const { return xDisplay_; }

  // Starts the game on the data; `firstNode` names the node to show first.
  bool Start(const std::string& firstNode = "test");
  // Shuts the game down (if it runs) and drops the application object.
  void Stop();
  bool Restart();
  bool IsRunning() const { return running_; }

  // Runs passes of the loop until `count` frames ran, the game quit or failed;
  // the frames that ran.
  int RunFrames(int count);
  // Frames until the condition holds (checked after each frame); false when
  // maxFrames passed first or the game ended.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);
  // Handles the host events that wait, without a frame.
  void Pump();
  // Shows a node the factory does not build (a test room) under `id`, at
  // once, as the node manager's switch would; false when it failed.
  bool ShowNode(int id, const std::function<std::unique_ptr<GameNode>()>& make);

  void MoveMouse(int x, int y);
  // From now on, before every frame the mouse moves to the centre of the
  // named object of the current node while it shows (a hand that follows it
  // around); an empty name stops following.
  void FollowWithMouse(const std::string& objectName) { follow_ = objectName; }
  // From now on, before every frame the mouse moves as a player's hand that
  // chases the named object of the current node by eye (MouseChase): towards
  // where it was drawn `reactionMs` ago, at most `speed` pixels a second,
  // resting while it was not on the screen then. An empty name stops it.
  void ChaseWithMouse(const std::string& objectName, int speed, int reactionMs);
  void GetMousePosition(int& x, int& y) const;
  // Moves there, then presses and releases the button with a frame between.
  void Click(int x, int y, int button = 1);
  // The centre of the object's bounds in the current node; false when absent.
  bool ClickObject(const std::string& name, int button = 1);
  // Presses and releases a key by name: "Space", "Escape", "Return", "Tab",
  // "Backspace", "Delete", "Up", "Down", "Left", "Right", "Insert", "Home",
  // "End", "F1".."F12", or a single character. False for an unknown name.
  bool PressKey(const std::string& name, bool alt = false);
  static int KeySymbol(const std::string& name);
  // Sends the window's close event.
  void CloseWindow();

  int CurrentNode() const;
  std::string CurrentNodeName() const;
  // An object of the current node by name: its own objects, then its HUD's,
  // then those of the overlay it shows.
  GenericObject* FindObject(const std::string& name) const;
  bool HasObject(const std::string& name) const { return FindObject(name) != nullptr; }
  bool IsObjectVisible(const std::string& name) const;
  bool IsQuitRequested() const;
  int GetFrameCount() const;
  int GetTime() const { return clock_ ? clock_->GetTime() : 0; }
  // Sample frames of the sound mix rendered so far in this run. With the
  // manual sound output the driver renders the mix as game time passes, one
  // frame's worth before each frame, so sounds play, end and post their
  // events on the driver's clock.
  uint64_t GetRenderedSoundFrames() const { return renderedFrames_; }
  // The peak magnitude of the samples rendered since the last call.
  int TakeSoundPeak();

  // Whether the running game draws through the hardware renderer.
  bool UsesHardwareRenderer() const;
  // The hardware renderer's device is lost as when the host takes the display
  // away: frames go on (clocks, nodes, input) without drawing until
  // RestoreDisplay lets the next frame reset the device, or, with canReset,
  // the next frame resets it at once. False without the hardware renderer.
  bool LoseDisplay(bool canReset = false);
  bool RestoreDisplay();
  // Queues the host's event of a window that took a new size.
  bool ResizeWindow(int width, int height);
  // Every frame of the next starts (and of this run, at once) is drawn and
  // presented whole, as a reference for what the screen must show; by default
  // frames like the one on screen go undrawn, as in the game.
  void SetDrawEveryFrame(bool every);
  // Frames of this run whose drawing was finished (a frame that a lost device
  // skipped, or one like the frame on screen, does not count), and whether the
  // last frame that ran was drawn.
  int GetDrawnFrames() const { return frameWatch_.drawn; }
  bool WasLastFrameDrawn() const;

  // The back buffer as 8-bit RGB rows (empty without a display). On the
  // hardware renderer, whose back buffer is undefined once presented, the
  // picture of the last drawn frame as it was before its presentation (kept
  // unless KeepFramePictures(false): timing runs read nothing back).
  std::vector<uint8_t> ReadBackBuffer(int& width, int& height) const;
  void KeepFramePictures(bool keep) { frameWatch_.keepPictures = keep; }
  // Red, green, blue of one back-buffer pixel (0 outside or without display).
  uint32_t BackBufferRgb(int x, int y) const;
  bool SaveScreenshot(const std::string& path) const;

  bool Failed() const { return !failure_.empty(); }
  const std::string& GetFailure() const { return failure_; }
  const std::string& GetWorkFolder() const { return workFolder_; }

 private:
  bool StepPass();
  // The mouse moves before a frame and the screen is looked at after it.
  void MoveHand();
  void LookAtChased();
  void AdvanceClock();
  void RenderSound();
  void WatchFrames(bool watch);

  // Counts the frames that reach their end and, on the hardware renderer,
  // keeps each one's picture before it is presented.
  struct FrameWatch : Qel::IEventListener {
    void OnEvent(int category, int code, std::intptr_t data) override;
    bool listening = false;
    bool keepPictures = true;
    int drawn = 0;
    int lastDrawnFrame = -1;
    // The picture: rows of `pitch` bytes in the back buffer's format.
    int width = 0;
    int height = 0;
    int pitch = 0;
    Qel::PixelFormat format;
    std::vector<uint8_t> pixels;
  };

  std::unique_ptr<TempFolder> folder_;
  std::string workFolder_;
  std::string dataFolder_;
  std::vector<std::pair<std::string, std::string>> options_;
  std::string firstNode_ = "test";
  std::unique_ptr<Qel::ManualSystemClock> clock_;
  double stepMs_ = 1000.0 / 60.0;
  double elapsedMs_ = 0.0;
  uint64_t renderedFrames_ = 0;
  int soundPeak_ = 0;
  uint32_t seed_ = 1;
  bool drawEveryFrame_ = false;
  bool running_ = false;
  bool xDisplay_ = false;
  FrameWatch frameWatch_;
  std::string failure_;
  std::string follow_;
  std::string chased_;
  std::unique_ptr<MouseChase> hand_;
  struct LockHolder;
  std::unique_ptr<LockHolder> lock_;
};

}  // namespace QelTest

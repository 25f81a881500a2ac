#pragma once
// The application as the game's parts see it: the pause, the quit request, the
// display, whether it draws alpha-blended sprites, and the options. The one
// application object (game/app/MainApp.h, at the top of the game) hands itself
// over when it is made and takes itself back when it goes, so that the nodes,
// objects and services below it reach it without knowing it.

#include "game/framework/shell/AppOptions.h"

namespace Qel {
class DisplayDevice;
}  // namespace Qel

class IGameApp {
 public:
  virtual ~IGameApp() = default;

  virtual bool IsPaused() const = 0;
  // Pausing stops the game clock; the application clock runs on.
  virtual void PauseGame() = 0;
  virtual void ResumeGame() = 0;
  virtual bool IsQuitRequested() const = 0;
  // Asks the program to end; never taken back.
  virtual void RequestQuit() = 0;
  // Null while no display is open.
  virtual Qel::DisplayDevice* GetDisplay() const = 0;
  virtual bool IsAlphaAvailable() const = 0;
  virtual AppOptions& GetOptions() = 0;
};

// The application object; null while none exists.
IGameApp* GetApp();
// Hands the application object over (null: it is gone).
void SetApp(IGameApp* app);

// Whether the display draws alpha-blended sprites; false while no application runs.
bool AlphaAvailable();

#pragma once
// The game's side of the sound manager's life: start, per-frame update,
// shutdown. Kept apart from the window code, whose renderer headers cannot
// share a translation unit with the sound device's.

class SoundStartup {
 public:
  // Starts the sound manager on the speakers, or on a mix rendered only on
  // request (headless runs); false when there is no sound (the game runs silent).
  static bool Start(bool renderOnRequest);
  static void Update();
  static void Shutdown();
  // Lets the next start make a new sound manager (the game started again in
  // one process).
  static void AllowRestart();
};

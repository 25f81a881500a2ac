#pragma once
// Game time in milliseconds, on the application clock: paused while an overlay
// or a movie holds the game, and standing still whenever the application clock
// is paused. Game objects, timers, captions and rooms read it.

#include "QelSDK/src/foundation/Clock.h"

class GameClock : public Qel::Clock {
 public:
  explicit GameClock(Qel::TimeSource* source) : Qel::Clock(source) {}
};

// The game clock, made on the first call on the application clock.
GameClock* GetGameClock();

// The game clock's time now, in milliseconds.
inline int GameTimeNow() { return GetGameClock()->GetTime(); }

// Drops both clocks; the next accessor calls make them anew on the system clock
// registered then. Headless runs call it after installing or removing their own
// system clock, while no node or animation reads the clocks.
void ResetGameClocks();

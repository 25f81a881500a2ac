#pragma once
// The host's event queue of the game window (SDL 1.2). Events can be read only
// while the video system runs (a display is open); before that every call
// reports an empty queue. Main thread only.

#include "platform/shell/ShellEvent.h"

namespace Platform {

class ShellEvents {
 public:
  // Takes the next waiting event; false when none waits.
  static bool Poll(ShellEvent& out);
  // Sleeps until an event arrives and takes it; false when the queue cannot
  // be waited on (no video system).
  static bool Wait(ShellEvent& out);
  // Queues an event as if the host had sent it (headless runs and tests). A
  // mouse event also moves the host's mouse position to its point. False when
  // the queue is not running or full.
  static bool Push(const ShellEvent& event);
  // Moves the host's mouse position (in window pixels).
  static void WarpMouse(int x, int y);
  // Mouse motion stays out of the queue (the game reads the position instead).
  static void IgnoreMouseMotion(bool ignore);
  // While set, the host's own input and focus events (keys, mouse, window
  // activation) are dropped and only pushed events arrive: a driven game on
  // a display shared with other programs. Window events (resize, expose,
  // close) still arrive.
  static void IgnoreHostInput(bool ignore);
};

}  // namespace Platform

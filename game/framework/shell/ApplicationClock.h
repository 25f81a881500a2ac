#pragma once
// Real time of the application in milliseconds, on the system clock; paused
// while the window is inactive.

#include "QelSDK/src/foundation/Clock.h"

class ApplicationClock : public Qel::Clock {
 public:
  ApplicationClock() : Qel::Clock(nullptr) {}
};

// The application clock, made on the first call on the system clock registered
// then.
ApplicationClock* GetApplicationClock();

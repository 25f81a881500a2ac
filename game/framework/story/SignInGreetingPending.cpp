/*
 * Keeps one flag for the whole process, true until a caller changes it.
 */
#include "game/framework/story/SignInGreetingPending.h"

namespace {

bool& Pending() {
  static bool pending = true;
  return pending;
}

}  // namespace

bool SignInGreetingPending() { return Pending(); }

void SetSignInGreetingPending(bool pending) { Pending() = pending; }

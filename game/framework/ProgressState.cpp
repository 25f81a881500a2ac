/*
 * Puts the story progress back to a new game and holds the one shared instance, built on first
 * use.
 */
#include "ProgressState.h"

void ProgressState::Reset() {
  thread = kNoThread;
  tankLastNode = 28;
  oceanLastNode = 4;
  tankCameFrom = 28;
  oceanCameFrom = 4;
  convergedLastNode = 44;
  convergedCameFrom = 44;
}

ProgressState& GetProgressState() {
  static ProgressState state;
  return state;
}

/*
 * A click that Clickable accepts starts sequence 1, and the end of that sequence hides the object.
 */
#include "game/framework/objects/VanishingClickPoint.h"

VanishingClickPoint::VanishingClickPoint(const std::string& name, const std::string& sprite, int clockKind)
    : Clickable(name, sprite, clockKind) {
  SetRolloverCursor(1);
  SetZ(1);
}

bool VanishingClickPoint::OnMouseUp(const MouseInputRecord& record) {
  if (!Clickable::OnMouseUp(record)) return false;
  PlaySequence(1, 0);
  return true;
}

bool VanishingClickPoint::OnSequenceEnd() {
  // Other sequences are not kept, so their ended events still go out.
  if (GetSequence() != 1) return false;
  Hide();
  return true;
}

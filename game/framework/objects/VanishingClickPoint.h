#pragma once
// A click point that plays sequence 1 when clicked and disappears when that
// sequence ends (no sequence-ended event goes out for it). Built with rollover
// cursor 1 and depth 1.

#include <string>

#include "game/framework/objects/Clickable.h"

class VanishingClickPoint : public Clickable {
 public:
  VanishingClickPoint(const std::string& name, const std::string& sprite, int clockKind = kGameClock);

  bool OnMouseUp(const MouseInputRecord& record) override;
  bool OnSequenceEnd() override;
};

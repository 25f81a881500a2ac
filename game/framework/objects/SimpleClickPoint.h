#pragma once
// A click point: an even sprite sequence is an idle state (the point sits at
// its idle position and can be clicked), the odd sequence after it the click
// animation (the point is disabled and has no hotspot). A click plays
// sequence 1. Built with rollover cursor 1 and depth 1.

#include <string>

#include "game/framework/objects/Clickable.h"

class SimpleClickPoint : public Clickable {
 public:
  SimpleClickPoint(const std::string& name, const std::string& sprite, int clockKind = kGameClock);

  void OnTxtLine(const char* key, const char* value) override;
  bool OnMouseUp(const MouseInputRecord& record) override;
  void Update() override;

  void SetIdlePosition(const Qel::Point& at) { idlePos_ = at; }
  const Qel::Point& GetIdlePosition() const { return idlePos_; }

 private:
  Qel::Point idlePos_;
  Qel::Point savedHotspot_;
  bool hotspotSaved_ = false;
};

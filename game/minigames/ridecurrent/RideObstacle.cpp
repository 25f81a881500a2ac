/*
 * Keeps visibleCount_, shared by all obstacles, in step with Show and Hide, and ends a hit by the
 * sequence playing instead of by time.
 */
#include "game/minigames/ridecurrent/RideObstacle.h"

int RideObstacle::visibleCount_ = 0;

RideObstacle::RideObstacle(const std::string& objectName, const std::string& spriteName, Type type, GameNode* node)
    : RideFish(objectName, spriteName, node), type_(type) {
  // The base Hide leaves the count alone, since this obstacle was not counted yet.
  GenericObject::Hide();
}

RideObstacle::~RideObstacle() { Hide(); }

void RideObstacle::Show() {
  if (IsShown()) return;
  GenericObject::Show();
  ++visibleCount_;
}

void RideObstacle::Hide() {
  if (!IsShown()) return;
  GenericObject::Hide();
  --visibleCount_;
}

void RideObstacle::UpdateHit() {
  if (IsHit() && GetSequence() != kHitSequence) EndHit();
}

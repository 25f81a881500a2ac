/*
 * Moves a sprite towards a set target and keeps its hit, turbo and hit box. SetTarget starts the
 * swim and picks the heading sequence; Steer, called once per frame, checks for arrival, measures
 * the time since its last call, fills or drains the turbo meter and lets UpdateHit end a hit. Hit
 * and UpdateHit share hit_ and hitTime_, and SetTarget reads hit_ so that a heading does not
 * replace the hit sequence.
 */
#include "game/minigames/ridecurrent/RideFish.h"

#include <algorithm>

#include "game/framework/nodes/GameNode.h"
#include "game/framework/shell/GameClock.h"

RideFish::RideFish(const std::string& objectName, const std::string& spriteName, GameNode* node)
    : SpriteObject(objectName, spriteName, kGameClock), node_(node) {
  CenterAnchor();
  SetZ(kDepth);
  if (node_) node_->AddObject(this);
}

RideFish::~RideFish() {
  if (node_) node_->RemoveObject(this);
}

void RideFish::SetHitBox(int width, int height) {
  boxWidth_ = width;
  boxHeight_ = height;
}

void RideFish::SetTarget(int x, int y, int tolerance) {
  if (x < 0 || x > kScreenWidth) return;
  const float speed = static_cast<float>(turbo_ ? 2 * speed_ : speed_);
  // The turbo is read at this moment: switching it later changes the swim at the next SetTarget.
  MoveTo(static_cast<float>(x), static_cast<float>(y), speed);
  int wanted = kStraight;
  if (static_cast<float>(x) != GetX() && GetVX() != 0.0f) {
    wanted = static_cast<float>(x) > GetX() ? kMovingRight : kMovingLeft;
  }
  if (wanted != GetSequence() && !hit_) PlaySequence(wanted, 0);
  targetX_ = x;
  targetY_ = y;
  tolerance_ = tolerance;
}

void RideFish::Steer() {
  if (IsWithin(static_cast<float>(targetX_), static_cast<float>(targetY_), static_cast<float>(tolerance_))) {
    OnArrive();
  }
  const int now = GameTimeNow();
  if (lastTime_ < 0) lastTime_ = now;
  const int dt = std::max(0, now - lastTime_);
  lastTime_ = now;
  if (turbo_) {
    turboMeter_ += dt;
    // A meter at 1990 plus a 16 ms frame gives 2006 and ends the turbo. It then drains at the same
    // rate instead of resetting, so 500 ms later a new turbo has about 494 ms left.
    if (turboMeter_ > kTurboLimitMs) turbo_ = false;
  } else {
    turboMeter_ = std::max(0, turboMeter_ - dt);
  }
  UpdateHit();
}

void RideFish::Hit() {
  if (hit_) return;
  hit_ = true;
  hitTime_ = GameTimeNow();
  if (GetSequence() != kHitSequence) PlaySequence(kHitSequence, 0);
}

void RideFish::UpdateHit() {
  if (hit_ && GameTimeNow() - hitTime_ >= kHitMs) hit_ = false;
}

bool RideFish::HitBoxTouches(const GenericObject& other) const {
  if (boxWidth_ == 0 || boxHeight_ == 0) return CollidesWith(other);
  const int x = static_cast<int>(GetX());
  const int y = static_cast<int>(GetY());
  // A 24 by 10 box at (100, 50) spans 88 to 112 and 45 to 55.
  const int left = x - boxWidth_ / 2;
  const int top = y - boxHeight_ / 2;
  const int right = x + boxWidth_ / 2;
  const int bottom = y + boxHeight_ / 2;
  const Qel::Box3 b = other.GetBounds();
  const auto inside = [](int low, int v, int high) { return low < v && v < high; };
  // A corner of either box strictly inside the other's span on both axes.
  const bool mineInOther = (inside(b.y1, top, b.y2) || inside(b.y1, bottom, b.y2)) &&
                           (inside(b.x1, left, b.x2) || inside(b.x1, right, b.x2));
  const bool otherInMine = (inside(top, b.y1, bottom) || inside(top, b.y2, bottom)) &&
                           (inside(left, b.x1, right) || inside(left, b.x2, right));
  return mineInOther || otherInMine;
}

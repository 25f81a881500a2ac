/*
 * Records where a target was drawn in each frame and moves the mouse towards the sighting that the
 * reaction delay has let through. See appends to the queue, and Move drops sightings overtaken by
 * a newer one that is old enough.
 */
#include "tools/gamedriver/MouseChase.h"

#include <algorithm>
#include <cmath>

MouseChase::MouseChase(int speed, int reactionMs) : speed_(std::max(0, speed)), reactionMs_(std::max(0, reactionMs)) {}

void MouseChase::See(int timeMs, bool shown, const Box& bounds) {
  const int left = std::max(bounds.left, 0);
  const int top = std::max(bounds.top, 0);
  const int right = std::min(bounds.right, kScreenWidth);
  const int bottom = std::min(bounds.bottom, kScreenHeight);
  const bool seen = shown && left < right && top < bottom;
  sightings_.push_back(
      Sighting{timeMs, seen, static_cast<float>(left + right) / 2.0f, static_cast<float>(top + bottom) / 2.0f});
}

void MouseChase::Move(int timeMs, int& x, int& y) {
  // The newest sighting the player has taken in by now; older ones are done with.
  const int takenIn = timeMs - reactionMs_;
  while (sightings_.size() > 1 && sightings_[1].timeMs <= takenIn) sightings_.pop_front();

  // An unmoved mouse keeps its fraction of a pixel; steps of 0.3 pixels would otherwise round away
  // each time.
  const bool handOnIt = holding_ && std::lround(handX_) == x && std::lround(handY_) == y;
  if (!handOnIt) {
    handX_ = static_cast<float>(x);
    handY_ = static_cast<float>(y);
  }
  // The first call has no earlier time to measure from, so it moves nothing.
  const int elapsed = holding_ ? std::max(0, timeMs - lastMoveMs_) : 0;
  holding_ = true;
  lastMoveMs_ = timeMs;
  if (sightings_.empty() || sightings_.front().timeMs > takenIn || !sightings_.front().seen) return;

  const Sighting& aim = sightings_.front();
  float dx = aim.x - handX_;
  float dy = aim.y - handY_;
  const float distance = std::hypot(dx, dy);
  // 800 pixels a second over 16 ms reach 12.8 pixels.
  const float reach = static_cast<float>(speed_) * static_cast<float>(elapsed) / 1000.0f;
  if (distance > reach) {
    dx *= reach / distance;
    dy *= reach / distance;
  }
  handX_ += dx;
  handY_ += dy;
  x = static_cast<int>(std::lround(handX_));
  y = static_cast<int>(std::lround(handY_));
}

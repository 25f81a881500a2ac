/*
 * Moves a fish along a queue of waypoints and turns its sprite on the way. PlanPath fills the
 * queue and StartNextLeg takes from its front; TurnStep takes a speed of zero as the end of a leg
 * and starts the next. Patrolling feeds route points to the same PlanPath, and patrolIndex_ keeps
 * the place in the route when MoveTo leaves it.
 */
#include "game/minigames/angler/AnglerFish.h"

#include "game/minigames/angler/AnglerGrid.h"

AnglerFish::AnglerFish(const std::string& name, const std::string& sprite, GameNode& node, int depth)
    : AnglerBaseObject(name, sprite, node, depth) {
  CenterAnchor();
}

void AnglerFish::Reset() {
  ClearPath();
  Stop();
}

void AnglerFish::MoveTo(int x, int y, float speed) {
  patrolling_ = false;
  GenericObject::MoveTo(static_cast<float>(x), static_cast<float>(y), speed == 0.0f ? swimSpeed_ : speed);
}

void AnglerFish::PlanPath(float x, float y) {
  path_.clear();
  const auto planned = GetAnglerGrid().PlanPath(GetX(), GetY(), x, y);
  if (!planned) return;
  path_.assign(planned->begin(), planned->end());
  StartNextLeg();
}

void AnglerFish::StartNextLeg() {
  if (path_.empty()) {
    GenericObject::MoveTo(GetX(), GetY(), swimSpeed_);
    Stop();
    // Called last, so that a path started by the hook is not halted by the Stop above.
    OnPathEnd();
    return;
  }
  const Qel::Point next = path_.front();
  path_.pop_front();
  GenericObject::MoveTo(static_cast<float>(next.x), static_cast<float>(next.y), swimSpeed_);
}

// Headings grow anticlockwise and frames clockwise, hence the subtraction from a full turn; the
// added half step centres each frame on its direction. With 8 frames, heading 0 gives 270, then
// 112.5, and 112.5 / 45 is frame 2, east.
int AnglerFish::WantedHeadingFrame(float headingDegrees, int frames) {
  const float step = kFullTurn / static_cast<float>(frames);
  float h = headingDegrees - kNorth;
  if (h < 0.0f) h += kFullTurn;
  h = kFullTurn - h + step / 2.0f;
  if (h > kFullTurn) h -= kFullTurn;
  return static_cast<int>(h / step);
}

// Counts the steps both ways round. From 6 to 1 of 8 frames, forward is 3 and backward 5, so it
// returns 1.
int AnglerFish::TurnDirection(int current, int wanted, int frames) {
  const int forward = current < wanted ? wanted - current : frames + wanted - current;
  const int backward = current < wanted ? frames + current - wanted : current - wanted;
  return forward >= backward ? -1 : 1;
}

void AnglerFish::TurnStep() {
  if (GetSpeed() <= 0.0f) {
    StartNextLeg();
    return;
  }
  const int frames = HeadingFrameCount();
  const int wanted = WantedHeadingFrame(GetHeadingDegrees(), frames);
  const int current = GetSequence();
  if (wanted < 0 || wanted >= frames || wanted == current) return;
  const int next = current + TurnDirection(current, wanted, frames);
  // Wraps at both ends: with 8 frames, -1 becomes 7 and 8 becomes 0.
  PlaySequence(((next % frames) + frames) % frames);
}

void AnglerFish::ClearPatrol() {
  patrolPoints_.clear();
  patrolIndex_ = 0;
  patrolling_ = false;
}

void AnglerFish::NextPatrolPoint() {
  // A fish without a route stays where its path ended.
  if (patrolPoints_.empty()) return;
  // Wraps after the last point: with three points, index 2 is followed by 0.
  patrolIndex_ = (patrolIndex_ + 1) % static_cast<int>(patrolPoints_.size());
  const Qel::Point& point = patrolPoints_[patrolIndex_];
  PlanPath(static_cast<float>(point.x), static_cast<float>(point.y));
}

// Does nothing while patrolling_ is set, so calling it every frame does not replan. It heads for
// the current point without advancing the index.
void AnglerFish::ResumePatrol() {
  if (patrolling_ || patrolPoints_.empty()) return;
  patrolling_ = true;
  if (patrolIndex_ >= static_cast<int>(patrolPoints_.size())) patrolIndex_ = 0;
  const Qel::Point& point = patrolPoints_[patrolIndex_];
  PlanPath(static_cast<float>(point.x), static_cast<float>(point.y));
}

#pragma once
// A fish of the angler chase: it swims along a path of waypoints that the
// grid path finder plans, one leg at a time at its own speed, and turns its
// sprite one heading frame per frame towards where it swims (sequence 0
// faces north, the index grows clockwise). Computer fish also follow a
// patrol route.

#include <deque>
#include <string>
#include <vector>

#include "QelSDK/src/geometry/Point.h"
#include "game/minigames/angler/AnglerBaseObject.h"

class AnglerFish : public AnglerBaseObject {
 public:
  static constexpr int kDepth = 12;
  static constexpr int kHeadingFrames = 8;

  AnglerFish(const std::string& name, const std::string& sprite, GameNode& node, int depth = kDepth);

  void Steer() override { TurnStep(); }
  void Reset() override;
  // Towards a point on a straight line: leaves the patrol; a speed of 0
  // means the fish's own.
  virtual void MoveTo(int x, int y, float speed);
  virtual int HeadingFrameCount() const { return kHeadingFrames; }
  // The path ran out.
  virtual void OnPathEnd() {}

  // Replaces the path by one to the point and starts its first leg; a
  // target the grid refuses (blocked, or cell (0, 0)) empties the path and
  // leaves the fish on its current leg.
  void PlanPath(float x, float y);
  // Swims the next leg, or stops and ends the path when none is left.
  void StartNextLeg();
  // Starts the next leg once the fish stopped; otherwise turns the sprite a
  // frame towards the heading.
  void TurnStep();
  void ClearPath() { path_.clear(); }
  void Stop() { SetVelocity(0.0f, 0.0f); }

  void AddPatrolPoint(const Qel::Point& point) { patrolPoints_.push_back(point); }
  // Forgets the route and the place in it.
  void ClearPatrol();
  const std::vector<Qel::Point>& GetPatrolPoints() const { return patrolPoints_; }
  int GetPatrolIndex() const { return patrolIndex_; }
  bool IsPatrolling() const { return patrolling_; }

  void SetSwimSpeed(float speed) { swimSpeed_ = speed; }
  float GetSwimSpeed() const { return swimSpeed_; }
  void SetTurboSpeed(float speed) { turboSpeed_ = speed; }
  float GetTurboSpeed() const { return turboSpeed_; }
  const std::deque<Qel::Point>& GetPath() const { return path_; }

  // The heading frame (0 north, clockwise) for a heading in degrees (0 to
  // the right, 90 up) among `frames`; `frames` itself for a heading exactly
  // half a frame before north, which the turn leaves alone.
  static int WantedHeadingFrame(float headingDegrees, int frames);
  // +1 or -1: the shorter way from frame `current` to `wanted`, backwards
  // when both are as long.
  static int TurnDirection(int current, int wanted, int frames);

 protected:
  // The next point of the patrol route (none without a route).
  void NextPatrolPoint();
  // Back to the route when the fish is not on it yet.
  void ResumePatrol();

 private:
  static constexpr float kFullTurn = 360.0f;
  static constexpr float kNorth = 90.0f;

  std::deque<Qel::Point> path_;
  int patrolIndex_ = 0;
  float swimSpeed_ = 0.0f;
  float turboSpeed_ = 0.0f;
  bool patrolling_ = false;
  std::vector<Qel::Point> patrolPoints_;
};

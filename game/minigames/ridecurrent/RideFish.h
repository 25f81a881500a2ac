#pragma once
// A fish of the ride-the-current game, or a thing the current carries: Tuli,
// Lusa and the obstacles. It swims towards a target at its speed (doubled
// while the turbo lasts), shows which way it heads (sequences 0 straight, 1
// left, 2 right) and plays sequence 3 while it is hit. An optional hit box
// centred on its position replaces the sprite's collision box where the
// game asks whether it touches something.
//
//   RideFish tuli("tuli", "rtc_belvan", room);   // on the game clock, added to the room
//   tuli.SetTarget(420, 380, 3);
//   tuli.Steer();                                // once per frame, from the game

#include <string>

#include "game/framework/objects/SpriteObject.h"

class GameNode;

class RideFish : public SpriteObject {
 public:
  static constexpr int kStraight = 0;
  static constexpr int kMovingLeft = 1;
  static constexpr int kMovingRight = 2;
  static constexpr int kHitSequence = 3;
  static constexpr int kKnockedLeft = 0;
  static constexpr int kKnockedRight = 1;
  // A fish stays hit this long.
  static constexpr int kHitMs = 1000;
  // The turbo goes off once it has run this long.
  static constexpr int kTurboLimitMs = 2000;
  static constexpr int kDepth = 10;
  static constexpr int kScreenWidth = 800;
  // Where nothing is aimed at yet.
  static constexpr int kNoTarget = 10000;

  // Loads the sprite on the game clock, anchors it at the centre of its
  // bounds and adds it to the node (which may be null).
  RideFish(const std::string& objectName, const std::string& spriteName, GameNode* node);
  ~RideFish() override;

  // The step of every frame: arrival, the turbo meter, the end of a hit.
  virtual void Steer();
  // Hit: plays the hit sequence; nothing when already hit.
  virtual void Hit();
  // A fish's hit ends kHitMs after it began.
  virtual void UpdateHit();
  // The target was reached (within the tolerance).
  virtual void OnArrive() {}

  // Swims towards (x, y) until within `tolerance`; an x off the screen
  // (outside 0..800) is ignored.
  void SetTarget(int x, int y, int tolerance);
  // Whether the hit box touches the other's bounds; without a hit box, the
  // sprite collision test.
  bool HitBoxTouches(const GenericObject& other) const;

  void SetHitBox(int width, int height);
  void SetSpeed(int speed) { speed_ = speed; }
  int GetSwimSpeed() const { return speed_; }
  void SetDriftSpeed(int speed) { driftSpeed_ = speed; }
  int GetDriftSpeed() const { return driftSpeed_; }
  void SetBonus(int bonus) { bonus_ = bonus; }
  int GetBonus() const { return bonus_; }
  void SetKnockSide(int side) { knockSide_ = side; }
  int GetKnockSide() const { return knockSide_; }
  bool IsHit() const { return hit_; }
  void SetTurbo(bool on) { turbo_ = on; }
  bool IsTurbo() const { return turbo_; }
  int GetTurboMeter() const { return turboMeter_; }
  int GetTargetX() const { return targetX_; }
  int GetTargetY() const { return targetY_; }
  int GetTolerance() const { return tolerance_; }
  // Forgets the hit (a new ride).
  void ClearHit() { hit_ = false; }

 protected:
  int GetHitTime() const { return hitTime_; }
  void EndHit() { hit_ = false; }

 private:
  GameNode* node_;
  int knockSide_ = kKnockedLeft;
  bool hit_ = false;
  int speed_ = 0;
  int driftSpeed_ = 0;
  int bonus_ = 0;
  int targetX_ = kNoTarget;
  int targetY_ = kNoTarget;
  int tolerance_ = 0;
  int hitTime_ = 0;
  int turboMeter_ = 0;
  int lastTime_ = -1;
  int boxWidth_ = 0;
  int boxHeight_ = 0;
  bool turbo_ = false;
};

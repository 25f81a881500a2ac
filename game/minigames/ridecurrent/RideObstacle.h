#pragma once
// A thing the current carries down the screen: a turtle, a turtle rider, a
// grouper, the boot, the can, the tire or the mile marker. It is hidden while
// it waits in the game's pool; showing and hiding go through Show and Hide,
// which keep the count of obstacles on screen. A knocked obstacle's hit ends
// when its hit sequence has played out.

#include <string>

#include "game/minigames/ridecurrent/RideFish.h"

class RideObstacle : public RideFish {
 public:
  // What an obstacle is.
  enum Type {
    kRider = 0,
    kTurtle = 1,
    kBoot = 2,
    kCan = 3,
    kTire = 4,
    kGrouper = 5,
    kMileMarker = 6,
  };

  RideObstacle(const std::string& objectName, const std::string& spriteName, Type type, GameNode* node);
  ~RideObstacle() override;

  // Shown or hidden, counted once per real change.
  void Show();
  void Hide();
  void UpdateHit() override;
  // An obstacle that reaches its target leaves the screen.
  void OnArrive() override { Hide(); }

  Type GetType() const { return type_; }

  // The obstacles on screen, over every game of the run.
  static int VisibleCount() { return visibleCount_; }
  static void ResetVisibleCount() { visibleCount_ = 0; }

 private:
  Type type_;
  static int visibleCount_;
};

#pragma once
// The fish of one "FishType" line of the turn-fish game, with the line's
// timing. The school is complete (done) when every fish shows its turned side
// (sequence 4) at the same moment; its fish are then locked for the rest of
// the game.

#include <memory>
#include <vector>

#include "base/SaturatingMath.h"
#include "game/minigames/turnfish/Fish.h"

class FishSchool {
 public:
  FishSchool(int spread, int interval, int step) : spread_(spread), interval_(interval), step_(step) {}

  // Takes the fish; it starts `offset` ms from now.
  Fish* AddFish(std::unique_ptr<Fish> fish, int offset);
  // The speed of difficulty d (-5 slower ... 5): intervals and steps scaled by
  // 1 + d / 10. Starting over, the school is not done and each fish k arrives
  // k intervals from now.
  void SetSpeed(int difficulty, FishTiming timing);
  // Steps every fish unless the school is done; true when it is done now.
  bool Update(int now);

  bool IsDone() const { return done_; }
  int GetDifficulty() const { return difficulty_; }
  const std::vector<std::unique_ptr<Fish>>& GetFish() const { return fish_; }
  // The timing of difficulty d.
  static int Scaled(int value, int difficulty) { return Qel::SatAdd(value, Qel::SatMul(value, difficulty) / 10); }

 private:
  int spread_;
  int interval_;
  int step_;
  int difficulty_ = 0;
  bool done_ = false;
  std::vector<std::unique_ptr<Fish>> fish_;
};

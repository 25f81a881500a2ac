/*
 * Keeps one group of fish on shared timing, steps them together and locks them once all show
 * kTurned in the same Update.
 */
#include "game/minigames/turnfish/FishSchool.h"

#include "base/SaturatingMath.h"

Fish* FishSchool::AddFish(std::unique_ptr<Fish> fish, int offset) {
  fish->SetTiming(interval_, step_, spread_, FishTiming::kStartOver, offset);
  fish_.push_back(std::move(fish));
  return fish_.back().get();
}

void FishSchool::SetSpeed(int difficulty, FishTiming timing) {
  const bool startOver = timing == FishTiming::kStartOver;
  difficulty_ = difficulty;
  // Scaled from the stored base times, so repeated calls do not compound: 3000 at difficulty -2
  // gives 3000 - 6000 / 10 = 2400.
  const int interval = Scaled(interval_, difficulty);
  const int step = Scaled(step_, difficulty);
  if (startOver) done_ = false;
  for (size_t k = 0; k < fish_.size(); ++k) {
    fish_[k]->SetTiming(interval, step, spread_, timing, startOver ? Qel::SatMul(static_cast<int>(k), interval) : 0);
  }
}

bool FishSchool::Update(int now) {
  if (done_) return true;
  for (const auto& fish : fish_) fish->Step(now);
  // Stays true for a school without fish, which is done on its first Update.
  done_ = true;
  for (const auto& fish : fish_) {
    if (fish->GetFishSequence() != Fish::kTurned) done_ = false;
  }
  if (done_) {
    for (const auto& fish : fish_) fish->Lock();
  }
  return done_;
}

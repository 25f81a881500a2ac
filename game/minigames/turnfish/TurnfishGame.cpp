/*
 * Keeps the state of one turn-fish game, from the places and schools added at load to the frame in
 * which the last school is done. Update drives a frame: it moves the schools on, notes whether a
 * watched school changed its done state, lets the click rate adjust the speed outside replay, and
 * then tests for the win. The step and click counters are one static pair shared by all
 * TurnfishGame objects, so they outlive any single game.
 */
#include "game/minigames/turnfish/TurnfishGame.h"

#include <algorithm>

#include "QelSDK/src/foundation/Random.h"

// positions_ and used_ run in parallel: index i in both means the same place, so they must grow
// and be cleared together.
void TurnfishGame::AddPosition(const Qel::Point& at) {
  positions_.push_back(at);
  used_.push_back(false);
}

FishSchool* TurnfishGame::AddSchool(int spread, int interval, int step) {
  schools_.push_back(std::make_unique<FishSchool>(spread, interval, step));
  return schools_.back().get();
}

size_t TurnfishGame::GetFreePositionCount() const {
  return static_cast<size_t>(std::count(used_.begin(), used_.end(), false));
}

size_t TurnfishGame::GetFishCount() const {
  size_t count = 0;
  for (const auto& school : schools_) count += school->GetFish().size();
  return count;
}

void TurnfishGame::Clear() {
  schools_.clear();
  positions_.clear();
  used_.clear();
}

Fish::Counters& TurnfishGame::GetCounters() {
  static Fish::Counters counters;
  return counters;
}

// Only the step count starts over; the clicks counted so far stay and weigh in the first
// adjustment. The schools get the difficulty as passed, without the clamp in SetDifficulty.
void TurnfishGame::Start(int difficulty) {
  GetCounters().shown = 0;
  won_ = false;
  schoolCompleted_ = false;
  for (const auto& school : schools_) school->SetSpeed(difficulty, FishTiming::kStartOver);
}

void TurnfishGame::SetDifficulty(int difficulty) {
  difficulty_ = std::clamp(difficulty, kMinDifficulty, kMaxDifficulty);
  for (const auto& school : schools_) school->SetSpeed(difficulty_, FishTiming::kGoOn);
}

bool TurnfishGame::Update(int now) {
  if (won_) return false;
  const size_t watched = std::min<size_t>(kWatchedSchools, schools_.size());
  // The done states are taken before the schools move, since a completion shows only as a
  // difference between before and after.
  std::vector<bool> wasDone(watched);
  for (size_t i = 0; i < watched; ++i) wasDone[i] = schools_[i]->IsDone();
  for (const auto& school : schools_) school->Update(now);
  schoolCompleted_ = false;
  for (size_t i = 0; i < watched; ++i) {
    if (schools_[i]->IsDone() != wasDone[i]) schoolCompleted_ = true;
  }
  Fish::Counters& counters = GetCounters();
  // At step 20, 7 clicks raise difficulty 0 to 1, 16 clicks lower it to -1, and 12 leave it alone.
  // Both counts restart in each case, even when the difficulty is already at its limit.
  if (!replay_ && counters.shown == kStepsPerAdjustment) {
    const int clicks = counters.clicked;
    if (clicks <= kFewClicks) {
      if (difficulty_ < kMaxDifficulty) SetDifficulty(difficulty_ + 1);
    } else if (clicks >= kManyClicks) {
      if (difficulty_ > kMinDifficulty) SetDifficulty(difficulty_ - 1);
    }
    counters.shown = 0;
    counters.clicked = 0;
  }
  const bool allDone =
      std::all_of(schools_.begin(), schools_.end(), [](const auto& school) { return school->IsDone(); });
  if (!allDone) return false;
  won_ = true;
  // The winning frame reports the win alone: the flag raised by the last school is taken back, and
  // later calls return before they could raise it again.
  schoolCompleted_ = false;
  return true;
}

Qel::Point TurnfishGame::RandomFreePosition() {
  // Callers make sure a place is free (the room refuses data with fewer
  // places than fish); without one the first place is shared.
  if (GetFreePositionCount() == 0) return positions_.empty() ? Qel::Point() : positions_.front();
  const int count = static_cast<int>(positions_.size());
  // Draws again until a free place comes up. This ends because the check above found at least one,
  // but it takes longer as places fill: with one free out of ten, about ten draws on average.
  for (;;) {
    const int index = Qel::GetRandom().Next() % count;
    if (used_[index]) continue;
    used_[index] = true;
    return positions_[index];
  }
}

void TurnfishGame::PlaceAllFish() {
  // Freeing the places first lets the fish be dealt out again; otherwise each new deal would use
  // up further places.
  std::fill(used_.begin(), used_.end(), false);
  for (const auto& school : schools_) {
    for (const auto& fish : school->GetFish()) {
      const Qel::Point at = RandomFreePosition();
      fish->SetPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    }
  }
}

#pragma once
// The rules of the turn-fish game: the schools of fish (one per "FishType"
// line, in file order), the places the fish swim at (the "fishpos" lines), the
// difficulty (-5 to 5; positive is slower) and, in the story, its adjustment
// to how often the player clicks: after every 20 animation steps, 9 clicks or
// fewer make the game one level slower, 15 or more one level faster. The game
// is won when every school is complete.

#include <memory>
#include <vector>

#include "QelSDK/src/geometry/Point.h"
#include "game/minigames/turnfish/Fish.h"
#include "game/minigames/turnfish/FishSchool.h"

class TurnfishGame {
 public:
  static constexpr int kMinDifficulty = -5;
  static constexpr int kMaxDifficulty = 5;
  // The schools whose completion the game follows (and the fewest it needs).
  static constexpr int kWatchedSchools = 4;
  // Animation steps counted before the speed is adjusted, and the click counts
  // that make the game slower (at most) or faster (at least).
  static constexpr int kStepsPerAdjustment = 20;
  static constexpr int kFewClicks = 9;
  static constexpr int kManyClicks = 15;

  TurnfishGame() = default;

  // A place for a fish, free.
  void AddPosition(const Qel::Point& at);
  FishSchool* AddSchool(int spread, int interval, int step);
  size_t GetFreePositionCount() const;
  // Deletes the schools and their fish and forgets the places.
  void Clear();

  // A new game at difficulty d (the stored difficulty is not changed).
  void Start(int difficulty);
  // Clamped to -5..5 and stored; the schools go on at its speed.
  void SetDifficulty(int difficulty);
  // One frame while not won; true in the frame the game is won.
  bool Update(int now);
  // A free place, drawn at random and then used. Needs a free place.
  Qel::Point RandomFreePosition();
  // Every place free again, then every fish moved to a random free place.
  void PlaceAllFish();

  void SetReplay(bool replay) { replay_ = replay; }
  bool IsReplay() const { return replay_; }
  bool IsWon() const { return won_; }
  bool SchoolCompleted() const { return schoolCompleted_; }
  int GetDifficulty() const { return difficulty_; }
  // The counts of the speed adjustment: one pair for the whole run, carried
  // from game to game and visit to visit (a new game only starts the steps
  // over).
  static Fish::Counters& GetCounters();
  const std::vector<std::unique_ptr<FishSchool>>& GetSchools() const { return schools_; }
  size_t GetFishCount() const;
  size_t GetPositionCount() const { return positions_.size(); }

 private:
  bool schoolCompleted_ = false;
  bool replay_ = false;
  bool won_ = false;
  int difficulty_ = 0;
  std::vector<std::unique_ptr<FishSchool>> schools_;
  std::vector<Qel::Point> positions_;
  std::vector<bool> used_;
};

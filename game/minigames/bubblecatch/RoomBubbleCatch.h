#pragma once
// Node 34 "bubblecatch" (tank thread): bubbles of three sizes rise from the
// bottom of the screen and the player pops them with the net before they
// leave the top; each level ends with one coloured bubble. A level is won
// when all its bubbles were spawned and dealt with; one escaped bubble pops
// every bubble on screen, takes their points back and plays the level again.
// Scores add up across levels and the best one is kept in the replay
// progress. In the story the gold bubble (the last of the fifth level)
// becomes the Bubble and the game ends back in Bubbles' room (node 32).
//
// Tuning per level, ten values each, in "CatchData": "speeds" (pixels per
// second), "numbubs" (bubbles), "sizes" ("bms", "bm" or big only),
// "mintimes" (least ms between spawns) and "maxtimes" (random extra ms,
// drawn below the value). What the room remembers is RoomBubbleCatchData.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/MiniGameRoom.h"

class Clickable;
class GameSound;
class NumberDisplay;

class RoomBubbleCatch : public MiniGameRoom {
 public:
  class Bubble;

  static constexpr int kLevelCount = 10;
  // The bubble types, in the order of their sprite's sequences (three each:
  // rising, caught, popped).
  static constexpr int kSmall = 0;
  static constexpr int kMedium = 1;
  static constexpr int kBig = 2;
  static constexpr int kGold = 3;
  static constexpr int kBlue = 4;
  static constexpr int kGreen = 5;
  static constexpr int kRed = 6;
  static constexpr int kPurple = 7;
  static constexpr int kTypeCount = 8;
  // The level (0-based) whose last bubble is gold.
  static constexpr int kGoldLevel = 4;
  static constexpr int kMaxScore = 999999;
  // A bubble above this line has left the top of the screen.
  static constexpr int kEscapeY = -20;

  RoomBubbleCatch();
  ~RoomBubbleCatch() override;

  void Enter() override;
  void Leave() override;
  void Update() override;
  void OnSequenceEnd(GenericObject* object) override;
  void OnCustomEvent(int code, std::intptr_t data) override;

  static int Points(int type);

  int GetScore() const { return score_; }
  int GetHighScore() const { return highScore_; }
  int GetLevel() const { return level_; }
  int GetToSpawn() const { return toSpawn_; }
  int GetSpawnedCount() const { return spawnedCount_; }
  int GetCaughtCount() const { return caughtCount_; }
  int GetNextSpawnTime() const { return nextSpawnTime_; }
  bool IsLevelLost() const { return levelLost_; }
  bool IsIntroDone() const { return introDone_; }
  bool IsLeaving() const { return leaving_; }
  const std::vector<std::unique_ptr<Bubble>>& GetActiveBubbles() const { return activeBubbles_; }
  size_t GetPoolSize() const { return pool_.size(); }

  // The game's steps, public for the tests.
  void StartLevel(int level);
  void SpawnBubble();
  void CheckEscaped();
  // Adds points (negative ones take away) and shows the score and the best.
  void AddScore(int points);

 protected:
  void OnGameClicked(GenericObject* object) override;

 private:
  // The room's exits, by direction.
  static constexpr int kSouth = 4;

  static constexpr int kDisplayDepth = 10;
  static constexpr int kScoreDigits = 6;
  static constexpr int kLevelDigits = 2;

  static constexpr int kTuliSlot = 0;
  // Tuli's cheers after a won level, one drawn at random: a special and its
  // offset (the second is played 100 pixels lower).
  struct Cheer {
    SpecialSequence special;
    int dx;
    int dy;
  };
  static constexpr SpecialSequence kCheerOne{21};
  static constexpr SpecialSequence kCheerTwo{22};
  static constexpr SpecialSequence kCheerThree{23};
  static constexpr Cheer kCheers[] = {{kCheerOne, 0, 0}, {kCheerTwo, 0, 100}, {kCheerThree, 0, 0}};

  void ReadTuning();
  void ReadLevelInts(const char* key, std::array<int, kLevelCount>& values, int least, int most);
  void CatchBubble(Bubble* bubble);
  void LevelWon();
  void PlayTalk(int conversation);
  void ShowIndicator(int type);
  Bubble* FindActive(const GenericObject* object) const;
  int NewBubbleType() const;

  Clickable* tuliBody_ = nullptr;
  int score_ = 0;
  int highScore_ = 0;
  int level_ = 0;
  int nextSpawnTime_ = 0;
  int caughtCount_ = 0;
  int toSpawn_ = 0;
  int spawnedCount_ = 0;
  bool levelLost_ = false;
  std::vector<std::unique_ptr<Bubble>> activeBubbles_;
  std::vector<std::unique_ptr<Bubble>> pool_;
  GameSound* catchSound_ = nullptr;
  std::array<GameSound*, 4> riseSounds_{};
  std::array<GameSound*, 5> popSounds_{};
  bool introDone_ = false;
  bool entrancePending_ = true;
  bool arrivalTalk_ = false;
  bool leaving_ = false;
  NumberDisplay* levelDisplay_ = nullptr;
  NumberDisplay* scoreDisplay_ = nullptr;
  NumberDisplay* highScoreDisplay_ = nullptr;
  std::array<int, kLevelCount> speeds_{};
  std::array<int, kLevelCount> numbubs_{};
  std::array<std::string, kLevelCount> sizes_;
  std::array<int, kLevelCount> mintimes_{};
  std::array<int, kLevelCount> maxtimes_{};
};

#pragma once
// The rules of the ride-the-current game. Tuli rides a current down the
// screen with Lusa behind him; the mouse steers him between the banks, the
// button gives a short turbo. Obstacles float down the current in lanes
// (turtles, groupers, turtle riders; from the middle of the ride also the
// boot, the can and the tire, once each); after every six of them a mile
// marker comes, and catching it moves the ride on by a marker step. Bumping
// into an obstacle costs a third of a step and knocks the fish aside for a
// second. Once the ride has its length a vortex comes into view, Tuli swims
// to the centre and the ride is over.
//
// Progress counts thirds of a marker step: a marker takes it to the next
// whole step plus two thirds (0 -> 5, 4.5 -> 8), so 11 markers without a hit
// reach the length of 33.
//
// The room makes the game on Enter and calls Update every frame once the
// intro is over; the game makes and owns its objects ("tuli", "lusa",
// "obstacle0" to "obstacle12", "vortex") and speaks its comments through the
// room. The steps of Update are public, so that each rule can be driven on
// its own.

#include <memory>
#include <vector>

#include "game/framework/objects/Ambient.h"
#include "game/minigames/ridecurrent/RideCurrentTuning.h"
#include "game/minigames/ridecurrent/RideObstacle.h"

class CCSound;
class GameSound;
class RideLusa;
class RideTuli;
class RoomNode;

class RideCurrentGame {
 public:
  static constexpr int kRideLength = 33;
  static constexpr int kMiddleOfRide = 16;
  static constexpr int kNoHitType = 9;
  static constexpr int kObstacleCount = 13;
  static constexpr int kNoSlot = -1;
  // Placements between two mile markers (the marker follows the sixth).
  static constexpr int kPlacementsPerMarker = 5;
  // Obstacles slow down this much while Tuli is hit.
  static constexpr int kHitSlowdown = -100;
  static constexpr int kIdleCommentMs = 10000;
  static constexpr int kScreenWidth = 800;
  static constexpr int kScreenHeight = 600;
  static constexpr int kTuliStartX = 400;
  static constexpr int kTuliStartY = 400;
  static constexpr int kLusaBehind = 80;

  RideCurrentGame(RoomNode* room, const RideCurrentTuning& tuning);
  ~RideCurrentGame();
  RideCurrentGame(const RideCurrentGame&) = delete;
  RideCurrentGame& operator=(const RideCurrentGame&) = delete;

  void SetReplayMode(bool replay) { replayMode_ = replay; }
  // One frame of the ride.
  void Update();
  // A comment ended: the next line of its chain, if any.
  void OnSoundFinished(GameSound* sound);
  // Space: once the ride is over, the end line is cut short and the game ends.
  void SkipEnding();
  // Whole units of progress, at most the ride's length.
  int DisplayedProgress() const;
  void TurboOn();
  void TurboOff();
  // A fresh ride: nothing ridden, every obstacle back in the pool.
  void NewGame();
  bool IsFinished() const { return finished_; }

  // The steps of Update.
  void MoveObstacles();
  void SpawnObstacles();
  // The next obstacle by the ride's odds (null when none is free).
  RideObstacle* ChooseObstacle();
  // A free slot for the obstacle, marked as taken (kNoSlot when none): a
  // narrow one takes a free slot, a wide one a free inner slot with free
  // neighbours (it takes all three).
  int FindLaneSlot(RideObstacle* obstacle);
  void PlaceObstacle(RideObstacle* obstacle, int slot);
  // What the current adds to an obstacle's downstream speed this frame.
  int SpeedBonus(const RideObstacle& obstacle) const;
  // Tuli's target from the mouse, with the banks' rule: steered outside the
  // current he sinks to the bottom of the bank and can then only move
  // sideways back into it.
  void SteerTuli(int mouseX, int mouseY);
  void Collisions();
  // A mile marker caught.
  void CatchMarker();

  float GetProgress() const { return progress_; }
  void SetProgress(float progress) { progress_ = progress; }
  RideTuli* GetTuli() const { return tuli_.get(); }
  RideLusa* GetLusa() const { return lusa_.get(); }
  Ambient* GetVortex() const { return vortex_.get(); }
  RideObstacle* GetObstacle(int index) const;
  RideObstacle* GetMileMarker() const;
  RideObstacle* GetPending() const { return pending_; }
  const std::vector<RideObstacle*>& GetLaneSlots() const { return laneSlots_; }
  const RideCurrentTuning& GetTuning() const { return tuning_; }
  bool IsLeavingCurrent() const { return leavingCurrent_; }
  int GetLastHitType() const { return lastHitType_; }
  int GetPlacedCount() const { return placedCount_; }
  // The cue of the comment playing, 0 when none plays.
  int GetCommentCue() const { return comment_ ? commentCue_ : 0; }

 private:
  struct Kind;

  bool RideOver() const { return progress_ >= kRideLength; }
  bool CommentPlays() const { return comment_ != nullptr; }
  void Comment(int cue);
  void StopComment();
  void MakePool();
  void Park(RideObstacle* obstacle);
  // One more obstacle went down the current; after enough of them the mile
  // marker waits for a lane.
  void CountPlacement();
  // Whether the obstacle fits a lane slot at all on this current.
  bool FitsSomeSlot(const RideObstacle& obstacle) const;
  GameSound* SoundOf(RideObstacle::Type type) const;
  void RideOverStep();
  // Both fish knocked the way the obstacle is not.
  void KnockApart(RideFish& a, RideFish& b);
  int Rand() const;

  RoomNode* room_;
  RideCurrentTuning tuning_;
  CCSound* comment_ = nullptr;
  int commentCue_ = 0;
  GameSound* tireSound_ = nullptr;
  GameSound* turtleSound_ = nullptr;
  GameSound* bootSound_ = nullptr;
  GameSound* canSound_ = nullptr;
  GameSound* fishSound_ = nullptr;
  GameSound* riderSound_ = nullptr;
  GameSound* flagSound_ = nullptr;
  bool bootUsed_ = false;
  bool canUsed_ = false;
  bool tireUsed_ = false;
  bool endSpoken_ = false;
  bool replayMode_ = false;
  bool leavingCurrent_ = false;
  float progress_ = 0.0f;
  bool finished_ = false;
  std::unique_ptr<RideTuli> tuli_;
  std::unique_ptr<RideLusa> lusa_;
  std::vector<std::unique_ptr<RideObstacle>> pool_;
  std::vector<RideObstacle*> turtles_;
  std::vector<RideObstacle*> riders_;
  std::vector<RideObstacle*> groupers_;
  std::vector<RideObstacle*> cans_;
  std::vector<RideObstacle*> tires_;
  std::vector<RideObstacle*> boots_;
  std::vector<RideObstacle*> markers_;
  std::unique_ptr<Ambient> vortex_;
  RideObstacle* pending_ = nullptr;
  std::vector<RideObstacle*> laneSlots_;
  int lastTime_ = -1;
  int placedCount_ = 0;
  int silence_ = 0;
  int lastHitType_ = kNoHitType;
};

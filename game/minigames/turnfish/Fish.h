#pragma once
// One fish of the turn-fish game: a clickable whose sprite sequences tell what
// it does (0 arriving, 1 swimming, 2 leaving, 3 turning, 4 turned, 5 turned and
// swimming on, 6 turning back, 7 absent) and whose mode says where it is going
// (1 swimming, 4 turned by the player, 5 turned and swimming on, 7 leaving).
// Its school steps it on the game clock: every `step` ms the fish advances by
// the table in Advance, and `interval` ms (give or take `spread`) after it came
// it leaves. Every end and loop of its sequence advances it too. A click turns
// it (Turn); a fish whose school is complete is locked and changes no more.
//
// The fish adds itself to the node it is given and removes itself when it is
// destroyed. A press on a fish goes no further than the fish.

#include <string>

#include "game/framework/objects/Clickable.h"
#include "game/minigames/turnfish/FishTiming.h"

class GameNode;

class Fish : public Clickable {
 public:
  enum Sequence {
    kArriving = 0,
    kSwimming = 1,
    kLeaving = 2,
    kTurning = 3,
    kTurned = 4,
    kTurnedSwimming = 5,
    kTurningBack = 6,
    kAbsent = 7,
  };
  enum Mode {
    kModeSwimming = 1,
    kModeTurned = 4,
    kModeTurnedOn = 5,
    kModeLeaving = 7,
  };
  // What every fish counts for the speed adjustment: animation steps shown and
  // clicks that turned a fish.
  struct Counters {
    int shown = 0;
    int clicked = 0;
  };
  static constexpr int kRolloverCursor = 1;

  Fish(const std::string& name, const std::string& sprite, GameNode* node, Counters* counters);
  ~Fish() override;

  // Stores the timing; starting over, the fish is absent, arrives `offset` ms
  // from now and leaves `interval` ms after that.
  void SetTiming(int interval, int step, int spread, FishTiming timing, int offset);
  // Records the sequence; 7 hides the fish, any other shows it and plays the
  // sequence from its first frame.
  void SetSequence(int sequence);
  // The next sequence from the current one and the mode.
  void Advance();
  // The school's step at game time `now`: the leave time and the next step.
  void Step(int now);
  // The player's click: false (nothing changes) while it turns or shows its
  // turned side.
  bool Turn();

  bool OnMouseDown(const MouseInputRecord& record) override;
  bool OnSequenceEnd() override;
  bool OnSequenceLoop() override;

  int GetFishSequence() const { return sequence_; }
  int GetMode() const { return mode_; }
  int GetInterval() const { return interval_; }
  int GetStepMs() const { return step_; }
  int GetSpread() const { return spread_; }
  int GetNextLeave() const { return nextLeave_; }
  int GetNextStep() const { return nextStep_; }
  bool IsLocked() const { return locked_; }
  void Lock() { locked_ = true; }

 private:
  GameNode* node_;
  Counters* counters_;
  int sequence_ = kArriving;
  int mode_ = kModeLeaving;
  int spread_ = 0;
  int interval_ = 0;
  int step_ = 0;
  int nextLeave_ = 0;
  int nextStep_ = 0;
  bool locked_ = false;
};

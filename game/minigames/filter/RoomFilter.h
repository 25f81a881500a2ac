#pragma once
// Node 41 "filter" (tank thread, story only): Tuli jams the tank's filter fan
// with the five shaped pebbles. A shape shows on the fan for 3 s at a time;
// the player clicks the pebble of that shape, Tuli throws it, and a pebble
// that reaches the fan while its shape still shows sticks there. When the
// fifth pebble sticks the filter jams, Tuli says a last line and swims out
// north. What the room remembers is in RoomFilterData; once the filter has
// been jammed every visit starts again with all five pebbles.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/minigames/MiniGameRoom.h"

class CCSound;
class Clickable;
class GameSound;
class GameTimer;
class SpriteObject;

class RoomFilter : public MiniGameRoom {
 public:
  static constexpr int kPebbleCount = 5;
  static constexpr int kShapeMs = 3000;

  // The script's states.
  static constexpr int kEntering = 0;
  static constexpr int kReady = 1;
  static constexpr int kThrowing = 2;
  static constexpr int kResult = 3;
  static constexpr int kWon = 4;
  static constexpr int kFinalLine = 5;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"entering", kEntering}, {"ready", kReady}, {"throwing", kThrowing},
                                              {"result", kResult},     {"won", kWon},     {"finalLine", kFinalLine}};

  // What the last throw did to its pebble.
  static constexpr int kHit = 0;
  static constexpr int kNoResult = 1;
  static constexpr int kMiss = 2;

  // The fan shape's sequences: shape s shows at s, plays s + kAfterThrow
  // after a throw and s + kLeaving when its time is up. kNoShape asks for a
  // new one.
  static constexpr int kAfterThrow = 5;
  static constexpr int kLeaving = 10;
  static constexpr int kNoShape = 5;
  static constexpr int kFanShapeSequences = kLeaving + kPebbleCount;

  // The pebbles' sequences.
  static constexpr int kPebbleStuck = 0;
  static constexpr int kPebbleInPlace = 1;
  static constexpr int kPebbleBounces = 2;

  // Tuli's specials: the throws of the pebbles in a run, in pebble order, and,
  // five sequences after each throw, how Tuli takes its result.
  static constexpr SpecialSequence kFirstThrowSpecial{23};
  static constexpr int kResultAfterThrow = 5;
  static constexpr SpecialSequence ThrowSpecial(int pebble) { return kFirstThrowSpecial.After(pebble); }
  static constexpr SpecialSequence ResultSpecial(int pebble) { return ThrowSpecial(pebble).After(kResultAfterThrow); }

  RoomFilter();

  void Enter() override;
  void Leave() override;
  int GetGameState() const override { return state_; }
  std::span<const StateName> GetStateNames() const override { return kStateNames; }
  void Update() override;
  void OnSoundFinished(GameSound* sound) override;
  void OnTimer(GameTimer* timer) override;
  void OnSequenceEnd(GenericObject* object) override;
  void OnCustomEvent(int code, std::intptr_t data) override;

  int GetState() const { return state_; }
  int GetShape() const { return shape_; }
  int GetChosen() const { return chosen_; }
  int GetPebbleResult() const { return pebbleResult_; }
  Clickable* GetPebble(int index) const { return pebbles_[index]; }
  SpriteObject* GetFanShape() const { return fanShape_; }
  GameTimer* GetTimer() const { return timer_; }
  CCSound* GetVoice() const { return voice_; }

 protected:
  void OnGameClicked(GenericObject* object) override;

 private:
  static constexpr int kTuliSlot = 0;
  // The room's exits, by direction.
  static constexpr int kNorth = 0;
  static constexpr int kRolloverHand = 1;

  // Which line SayLine says.
  enum class Line { kMiss, kHit, kJammed, kFirstArrival, kLaterArrival, kTuliClicked };

  void CheckRecord();
  void CreateObjects();
  void DeleteObjects();
  int PebbleIndex(const GenericObject* object) const;
  bool AnyPebblePresent() const;
  void PickShape();
  void OnFanShapeEnded();
  void Throw(int index);
  void ShowResult();
  void OnPebbleEnded(int index);
  void FinishThrow();
  void Jam();
  void SayLine(Line line);
  int HitCue() const;
  template <typename T>
  T* AddOwnObject(std::unique_ptr<T> object, float x, float y, int z);

  Clickable* tuliBody_ = nullptr;
  std::array<Clickable*, kPebbleCount> pebbles_{};
  SpriteObject* fanShape_ = nullptr;
  SpriteObject* fan_ = nullptr;
  SpriteObject* fanBlur_ = nullptr;
  GameTimer* timer_ = nullptr;
  CCSound* voice_ = nullptr;
  GameSound* clank_ = nullptr;
  GameSound* buzz_ = nullptr;
  GameSound* rightPebble_ = nullptr;
  GameSound* wrongPebble_ = nullptr;
  GameSound* tailSwish_ = nullptr;
  GameSound* swimSwoosh_ = nullptr;
  int state_ = kEntering;
  int pebbleResult_ = kNoResult;
  int chosen_ = 0;
  int shape_ = kNoShape;
  bool firstUpdate_ = true;
  bool lastHit_ = false;
  // Tuli's result special ended while the pebble was still on its way.
  bool resultSpecialOver_ = false;
  std::vector<std::unique_ptr<GenericObject>> ownObjects_;
};

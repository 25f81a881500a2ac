#pragma once
// Drives one on-screen character: its body (a clickable whose sprite holds the
// body sequences) and an optional head (mouth shapes laid over the body while
// it talks). It places both at the points of the character's "AnimPos" file,
// plays the body sequence of its state, shows the mouth of the lip-sync track
// of the line being spoken, lets idle characters blink or look bored, bobs
// them gently, plays a swimming sound when they swim in or out, and posts the
// game events CharacterArrived, SpecialEnded and SpecialLooped (data: the
// body).
//
// Body sequences: 0 idle, 1 blink, 2 bored, 3 listening, 4 talking, 5 + d swim
// out towards direction d, 13 + d swim in from direction d. Each has its point
// (offset from the base position) in the AnimPos file: "idleDefault",
// "idleBlink", "idleBored", "idleListening", "idleTalking", "swimOutN" ...
// "swimOutNW", "swimInN" ... "swimInNW" (key = x y).

#include <array>
#include <memory>
#include <string>

#include "QelSDK/src/geometry/Point.h"
#include "game/framework/dialogue/AfterTalking.h"
#include "game/framework/dialogue/CharacterOptions.h"
#include "game/framework/dialogue/Mouth.h"
#include "game/framework/dialogue/SpecialSequence.h"
#include "game/framework/dialogue/SwimOutStart.h"
#include "game/framework/textdata/IHasLoadableTxtData.h"

class Clickable;
struct ExitLink;
class GameSound;
class GenericObject;
class LipSyncSound;
class SpriteObject;

enum class CharacterState {
  kNone = 0,
  kSwimmingIn = 1,
  kIdle = 2,
  kTalking = 3,
  kListening = 4,
  kSwimmingOut = 5,
  kSpecial = 6,
};

class CharacterAnimator : public IHasLoadableTxtData {
 public:
  static constexpr int kPointCount = 32;
  static constexpr int kIdleSequence = 0;
  static constexpr int kBlinkSequence = 1;
  static constexpr int kBoredSequence = 2;
  static constexpr int kListeningSequence = 3;
  static constexpr int kTalkingSequence = 4;
  static constexpr int kSwimOutSequence = 5;
  static constexpr int kSwimInSequence = 13;
  static constexpr int kAltMouthOffset = 31;

  // The head may be null (the character then never talks). Reads the AnimPos
  // file (a missing one leaves every point at (0, 0)) and goes idle.
  CharacterAnimator(Clickable* body, SpriteObject* head, const std::string& animPosName, CharacterOptions options);
  ~CharacterAnimator() override;
  CharacterAnimator(const CharacterAnimator&) = delete;
  CharacterAnimator& operator=(const CharacterAnimator&) = delete;

  void OnTxtLine(const char* key, const char* value) override;

  // Plays the line (paused at once while the game is paused) with the mouth
  // shapes of its track; nothing without a head.
  void StartTalking(LipSyncSound* sound, Mouth mouth);
  void StopTalking(AfterTalking after);
  void StartListening();
  void Idle();
  // The special from its first frame, offset by (dx, dy) from the base
  // position; the body is disabled until it ends.
  void PlaySpecial(SpecialSequence sequence, int dx, int dy);
  void SwimIn(int direction);
  void SwimOut(ExitLink* exit, SwimOutStart start);
  void BeginSwimOutMove();
  void SetBasePosition(float x, float y);

  void Update();
  void OnSequenceEnd(GenericObject* object);
  void OnSequenceLoop(GenericObject* object);
  void OnSoundFinished(GameSound* sound);

  CharacterState GetState() const { return state_; }
  int GetSubState() const { return subState_; }
  Clickable* GetBody() const { return body_; }
  SpriteObject* GetHead() const { return head_; }
  bool LeavesByExits() const { return leavesByExits_; }
  bool IsBobbing() const { return bobbing_; }
  void SetBobbing(bool bobbing) { bobbing_ = bobbing; }
  float GetBobOffset() const { return bobOffset_; }
  float GetBobStep() const { return bobStep_; }
  Qel::Point GetPoint(int index) const;
  LipSyncSound* GetTalkingSound() const { return talkingSound_; }
  ExitLink* GetExit() const { return exit_; }
  GameSound* GetSwimSound(bool in) const { return in ? swimInSound_.get() : swimOutSound_.get(); }

  // The key of an AnimPos point, or -1.
  static int PointFromKey(const char* key);

 private:
  void PlayBody(int sequence, bool keepFrame);
  void PlaceAt(int point);
  void PostEvent(int code);
  std::unique_ptr<GameSound> MakeSwimSound(const char* prefix);

  Clickable* body_;
  SpriteObject* head_;
  float baseX_ = 0.0f;
  float baseY_ = 0.0f;
  float baseZ_ = 0.0f;
  float bobOffset_ = 0.0f;
  float bobStep_ = 1.0f;
  int nextBobTime_ = 0;
  bool bobbing_;
  Mouth mouth_ = Mouth::kNormal;
  CharacterState state_ = CharacterState::kNone;
  int subState_ = 0;
  LipSyncSound* talkingSound_ = nullptr;
  ExitLink* exit_ = nullptr;
  bool leavesByExits_;
  bool noListening_;
  std::array<Qel::Point, kPointCount> points_{};
  std::unique_ptr<GameSound> swimOutSound_;
  std::unique_ptr<GameSound> swimInSound_;
};

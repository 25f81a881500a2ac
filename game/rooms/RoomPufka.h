#pragma once
// Node 30 "pufka" (tank thread), the first of the tank characters' rooms:
// Pufka the puffer fish asks Tuli something on the first talk and gives the
// Pufka charm on the second; until then a timer makes Pufka remind the player.
// Brom stands by. The room hides the square pebble. What the room remembers
// is in RoomPufkaData.

#include "game/framework/hud/HiddenPebble.h"
#include "game/framework/nodes/StoryRoom.h"

class Clickable;
class GameTimer;
class TuliHud;

class RoomPufka : public StoryRoom {
 public:
  static constexpr int kReminderFirstMs = 15000;
  static constexpr int kReminderRepeatMs = 12000;
  static constexpr int kReminderRetryMs = 2000;
  static constexpr int kReminderResumeMs = 10000;

  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kCharmTalk = 1;     // conversation 11
  static constexpr int kPufkaShows = 2;    // Pufka's special 21
  static constexpr int kHandover = 3;      // Tuli's special 21, Pufka's 22
  static constexpr int kFree = 4;
  static constexpr int kRemark = 5;
  static constexpr int kLeaving = 6;

  RoomPufka();

  void Enter() override;
  void Leave() override;
  void OnTxtLine(const char* key, const char* value) override;

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;
  void OnTimerFired(GameTimer* timer) override;

 private:
  void Remark(int id);
  void TuliRemark();
  void PufkaRemark();
  void Skip();

  Clickable* tuli_ = nullptr;
  Clickable* pufka_ = nullptr;
  Clickable* brom_ = nullptr;
  TuliHud* hud_ = nullptr;
  GameTimer* timer_ = nullptr;
  int specialsEnded_ = 0;
  HiddenPebble pebble_;
};

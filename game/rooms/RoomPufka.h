#pragma once
// Node 30 "pufka" (tank thread), the first of the tank characters' rooms:
// Pufka the puffer fish asks Tuli something on the first talk and gives the
// Pufka charm on the second; until then a timer makes Pufka remind the player.
// Brom stands by. The room hides the square pebble. What the room remembers
// is in RoomPufkaData.

#include "game/rooms/TankRoom.h"

class Clickable;
class GameTimer;

class RoomPufka : public TankRoom {
 public:
  static constexpr int kReminderFirstMs = 15000;
  static constexpr int kReminderRepeatMs = 12000;
  static constexpr int kReminderRetryMs = 2000;
  static constexpr int kReminderResumeMs = 10000;

  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kCharmTalk = 1;   // conversation 11
  static constexpr int kPufkaShows = 2;  // kPufkaShowsCharm
  static constexpr int kHandover = 3;    // kTuliTakesCharm, kPufkaHandsOverCharm
  static constexpr int kFree = 4;
  static constexpr int kRemark = 5;
  static constexpr int kLeaving = 6;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {
      {"swimmingIn", kSwimmingIn}, {"charmTalk", kCharmTalk}, {"pufkaShows", kPufkaShows},
      {"handover", kHandover},     {"free", kFree},           {"remark", kRemark},
      {"leaving", kLeaving}};

  RoomPufka();

 protected:
  void SetUpCast() override;
  void SetUpScene() override;
  void OnSpecialEnded(GenericObject* body) override;
  bool ContinueAfterDialogue() override;
  void OnCharacterClicked(Speaker speaker) override;
  void OnTimerFired(GameTimer* timer) override;
  void Skip() override;

 private:
  static constexpr int kPufkaSlot = 1;
  static constexpr int kBromSlot = 2;
  // Pufka shows the charm, then hands it over as Tuli takes it.
  static constexpr SpecialSequence kPufkaShowsCharm{21};
  static constexpr SpecialSequence kPufkaHandsOverCharm{22};
  static constexpr SpecialSequence kTuliTakesCharm{21};

  // Conversations of "pufkaConv".
  static constexpr int kTuliBeforeTalk = 0;
  static constexpr int kTuliAsked = 1;
  static constexpr int kCharmLadder = 2;  // has a charm, all charms, charms given, filter jammed
  static constexpr int kPufkaReminder = 6;
  static constexpr int kPufkaAsks = 10;
  static constexpr int kPufkaGivesCharm = 11;
  static constexpr int kPebbleConversations = 20;

  static const TankRoom::Setup kSetup;

  void TuliRemark();
  void PufkaRemark();

  Clickable* pufka_ = nullptr;
  Clickable* brom_ = nullptr;
  GameTimer* timer_ = nullptr;
};

#pragma once
// Node 17 "subhall2" (ocean thread): the second hall of the sunken submarine,
// with the submarine rooms' script and sound (SubRoom), where Lusa fetches
// the Buddy from the buddy room (node 7): a click on "buddy" plays a
// conversation, then she swims in (kIntoBuddyRoomSequence, node 7); back from there she
// swims out of it (kOutOfBuddyRoomSequence) and talks. Space during the conversation or
// her swim in sends her to the buddy room at once. Remembers in
// RoomSubHall2Data whether she came back with the Buddy.

#include "game/rooms/SubRoom.h"

class RoomSubHall2 : public SubRoom {
 public:
  static constexpr SpecialSequence kIntoBuddyRoomSequence{21};
  static constexpr SpecialSequence kOutOfBuddyRoomSequence{22};

  // The script's states.
  static constexpr int kBuddyTalk = 1;      // the conversation before the errand
  static constexpr int kIntoBuddyRoom = 2;  // Lusa swims into the buddy room
  static constexpr int kBackFromBuddy = 3;  // Lusa swims out of it
  static constexpr int kFree = 4;
  static constexpr int kTalking = 5;
  static constexpr int kLeaving = 6;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"entering", kEntering},
                                              {"buddyTalk", kBuddyTalk},
                                              {"intoBuddyRoom", kIntoBuddyRoom},
                                              {"backFromBuddy", kBackFromBuddy},
                                              {"free", kFree},
                                              {"talking", kTalking},
                                              {"leaving", kLeaving}};

  RoomSubHall2();
  void Enter() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnDialogueFinished() override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnClicked(GenericObject* object) override;
  void FinishSkip() override;

 private:
  void LeaveToBuddyRoom();

  GenericObject* buddy_ = nullptr;
};

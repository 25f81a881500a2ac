#pragma once
// Node 7 "buddy" (ocean thread): a close room inside the sunken submarine
// where Lusa alone finds the blenny that becomes the Buddy item. It has no
// HUD, no entrances and no exits of its own: it always goes back to the
// submarine hall (node 17), also on Escape. Remembers nothing.

#include "game/framework/nodes/StoryRoom.h"

class Clickable;

class RoomBuddy : public StoryRoom {
 public:
  // The script's states.
  static constexpr int kLeavingTalk = 0;  // the last conversation, then node 17
  static constexpr int kBlennyTaken = 1;  // the blenny swims into Lusa's hands
  static constexpr int kFree = 2;
  static constexpr int kRemark = 3;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {
      {"leavingTalk", kLeavingTalk}, {"blennyTaken", kBlennyTaken}, {"free", kFree}, {"remark", kRemark}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnObjectSequenceEnded(GenericObject* object) override;

 private:
  static constexpr int kLusaSlot = 0;

  void LeaveToHall();

  Clickable* lusa_ = nullptr;
  Clickable* blenny_ = nullptr;
};

/*
 * Chooses how Belvan and Lusa come in from the previous node and the side of the hall they left,
 * and leaves the rest of the script to SubRoom. OnFirstFrame sets the matching state, and
 * OnSpecialEnded frees the room after the turn-in.
 */
#include "game/rooms/RoomSub1.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/ProgressState.h"

RoomSub1::RoomSub1() : SubRoom("Sub1", kFree, kTalking, kLeaving) {}

void RoomSub1::Enter() {
  SubRoom::Enter();
  GetProgressState().sub1Visited = 1;
}

void RoomSub1::OnFirstFrame() {
  const int previous = GetNodeManager().GetPreviousId();
  if (!HasEntranceFromPrevious()) {
    SetFree();
  } else if (previous == Node::kSubHall1 && GetProgressState().subHall1RightSide == 1) {
    CharacterPlaySpecial(kBelvan, kTurnInSequence);
    CharacterPlaySpecial(kLusa, kTurnInSequence);
    BeginScriptedSequence();
    state_ = kSpecialEntrance;
  } else {
    if (previous == Node::kSubHall1 || previous == Node::kSubHall2 || previous == Node::kSubHall3) {
      PlaySequence(FindObject("hatch"), kHatchOpens);
      PlaySoundOnce("hatch", "sub1_hatch");
    }
    PlayEntrance(kBelvan);
    PlayEntrance(kLusa);
    state_ = kEntering;
  }
  StartSubAmbience();
}

void RoomSub1::OnSpecialEnded(GenericObject* body) {
  // The first body to finish idles both and frees the room; the second end then finds another
  // state and is ignored.
  if (state_ != kSpecialEntrance || SlotOf(body) < 0) return;
  CharacterIdle(kBelvan);
  CharacterIdle(kLusa);
  SetFree();
}

/*
 * Sets up the shared chase with a west chase exit and starts the intro lines after a swim-in from
 * node 8.
 */
#include "game/rooms/RoomSubChase2.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/rooms/RoomSubChaseData.h"

void RoomSubChase2::Enter() {
  EnterChase("SubChase2");
  cues_ = &kCues;
  AddChaseCharacters(kWest);
}

void RoomSubChase2::Leave() { LeaveChase(); }

void RoomSubChase2::OnFirstFrame() {
  if (GetNodeManager().GetPreviousId() == Node::kSubChase1) SwimIn();
  RoomSubChase::OnFirstFrame();
}

void RoomSubChase2::OnCharacterArrived(GenericObject* body) {
  // NoteArrival stands first so that the arrival is noted even when the intro has already been
  // played.
  if (!NoteArrival(body) || !gRoomSubChaseData.chase2IntroPending) return;
  gRoomSubChaseData.chase2IntroPending = 0;
  StartArrivalLines({{0, 12500}, {1, 12510}});
}

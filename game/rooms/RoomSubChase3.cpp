/*
 * Sets up the shared chase with a west chase exit and starts the intro lines after a swim-in from
 * node 9.
 */
#include "game/rooms/RoomSubChase3.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/rooms/RoomSubChaseData.h"

void RoomSubChase3::Enter() {
  EnterChase("SubChase3");
  cues_ = &kCues;
  AddChaseCharacters(kWest);
}

void RoomSubChase3::Leave() { LeaveChase(); }

void RoomSubChase3::OnFirstFrame() {
  if (GetNodeManager().GetPreviousId() == Node::kSubChase2) SwimIn();
  RoomSubChase::OnFirstFrame();
}

void RoomSubChase3::OnCharacterArrived(GenericObject* body) {
  // Testing the flag first would skip NoteArrival on later visits, and the arrival would go
  // unnoted.
  if (!NoteArrival(body) || !gRoomSubChaseData.chase3IntroPending) return;
  gRoomSubChaseData.chase3IntroPending = 0;
  StartArrivalLines({{0, 12720}, {1, 12730}, {0, 12740}});
}

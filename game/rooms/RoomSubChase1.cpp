/*
 * Gives the shared chase this room's cues and northwest chase exit, then picks on the first frame
 * how Belvan and Lusa appear. After an attack they play the recovery special, otherwise they swim
 * in. Both ways end in Arrived, which chooses the lines once the two are there.
 */
#include "game/rooms/RoomSubChase1.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/rooms/RoomSubChaseData.h"

void RoomSubChase1::Enter() {
  EnterChase("SubChase1");
  cues_ = &kCues;
  AddChaseCharacters(kNorthwest);
}

void RoomSubChase1::Leave() { LeaveChase(); }

void RoomSubChase1::OnFirstFrame() {
  if (HasEntranceFromPrevious()) {
    if (gRoomSubChaseData.grintAttacked == 1) {
      // They come to again after Grint chased them.
      CharacterPlaySpecial(0, kRecoverySequence);
      CharacterPlaySpecial(1, kRecoverySequence);
      // Cleared as soon as the recovery starts, so the next entrance is a plain swim-in again.
      gRoomSubChaseData.grintAttacked = 0;
    } else {
      SwimIn();
    }
    if (GetNodeManager().GetPreviousId() == Node::kSubChaseHall) {
      PlaySequence(FindObject("hatch"), kHatchOpens);
      PlaySoundOnce("hatch", "sub1_hatch");
    }
  }
  RoomSubChase::OnFirstFrame();
}

void RoomSubChase1::OnCharacterArrived(GenericObject* body) { Arrived(body, Arrival::kSwamIn); }

void RoomSubChase1::OnSpecialEnded(GenericObject* body) { Arrived(body, Arrival::kSpecialEnded); }

void RoomSubChase1::Arrived(GenericObject* body, Arrival arrival) {
  // The first of the two to arrive starts nothing; the lines wait for the second.
  if (!NoteArrival(body)) return;
  // A pending intro wins over the recovery lines, however the two arrived. Once it has been
  // played, a swim-in starts no lines here.
  if (gRoomSubChaseData.chase1IntroPending) {
    gRoomSubChaseData.chase1IntroPending = 0;
    StartArrivalLines({{0, 12270}, {1, 12280}, {0, 12290}, {1, 12300}});
  } else if (arrival == Arrival::kSpecialEnded) {
    // After the recovery.
    CharacterIdle(0);
    CharacterIdle(1);
    StartArrivalLines({{0, 12310}, {1, 12320}, {0, 12330}});
  }
}

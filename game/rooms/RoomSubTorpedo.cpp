/*
 * Plays a short scene without input and moves on to the abyss. The end of Lusa's sequence and
 * Space both lead to LeaveToAbyss, which notes the origin before it requests the node.
 */
#include "game/rooms/RoomSubTorpedo.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/ProgressState.h"

void RoomSubTorpedo::Enter() {
  MountStoryRoom("SubTorpedo", {"SubTorpedo", "SubSharedArt"}, "SubTorpedo_Objs");
  // Lusa's sequence ending leads on; a scene without her is left with Space.
  lusa_ = FindObject("lusa");
  PlayRoomMusic("subexplore_music");
  BeginScriptedSequence();
}

void RoomSubTorpedo::Leave() { LeaveStoryRoom(); }

void RoomSubTorpedo::LeaveToAbyss() {
  GetProgressState().oceanCameFrom = Node::kSubTorpedo;
  GetNodeManager().RequestNode(Node::kAbyss);
}

void RoomSubTorpedo::OnObjectSequenceEnded(GenericObject* object) {
  // Other objects of the scene may end their sequences earlier without cutting it short.
  if (object == lusa_) LeaveToAbyss();
}

void RoomSubTorpedo::OnSkip() { LeaveToAbyss(); }

/*
 * Shows a lock with a stored key hole and turns a single click into a result in ProgressState,
 * then returns to the Bubbles room. That room reads the result.
 */
#include "game/rooms/RoomChestCU.h"

#include <string>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomChestCUData.h"

void RoomChestCU::Enter() {
  // No data file: the close-up has only its captions.
  EnterStoryRoom("ChestCU", {"ChestCU"}, DataFile::kNone);
  // Covers both -1, not chosen yet, and a value outside 0 to 4; a valid hole stays the same on
  // later visits.
  if (gRoomChestCUData.keyHole < 0 || gRoomChestCUData.keyHole >= kHoleCount) {
    gRoomChestCUData.keyHole = Rand() % kHoleCount;
  }
  Require<SpriteObject>("holes")->PlaySequence(gRoomChestCUData.keyHole);
  SetEscapeTarget(Node::kBubbles);
  // Reset on entry, so leaving without a key cannot repeat an earlier result.
  GetProgressState().chestKeyResult = ProgressState::kNoKeyTried;
}

void RoomChestCU::Leave() { LeaveStoryRoom(); }

void RoomChestCU::OnFirstFrame() {
  StartAmbient("tankAmbient");
  SaySpeech(Rand() % 2 == 0 ? 19120 : 19090);
}

void RoomChestCU::OnClicked(GenericObject* object) {
  ProgressState& progress = GetProgressState();
  if (object->GetName() != "exitbut") {
    // Hole 3 is opened by "key3"; any other object but the exit counts as a wrong key.
    const std::string rightKey = "key" + std::to_string(gRoomChestCUData.keyHole);
    progress.chestKeyResult = object->GetName() == rightKey ? ProgressState::kRightKey : ProgressState::kWrongKey;
  }
  progress.tankCameFrom = Node::kChestCU;
  GetNodeManager().RequestNode(Node::kBubbles);
}

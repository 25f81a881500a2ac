#include "game/app/NodeFactory.h"

#include <array>
#include <tuple>
#include <type_traits>
#include <utility>

#include "QelSDK/src/foundation/DebugLog.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/story/NodeNames.h"
#include "game/nodetable/NodeTable.h"
// The classes of the node table's rows.
#include "game/minigames/angler/RoomAngler.h"
#include "game/minigames/bubblecatch/RoomBubbleCatch.h"
#include "game/minigames/crabgame/RoomCrabGame.h"
#include "game/minigames/divercu/RoomDiverCU.h"
#include "game/minigames/filter/RoomFilter.h"
#include "game/minigames/jellyfish/RoomJellyfishGame.h"
#include "game/minigames/ridecurrent/RoomRideCurrent.h"
#include "game/minigames/tiki/RoomTikiSequence.h"
#include "game/minigames/turnfish/RoomTurnfish.h"
#include "game/rooms/RoomAbyss.h"
#include "game/rooms/RoomAbyssPeek.h"
#include "game/rooms/RoomBubbles.h"
#include "game/rooms/RoomBuddy.h"
#include "game/rooms/RoomChestCU.h"
#include "game/rooms/RoomCredits.h"
#include "game/rooms/RoomEnterFilter.h"
#include "game/rooms/RoomFinale1.h"
#include "game/rooms/RoomGlorpo.h"
#include "game/rooms/RoomJellyfish.h"
#include "game/rooms/RoomLusa1.h"
#include "game/rooms/RoomLusa2.h"
#include "game/rooms/RoomMoonfish.h"
#include "game/rooms/RoomObjectives.h"
#include "game/rooms/RoomOstra.h"
#include "game/rooms/RoomPreCrabs.h"
#include "game/rooms/RoomPufka.h"
#include "game/rooms/RoomScoop.h"
#include "game/rooms/RoomScuvell.h"
#include "game/rooms/RoomSub1.h"
#include "game/rooms/RoomSubChase1.h"
#include "game/rooms/RoomSubChase2.h"
#include "game/rooms/RoomSubChase3.h"
#include "game/rooms/RoomSubChaseHall.h"
#include "game/rooms/RoomSubChaseTorpedo.h"
#include "game/rooms/RoomSubHall1.h"
#include "game/rooms/RoomSubHall2.h"
#include "game/rooms/RoomSubTorpedo.h"
#include "game/rooms/RoomToothclub.h"
#include "game/rooms/RoomTurtles.h"
#include "game/rooms/RoomTutorial.h"
#include "game/rooms/RoomVolcano.h"
#include "game/rooms/RoomZae.h"
#include "game/rooms/SubRoom.h"
#include "game/screens/ReplayScreen.h"
#include "game/screens/SignInScreen.h"
#include "game/screens/TestNode.h"
#include "game/screens/TitleScreen.h"

namespace {

using Maker = std::unique_ptr<GameNode> (*)();

// Builds the node of the table's row `index`: its class, constructed with no
// arguments, or with the row's file name for a family class shown under a
// name of its own.
template <size_t index>
std::unique_ptr<GameNode> MakeRow() {
  const auto& entry = std::get<index>(kNodeTable);
  using Class = typename std::remove_cvref_t<decltype(entry)>::Class;
  if constexpr (std::is_default_constructible_v<Class>) {
    return std::make_unique<Class>();
  } else {
    return std::make_unique<Class>(entry.files);
  }
}

template <size_t index>
constexpr Maker MakerOfRow() {
  using Class = typename std::tuple_element_t<index, std::remove_cvref_t<decltype(kNodeTable)>>::Class;
  if constexpr (std::is_void_v<Class>) {
    return nullptr;
  } else {
    return &MakeRow<index>;
  }
}

// The makers in table order; null for a node the game cannot build yet.
constexpr auto kMakers = []<size_t... index>(std::index_sequence<index...>) {
  return std::array<Maker, kNodeCount>{MakerOfRow<index>()...};
}
(std::make_index_sequence<kNodeCount>());

Maker FindMaker(int id) {
  for (size_t i = 0; i < kNodeCount; ++i) {
    if (kNodeRows[i].id == id) return kMakers[i];
  }
  return nullptr;
}

}  // namespace

bool NodeFactory::CanCreate(int id) { return id != 0 && FindMaker(id) != nullptr; }

std::unique_ptr<GameNode> NodeFactory::CreateNode(int id) {
  if (id == 0) return nullptr;
  if (Maker make = FindMaker(id)) return make();
  if (const char* name = NodeIDToString(id)) {
    Qel::DebugLog("WARN: NodeFactory: node %d '%s' is not part of the game yet\n", id, name);
    return nullptr;
  }
  throw FatalError("Invalid node ID in NodeFactory::CreateNode()");
}

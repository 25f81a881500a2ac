#include "NodeFactory.h"

#include <array>
#include <tuple>
#include <type_traits>
#include <utility>

#include "DebugLog.h"
#include "FatalError.h"
#include "NodeNames.h"
#include "NodeTable.h"
// The classes of the node table's rows.
#include "ReplayScreen.h"
#include "RoomAbyss.h"
#include "RoomAbyssPeek.h"
#include "RoomBubbles.h"
#include "RoomBuddy.h"
#include "RoomChestCU.h"
#include "RoomCredits.h"
#include "RoomEnterFilter.h"
#include "RoomFinale1.h"
#include "RoomGlorpo.h"
#include "RoomJellyfish.h"
#include "RoomLusa1.h"
#include "RoomLusa2.h"
#include "RoomMoonfish.h"
#include "RoomObjectives.h"
#include "RoomOstra.h"
#include "RoomPreCrabs.h"
#include "RoomPufka.h"
#include "RoomScoop.h"
#include "RoomScuvell.h"
#include "RoomSub1.h"
#include "RoomSubChase1.h"
#include "RoomSubChase2.h"
#include "RoomSubChase3.h"
#include "RoomSubChaseHall.h"
#include "RoomSubChaseTorpedo.h"
#include "RoomSubHall1.h"
#include "RoomSubHall2.h"
#include "RoomSubTorpedo.h"
#include "RoomToothclub.h"
#include "RoomTurtles.h"
#include "RoomTutorial.h"
#include "RoomVolcano.h"
#include "RoomZae.h"
#include "SignInScreen.h"
#include "SubRoom.h"
#include "TestNode.h"
#include "TitleScreen.h"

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
}(std::make_index_sequence<kNodeCount>());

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

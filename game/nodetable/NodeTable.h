#pragma once
// The game's nodes, one row each, in the order of the names (NodeNames.h): the
// id, the class the factory builds, the room's record and that record's place
// among the save file's room records.
// The names and the rooms' threads are the low layer's (NodeNames.h); the
// classes and the records are known here, above the rooms and mini-games: the
// factory (game/app/NodeFactory.h) and the records of a save file
// (game/saves/SaveGameLayout.h) are read from this table.
//
// Adding a node: see "Adding a node" in the README. A room that is only data, a
// family class shown under a file name of its own, names that file in `files`
// and its class takes the name in its constructor (the corridor rooms of the
// submarine).
//
// The rows name their classes only (an elaborated `class RoomPufka` declares
// it), so the save file's readers use the table without the rooms' code.

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>

#include "game/framework/story/NodeIds.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/story/RoomData.h"
#include "game/minigames/angler/RoomAnglerData.h"
#include "game/minigames/bubblecatch/RoomBubbleCatchData.h"
#include "game/minigames/crabgame/RoomCrabGameData.h"
#include "game/minigames/divercu/RoomDiverCUData.h"
#include "game/minigames/filter/RoomFilterData.h"
#include "game/minigames/jellyfish/RoomJellyfishGameData.h"
#include "game/minigames/ridecurrent/RoomRideCurrentData.h"
#include "game/minigames/tiki/RoomTikiSequenceData.h"
#include "game/minigames/turnfish/RoomTurnfishData.h"
#include "game/nodetable/NodeRow.h"
#include "game/rooms/RoomAbyssData.h"
#include "game/rooms/RoomBubblesData.h"
#include "game/rooms/RoomChestCUData.h"
#include "game/rooms/RoomGlorpoData.h"
#include "game/rooms/RoomJellyfishData.h"
#include "game/rooms/RoomLusa1Data.h"
#include "game/rooms/RoomMoonfishData.h"
#include "game/rooms/RoomOstraData.h"
#include "game/rooms/RoomPreCrabsData.h"
#include "game/rooms/RoomPufkaData.h"
#include "game/rooms/RoomScuvellData.h"
#include "game/rooms/RoomSubChaseData.h"
#include "game/rooms/RoomSubHall2Data.h"
#include "game/rooms/RoomToothclubData.h"
#include "game/rooms/RoomTurtlesData.h"
#include "game/rooms/RoomVolcanoData.h"
#include "game/rooms/RoomZaeData.h"

// The place of a record in the save file, or none.
inline constexpr int kNoSavePlace = -1;

// One node of the table; `Class` is the node's class.
template <class NodeClass>
struct NodeEntry {
  static_assert(!std::is_void_v<NodeClass>, "every node of the table names the class the factory builds");
  using Class = NodeClass;
  int id;
  RoomData* record = nullptr;
  int savePlace = kNoSavePlace;
  const char* files = nullptr;  // for a family class shown under this file name
};

// clang-format off
inline constexpr std::tuple kNodeTable{
    NodeEntry<class TestNode>{.id = Node::kTest},
    NodeEntry<class TitleScreen>{.id = Node::kTitleScreen},
    NodeEntry<class SignInScreen>{.id = Node::kSignIn},
    NodeEntry<class ReplayScreen>{.id = Node::kReplay},
    NodeEntry<class RoomLusa1>{.id = Node::kLusa1, .record = &gRoomLusa1Data, .savePlace = 0},
    NodeEntry<class RoomLusa2>{.id = Node::kLusa2},
    NodeEntry<class RoomToothclub>{.id = Node::kToothclub, .record = &gRoomToothclubData, .savePlace = 1},
    NodeEntry<class RoomBuddy>{.id = Node::kBuddy},
    NodeEntry<class RoomSubChase1>{.id = Node::kSubChase1, .record = &gRoomSubChaseData, .savePlace = 3},
    NodeEntry<class RoomSubChase2>{.id = Node::kSubChase2, .record = &gRoomSubChaseData, .savePlace = 3},
    NodeEntry<class RoomSubChase3>{.id = Node::kSubChase3, .record = &gRoomSubChaseData, .savePlace = 3},
    NodeEntry<class RoomSubChaseHall>{.id = Node::kSubChaseHall, .record = &gRoomSubChaseData, .savePlace = 3},
    NodeEntry<class RoomSubChaseTorpedo>{.id = Node::kSubChaseTorpedo},
    NodeEntry<class RoomSub1>{.id = Node::kSub1},
    NodeEntry<class SubRoom>{.id = Node::kSub2, .files = "Sub2"},
    NodeEntry<class SubRoom>{.id = Node::kSub3, .files = "Sub3"},
    NodeEntry<class RoomSubHall1>{.id = Node::kSubHall1},
    NodeEntry<class RoomSubHall2>{.id = Node::kSubHall2, .record = &gRoomSubHall2Data, .savePlace = 4},
    NodeEntry<class SubRoom>{.id = Node::kSubHall3, .files = "SubHall3"},
    NodeEntry<class RoomSubTorpedo>{.id = Node::kSubTorpedo},
    NodeEntry<class RoomAbyssPeek>{.id = Node::kAbyssPeek},
    NodeEntry<class RoomAbyss>{.id = Node::kAbyss, .record = &gRoomAbyssData, .savePlace = 5},
    NodeEntry<class RoomAngler>{.id = Node::kAngler, .record = &gRoomAnglerData, .savePlace = 2},
    NodeEntry<class RoomMoonfish>{.id = Node::kMoonfish, .record = &gRoomMoonfishData, .savePlace = 6},
    NodeEntry<class RoomJellyfish>{.id = Node::kJellyfish, .record = &gRoomJellyfishData, .savePlace = 7},
    NodeEntry<class RoomJellyfishGame>{.id = Node::kJellyfishGame, .record = &gRoomJellyfishGameData, .savePlace = 8},
    NodeEntry<class RoomTurtles>{.id = Node::kTurtles, .record = &gRoomTurtlesData, .savePlace = 9},
    NodeEntry<class RoomRideCurrent>{.id = Node::kRideCurrent, .record = &gRoomRideCurrentData, .savePlace = 10},
    NodeEntry<class RoomTutorial>{.id = Node::kTutorial},
    NodeEntry<class RoomObjectives>{.id = Node::kObjectives},
    NodeEntry<class RoomPufka>{.id = Node::kPufka, .record = &gRoomPufkaData, .savePlace = 12},
    NodeEntry<class RoomGlorpo>{.id = Node::kGlorpo, .record = &gRoomGlorpoData, .savePlace = 13},
    NodeEntry<class RoomBubbles>{.id = Node::kBubbles, .record = &gRoomBubblesData, .savePlace = 16},
    NodeEntry<class RoomChestCU>{.id = Node::kChestCU, .record = &gRoomChestCUData, .savePlace = 17},
    NodeEntry<class RoomBubbleCatch>{.id = Node::kBubbleCatch, .record = &gRoomBubbleCatchData, .savePlace = 18},
    NodeEntry<class RoomScuvell>{.id = Node::kScuvell, .record = &gRoomScuvellData, .savePlace = 14},
    NodeEntry<class RoomDiverCU>{.id = Node::kDiverCU, .record = &gRoomDiverCUData, .savePlace = 15},
    NodeEntry<class RoomZae>{.id = Node::kZae, .record = &gRoomZaeData, .savePlace = 19},
    NodeEntry<class RoomVolcano>{.id = Node::kVolcano, .record = &gRoomVolcanoData, .savePlace = 20},
    NodeEntry<class RoomOstra>{.id = Node::kOstra, .record = &gRoomOstraData, .savePlace = 21},
    NodeEntry<class RoomEnterFilter>{.id = Node::kEnterFilter},
    NodeEntry<class RoomFilter>{.id = Node::kFilter, .record = &gRoomFilterData, .savePlace = 22},
    NodeEntry<class RoomTikiSequence>{.id = Node::kTikiSequence, .record = &gRoomTikiSequenceData, .savePlace = 23},
    NodeEntry<class RoomPreCrabs>{.id = Node::kPreCrabs, .record = &gRoomPreCrabsData, .savePlace = 11},
    NodeEntry<class RoomCrabGame>{.id = Node::kCrabGame, .record = &gRoomCrabGameData, .savePlace = 24},
    NodeEntry<class RoomScoop>{.id = Node::kScoop},
    NodeEntry<class RoomTurnfish>{.id = Node::kTurnfish, .record = &gRoomTurnfishData, .savePlace = 25},
    NodeEntry<class RoomFinale1>{.id = Node::kFinale1},
    NodeEntry<class RoomCredits>{.id = Node::kCredits},
};
// clang-format on

inline constexpr size_t kNodeCount = std::tuple_size_v<decltype(kNodeTable)>;

inline constexpr std::array<NodeRow, kNodeCount> kNodeRows = std::apply(
    [](const auto&... entry) {
      return std::array<NodeRow, kNodeCount>{NodeRow{entry.id, entry.record, entry.savePlace}...};
    },
    kNodeTable);

// Every named node has its row here, in the names' order.
constexpr bool RowsFollowTheNames() {
  if (kNodeRows.size() != kNodeNames.size()) return false;
  for (size_t i = 0; i < kNodeRows.size(); ++i) {
    if (kNodeRows[i].id != kNodeNames[i].id) return false;
  }
  return true;
}
static_assert(RowsFollowTheNames(), "the node table lists the named nodes in the names' order");

// The row of an id; null for an id not in the table.
constexpr const NodeRow* FindNodeRow(int id) {
  for (const NodeRow& row : kNodeRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

#pragma once
// The game's nodes, one row each: the id, the name data files use for it, the
// story thread its room belongs to, the class the factory builds (void for a
// node the game cannot show yet), the room's record and that record's place
// among the save file's room records. Every list of nodes the game keeps is
// read from this table: the names (NodeNames.h), the factory
// (NodeFactory.h), the records of a save file (SaveGameLayout.h) and the
// rooms' threads (RoomNode::GetStoryThread).
//
// Adding a node: its row here (with its record, when it has one) and the
// room's own files; the factory needs the class's header among its includes.
// A room that is only data, a family class shown under a file name of its
// own, names that file in `files` and its class takes the name in its
// constructor (the corridor rooms of the submarine).
//
// The rows name their classes only (an elaborated `class RoomPufka` declares
// it), so the save file's readers use the table without the rooms' code.

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>

#include "game/NodeIds.h"
#include "game/NodeRow.h"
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

// One node of the table; `Class` is the node's class (void: not built yet).
template <class NodeClass>
struct NodeEntry {
  using Class = NodeClass;
  int id;
  const char* name;
  int thread = Thread::kNone;
  RoomData* record = nullptr;
  int savePlace = kNoSavePlace;
  const char* files = nullptr;  // for a family class shown under this file name
};

// clang-format off
inline constexpr std::tuple kNodeTable{
    NodeEntry<class TestNode>{.id = Node::kTest, .name = "test"},
    NodeEntry<class TitleScreen>{.id = Node::kTitleScreen, .name = "titlescreen"},
    NodeEntry<class SignInScreen>{.id = Node::kSignIn, .name = "signin"},
    NodeEntry<class ReplayScreen>{.id = Node::kReplay, .name = "replay"},
    NodeEntry<class RoomLusa1>{.id = Node::kLusa1, .name = "lusa1", .thread = Thread::kOcean,
                               .record = &gRoomLusa1Data, .savePlace = 0},
    NodeEntry<class RoomLusa2>{.id = Node::kLusa2, .name = "lusa2", .thread = Thread::kOcean},
    NodeEntry<class RoomToothclub>{.id = Node::kToothclub, .name = "toothclub", .thread = Thread::kOcean,
                                   .record = &gRoomToothclubData, .savePlace = 1},
    NodeEntry<class RoomBuddy>{.id = Node::kBuddy, .name = "buddy", .thread = Thread::kOcean},
    NodeEntry<class RoomSubChase1>{.id = Node::kSubChase1, .name = "subchase1", .thread = Thread::kOcean,
                                   .record = &gRoomSubChaseData, .savePlace = 3},
    NodeEntry<class RoomSubChase2>{.id = Node::kSubChase2, .name = "subchase2", .thread = Thread::kOcean,
                                   .record = &gRoomSubChaseData, .savePlace = 3},
    NodeEntry<class RoomSubChase3>{.id = Node::kSubChase3, .name = "subchase3", .thread = Thread::kOcean,
                                   .record = &gRoomSubChaseData, .savePlace = 3},
    NodeEntry<class RoomSubChaseHall>{.id = Node::kSubChaseHall, .name = "subchasehall", .thread = Thread::kOcean,
                                      .record = &gRoomSubChaseData, .savePlace = 3},
    NodeEntry<class RoomSubChaseTorpedo>{.id = Node::kSubChaseTorpedo, .name = "subchasetorpedo",
                                         .thread = Thread::kOcean},
    NodeEntry<class RoomSub1>{.id = Node::kSub1, .name = "sub1", .thread = Thread::kOcean},
    NodeEntry<class SubRoom>{.id = Node::kSub2, .name = "sub2", .thread = Thread::kOcean, .files = "Sub2"},
    NodeEntry<class SubRoom>{.id = Node::kSub3, .name = "sub3", .thread = Thread::kOcean, .files = "Sub3"},
    NodeEntry<class RoomSubHall1>{.id = Node::kSubHall1, .name = "subhall1", .thread = Thread::kOcean},
    NodeEntry<class RoomSubHall2>{.id = Node::kSubHall2, .name = "subhall2", .thread = Thread::kOcean,
                                  .record = &gRoomSubHall2Data, .savePlace = 4},
    NodeEntry<class SubRoom>{.id = Node::kSubHall3, .name = "subhall3", .thread = Thread::kOcean,
                             .files = "SubHall3"},
    NodeEntry<class RoomSubTorpedo>{.id = Node::kSubTorpedo, .name = "subtorpedo", .thread = Thread::kOcean},
    NodeEntry<class RoomAbyssPeek>{.id = Node::kAbyssPeek, .name = "abysspeek", .thread = Thread::kOcean},
    NodeEntry<class RoomAbyss>{.id = Node::kAbyss, .name = "abyss", .thread = Thread::kOcean,
                               .record = &gRoomAbyssData, .savePlace = 5},
    NodeEntry<class RoomAngler>{.id = Node::kAngler, .name = "angler", .thread = Thread::kOcean,
                    .record = &gRoomAnglerData, .savePlace = 2},
    NodeEntry<class RoomMoonfish>{.id = Node::kMoonfish, .name = "moonfish", .thread = Thread::kOcean,
                                  .record = &gRoomMoonfishData, .savePlace = 6},
    NodeEntry<class RoomJellyfish>{.id = Node::kJellyfish, .name = "jellyfish", .thread = Thread::kOcean,
                                   .record = &gRoomJellyfishData, .savePlace = 7},
    NodeEntry<class RoomJellyfishGame>{.id = Node::kJellyfishGame, .name = "jellyfishgame", .thread = Thread::kOcean,
                    .record = &gRoomJellyfishGameData, .savePlace = 8},
    NodeEntry<class RoomTurtles>{.id = Node::kTurtles, .name = "turtles", .thread = Thread::kOcean,
                                 .record = &gRoomTurtlesData, .savePlace = 9},
    NodeEntry<class RoomRideCurrent>{.id = Node::kRideCurrent, .name = "ridecurrent", .thread = Thread::kOcean,
                    .record = &gRoomRideCurrentData, .savePlace = 10},
    NodeEntry<class RoomTutorial>{.id = Node::kTutorial, .name = "tutorial", .thread = Thread::kTank},
    NodeEntry<class RoomObjectives>{.id = Node::kObjectives, .name = "objectives", .thread = Thread::kTank},
    NodeEntry<class RoomPufka>{.id = Node::kPufka, .name = "pufka", .thread = Thread::kTank,
                               .record = &gRoomPufkaData, .savePlace = 12},
    NodeEntry<class RoomGlorpo>{.id = Node::kGlorpo, .name = "glorpo", .thread = Thread::kTank,
                                .record = &gRoomGlorpoData, .savePlace = 13},
    NodeEntry<class RoomBubbles>{.id = Node::kBubbles, .name = "bubbles", .thread = Thread::kTank,
                                 .record = &gRoomBubblesData, .savePlace = 16},
    NodeEntry<class RoomChestCU>{.id = Node::kChestCU, .name = "chestcu", .thread = Thread::kTank,
                                 .record = &gRoomChestCUData, .savePlace = 17},
    NodeEntry<class RoomBubbleCatch>{.id = Node::kBubbleCatch, .name = "bubblecatch", .thread = Thread::kTank,
                    .record = &gRoomBubbleCatchData, .savePlace = 18},
    NodeEntry<class RoomScuvell>{.id = Node::kScuvell, .name = "scuvell", .thread = Thread::kTank,
                                 .record = &gRoomScuvellData, .savePlace = 14},
    NodeEntry<class RoomDiverCU>{.id = Node::kDiverCU, .name = "divercu", .thread = Thread::kTank,
                    .record = &gRoomDiverCUData, .savePlace = 15},
    NodeEntry<class RoomZae>{.id = Node::kZae, .name = "zae", .thread = Thread::kTank,
                             .record = &gRoomZaeData, .savePlace = 19},
    NodeEntry<class RoomVolcano>{.id = Node::kVolcano, .name = "volcano", .thread = Thread::kTank,
                                 .record = &gRoomVolcanoData, .savePlace = 20},
    NodeEntry<class RoomOstra>{.id = Node::kOstra, .name = "ostra", .thread = Thread::kTank,
                               .record = &gRoomOstraData, .savePlace = 21},
    NodeEntry<class RoomEnterFilter>{.id = Node::kEnterFilter, .name = "enterfilter", .thread = Thread::kTank},
    NodeEntry<class RoomFilter>{.id = Node::kFilter, .name = "filter", .thread = Thread::kTank,
                    .record = &gRoomFilterData, .savePlace = 22},
    NodeEntry<class RoomTikiSequence>{.id = Node::kTikiSequence, .name = "tikisequence", .thread = Thread::kTank,
                    .record = &gRoomTikiSequenceData, .savePlace = 23},
    NodeEntry<class RoomPreCrabs>{.id = Node::kPreCrabs, .name = "precrabs", .thread = Thread::kOcean,
                                  .record = &gRoomPreCrabsData, .savePlace = 11},
    NodeEntry<class RoomCrabGame>{.id = Node::kCrabGame, .name = "crabgame", .thread = Thread::kConverged,
                    .record = &gRoomCrabGameData, .savePlace = 24},
    NodeEntry<class RoomScoop>{.id = Node::kScoop, .name = "scoop", .thread = Thread::kConverged},
    NodeEntry<class RoomTurnfish>{.id = Node::kTurnfish, .name = "turnfish", .thread = Thread::kConverged,
                    .record = &gRoomTurnfishData, .savePlace = 25},
    NodeEntry<class RoomFinale1>{.id = Node::kFinale1, .name = "finale1", .thread = Thread::kConverged},
    NodeEntry<class RoomCredits>{.id = Node::kCredits, .name = "credits", .thread = Thread::kConverged},
};
// clang-format on

inline constexpr size_t kNodeCount = std::tuple_size_v<decltype(kNodeTable)>;

inline constexpr std::array<NodeRow, kNodeCount> kNodeRows = std::apply(
    [](const auto&... entry) {
      return std::array<NodeRow, kNodeCount>{
          NodeRow{entry.id, entry.name, entry.thread, entry.record, entry.savePlace}...};
    },
    kNodeTable);

// The row of an id; null for an id not in the table.
constexpr const NodeRow* FindNodeRow(int id) {
  for (const NodeRow& row : kNodeRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

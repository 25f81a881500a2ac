/*
 * Turns a node id into a newly built node object. A constant table pairs each id with a function
 * that makes its class, and both public methods look ids up through the same search, so the answer
 * of CanCreate matches what CreateNode can build. Nothing is cached: each successful call makes
 * another object, owned by the caller, who also has to enter it. An id without a row ends in null
 * or in a FatalError, depending on whether the name table knows it.
 */
#include "game/framework/nodes/NodeFactory.h"

#include "QelSDK/src/foundation/DebugLog.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/story/NodeNames.h"
#include "game/rooms/RoomAbyss.h"
#include "game/rooms/RoomAbyssPeek.h"
#include "game/minigames/angler/RoomAngler.h"
#include "game/rooms/RoomBuddy.h"
#include "game/rooms/RoomChestCU.h"
#include "game/rooms/RoomEnterFilter.h"
#include "game/rooms/RoomJellyfish.h"
#include "game/rooms/RoomLusa1.h"
#include "game/rooms/RoomLusa2.h"
#include "game/rooms/RoomMoonfish.h"
#include "game/rooms/RoomObjectives.h"
#include "game/rooms/RoomPreCrabs.h"
#include "game/minigames/bubblecatch/RoomBubbleCatch.h"
#include "game/minigames/crabgame/RoomCrabGame.h"
#include "game/minigames/divercu/RoomDiverCU.h"
#include "game/minigames/filter/RoomFilter.h"
#include "game/rooms/RoomToothclub.h"
#include "game/rooms/RoomTurtles.h"
#include "game/rooms/RoomTutorial.h"
#include "game/rooms/RoomVolcano.h"
#include "game/rooms/RoomPufka.h"
#include "game/rooms/RoomGlorpo.h"
#include "game/rooms/RoomBubbles.h"
#include "game/rooms/RoomScuvell.h"
#include "game/rooms/RoomSub1.h"
#include "game/rooms/RoomSub2.h"
#include "game/rooms/RoomSub3.h"
#include "game/rooms/RoomSubHall1.h"
#include "game/rooms/RoomSubHall2.h"
#include "game/rooms/RoomSubHall3.h"
#include "game/rooms/RoomSubTorpedo.h"
#include "game/rooms/RoomOstra.h"
#include "game/rooms/RoomZae.h"
#include "game/rooms/RoomScoop.h"
#include "game/rooms/RoomSubChase1.h"
#include "game/rooms/RoomSubChase2.h"
#include "game/rooms/RoomSubChase3.h"
#include "game/rooms/RoomSubChaseHall.h"
#include "game/rooms/RoomSubChaseTorpedo.h"
#include "game/rooms/RoomFinale1.h"
#include "game/rooms/RoomCredits.h"
#include "game/framework/screens/ReplayScreen.h"
#include "game/framework/screens/SignInScreen.h"
#include "game/framework/screens/TestNode.h"
#include "game/framework/screens/TitleScreen.h"
#include "game/minigames/jellyfish/RoomJellyfishGame.h"
#include "game/minigames/tiki/RoomTikiSequence.h"
#include "game/minigames/turnfish/RoomTurnfish.h"
#include "game/minigames/ridecurrent/RoomRideCurrent.h"

namespace {

using Maker = std::unique_ptr<GameNode> (*)();

// Gives each node class a function of the same signature, so that a plain function pointer fits in
// the constant table. A class that has no default constructor or does not derive from GameNode
// fails here at compile time.
template <typename Node>
std::unique_ptr<GameNode> Make() {
  return std::make_unique<Node>();
}

// One row of the table. Ids must be unique, because the search stops at the first match and a
// second row with the same id would never be reached.
struct NodeClass {
  int id;
  Maker make;
};

// The node classes the game has; an id of the name table missing here is a
// node still to come.
constexpr NodeClass kClasses[] = {
    {1, &Make<TitleScreen>},
    {2, &Make<SignInScreen>},
    {3, &Make<ReplayScreen>},
    {4, &Make<RoomLusa1>},
    {5, &Make<RoomLusa2>},
    {6, &Make<RoomToothclub>},
    {7, &Make<RoomBuddy>},
    {8, &Make<RoomSubChase1>},
    {9, &Make<RoomSubChase2>},
    {10, &Make<RoomSubChase3>},
    {11, &Make<RoomSubChaseHall>},
    {12, &Make<RoomSubChaseTorpedo>},
    {13, &Make<RoomSub1>},
    {14, &Make<RoomSub2>},
    {15, &Make<RoomSub3>},
    {16, &Make<RoomSubHall1>},
    {17, &Make<RoomSubHall2>},
    {18, &Make<RoomSubHall3>},
    {19, &Make<RoomSubTorpedo>},
    {20, &Make<RoomAbyssPeek>},
    {21, &Make<RoomAbyss>},
    {22, &Make<RoomAngler>},
    {23, &Make<RoomMoonfish>},
    {24, &Make<RoomJellyfish>},
    {25, &Make<RoomJellyfishGame>},
    {26, &Make<RoomTurtles>},
    {27, &Make<RoomRideCurrent>},
    {28, &Make<RoomTutorial>},
    {29, &Make<RoomObjectives>},
    {30, &Make<RoomPufka>},
    {31, &Make<RoomGlorpo>},
    {32, &Make<RoomBubbles>},
    {33, &Make<RoomChestCU>},
    {34, &Make<RoomBubbleCatch>},
    {35, &Make<RoomScuvell>},
    {36, &Make<RoomDiverCU>},
    {37, &Make<RoomZae>},
    {38, &Make<RoomVolcano>},
    {39, &Make<RoomOstra>},
    {40, &Make<RoomEnterFilter>},
    {41, &Make<RoomFilter>},
    {42, &Make<RoomTikiSequence>},
    {43, &Make<RoomPreCrabs>},
    {44, &Make<RoomCrabGame>},
    {45, &Make<RoomScoop>},
    {46, &Make<RoomTurnfish>},
    {47, &Make<RoomFinale1>},
    {48, &Make<RoomCredits>},
    {99, &Make<TestNode>},
};

// Scans the rows in order: 99 passes the rows 1 to 48 and returns the maker of TestNode, while 50
// matches nothing and gives null.
Maker FindMaker(int id) {
  for (const NodeClass& entry : kClasses) {
    if (entry.id == id) return entry.make;
  }
  return nullptr;
}

}  // namespace

// Lets a caller ask beforehand, without the warning or the exception that CreateNode has for an id
// it cannot build.
bool NodeFactory::CanCreate(int id) { return id != 0 && FindMaker(id) != nullptr; }

std::unique_ptr<GameNode> NodeFactory::CreateNode(int id) {
  // Id 0 stands for no node, so it gives null quietly, before the name lookup and the throw below.
  if (id == 0) return nullptr;
  if (Maker make = FindMaker(id)) return make();
  // A known name without a row is tolerated: the caller gets null and has to cope with it.
  if (const char* name = NodeIDToString(id)) {
    Qel::DebugLog("WARN: NodeFactory: node %d '%s' is not part of the game yet\n", id, name);
    return nullptr;
  }
  // Reached only when the id has neither a row nor a name.
  throw FatalError("Invalid node ID in NodeFactory::CreateNode()");
}

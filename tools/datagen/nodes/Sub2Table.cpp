// The second submarine room (node 14), database "Sub2": Belvan and Lusa (the
// shared art), the conversations 0 and 1, captions and voices, the entrances
// from nodes 16 and 15 and the exits south to node 16 and east to node 15.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SubArt.h"

void AddSub2Table(DataSet& data) {
  SubArt::Room room;
  room.name = "Sub2";
  room.color = 0xFF24303Au;
  room.label = RoomTitle(Node::kSub2);
  room.roomData =
      "entrance = subhall1 south\r\n"
      "entrance = sub3 east\r\n"
      "exit = 320 540 50 160 60 subhall1 south south\r\n"
      "exit = 730 160 50 70 280 sub3 east east\r\n";
  room.talks = {{0, 1, {{19320, "Belvan", "Bunks! Sailors slept here."}}},
                {1, 1, {{19330, "Lusa", "What a mess they left."}}}};
  SubArt::AddRoom(data, room);
}

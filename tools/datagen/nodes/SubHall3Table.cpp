// The third submarine hall (node 18), database "SubHall3": Belvan and Lusa
// (the shared art), the conversations 0 and 1, captions and voices, the
// entrances from nodes 17, 13 and 15 and the exits west to node 17,
// southeast to node 13, south to node 15 and east to the torpedo room
// (node 19).
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SubArt.h"

void AddSubHall3Table(DataSet& data) {
  SubArt::Room room;
  room.name = "SubHall3";
  room.color = 0xFF202A30u;
  room.label = RoomTitle(Node::kSubHall3);
  room.roomData =
      "entrance = subhall2 west\r\n"
      "entrance = sub1 southeast\r\n"
      "entrance = sub3 south\r\n"
      "exit = 0 160 50 70 280 subhall2 west west\r\n"
      "exit = 620 480 50 180 120 sub1 southeast southeast\r\n"
      "exit = 300 540 50 160 60 sub3 south south\r\n"
      "exit = 730 160 50 70 280 subtorpedo east east\r\n";
  room.talks = {{0, 1, {{19380, "Belvan", "Torpedoes are that way."}}},
                {1, 1, {{19390, "Lusa", "Let us be careful here."}}}};
  SubArt::AddRoom(data, room);
}

// The first submarine hall (node 16), database "SubHall1": Belvan and Lusa
// (the shared art), the conversations 0 and 1, captions and voices, the
// entrances from nodes 13 and 14 and the exits west (the left door, x below
// 400) and southeast (the right door, x 400 or more) to node 13 and north
// to node 14.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SubArt.h"

void AddSubHall1Table(DataSet& data) {
  SubArt::Room room;
  room.name = "SubHall1";
  room.color = 0xFF1C2C34u;
  room.label = RoomTitle(Node::kSubHall1);
  room.roomData =
      "entrance = sub1 west\r\n"
      "entrance = sub2 north\r\n"
      "exit = 0 160 50 70 280 sub1 west west\r\n"
      "exit = 620 480 50 180 120 sub1 southeast southeast\r\n"
      "exit = 320 0 50 160 70 sub2 north north\r\n";
  room.talks = {{0, 1, {{19360, "Belvan", "Two doors lead back."}}},
                {1, 1, {{19370, "Lusa", "This hall is long and dark."}}}};
  SubArt::AddRoom(data, room);
}

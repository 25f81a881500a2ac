// The third submarine room (node 15), database "Sub3": Belvan and Lusa (the
// shared art), the conversations 0 and 1, captions and voices, the entrances
// from nodes 14 and 18 and the exits west to node 14 and north to node 18.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SubArt.h"

void AddSub3Table(DataSet& data) {
  SubArt::Room room;
  room.name = "Sub3";
  room.color = 0xFF28343Cu;
  room.label = RoomTitle(Node::kSub3);
  room.roomData =
      "entrance = sub2 west\r\n"
      "entrance = subhall3 north\r\n"
      "exit = 0 160 50 70 280 sub2 west west\r\n"
      "exit = 320 0 50 160 70 subhall3 north north\r\n";
  room.talks = {{0, 1, {{19340, "Belvan", "Pots and pans, but no food."}}},
                {1, 1, {{19350, "Lusa", "A kitchen under the sea!"}}}};
  SubArt::AddRoom(data, room);
}

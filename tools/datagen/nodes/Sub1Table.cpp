// The first submarine room (node 13), database "Sub1": Belvan and Lusa (the
// shared art), the hatch "hatch" (1 opening, ends) and its sound
// "sub1_hatch", the conversations 0 and 1, captions and voices, the
// entrances from nodes 6, 16, 17 and 18 and the exits southwest to node 6,
// east to node 16, north (the hatch) to node 17 and northwest to node 18.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SubArt.h"

namespace {

constexpr const char* kDb = "Sub1";

}  // namespace

void AddSub1Table(DataSet& data) {
  SubArt::Room room;
  room.name = kDb;
  room.color = 0xFF203038u;
  room.label = RoomTitle(Node::kSub1);
  room.objects = StoryArt::Object("ambient", "hatch", "Sub1_Hatch", 320, 10, 5);
  room.roomData =
      "entrance = toothclub southwest\r\n"
      "entrance = subhall1 east\r\n"
      "entrance = subhall2 north\r\n"
      "entrance = subhall3 northwest\r\n"
      "exit = 0 440 50 90 160 toothclub southwest southwest\r\n"
      "exit = 730 160 50 70 280 subhall1 east east\r\n"
      "exit = 320 0 50 160 70 subhall2 north north\r\n"
      "exit = 0 0 50 120 120 subhall3 northwest northwest\r\n";
  room.talks = {{0, 1, {{19300, "Belvan", "It is so quiet in here."}}},
                {0, 2, {{19301, "Belvan", "Mind the rusty edges, Lusa."}}},
                {1, 1, {{19310, "Lusa", "I heard the walls creak."}}},
                {1, 2, {{19311, "Lusa", "Someone left this hatch open."}}}};
  SubArt::AddRoom(data, room);
  data.AddSprite(
      DataSet::kUniversal, kDb,
      SubArt::Prop("Sub1_Hatch", 160, 50, 0xFF707880u, "hatch",
                   {SpriteSpec::Sequence::Still(), SpriteSpec::Sequence::Doing(4, 120, SpriteSpec::kStop, "opens")}));
  StoryArt::AddSound(data, kDb, "sub1_hatch", 400, 98);
}

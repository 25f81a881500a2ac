// The second submarine hall (node 17), database "SubHall2": Belvan and Lusa
// (the shared art, with Lusa's specials 21 into and 22 out of the buddy
// room), the way into the buddy room "buddy" (a blenny peeking out of a
// hatch), the conversations 0 to 7 (0 Belvan; 1 to 3 Lusa before the
// errand, after it without and with the Buddy; 4 and 5 back from the buddy
// room without and with it; 6 and 7 before she swims in, the first time and
// again), captions and voices, the entrances from nodes 13 and 18 (none
// from the buddy room: Lusa swims out of it by her special) and the exits
// south to node 13 and east to node 18.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SubArt.h"

namespace {

constexpr const char* kDb = "SubHall2";

}  // namespace

void AddSubHall2Table(DataSet& data) {
  SubArt::Room room;
  room.name = kDb;
  room.color = 0xFF182830u;
  room.label = RoomTitle(Node::kSubHall2);
  room.objects = StoryArt::Object("clickable", "buddy", "SubHall2_Buddy", 600, 200, 15, "rollovercursor = 21\r\n");
  room.roomData =
      "entrance = sub1 south\r\n"
      "entrance = subhall3 east\r\n"
      "exit = 320 540 50 160 60 sub1 south south\r\n"
      "exit = 730 300 50 70 200 subhall3 east east\r\n";
  room.convComment =
      "0 Belvan; 1-3 Lusa before the errand, after it without and with the Buddy; 4, 5 back without and with "
      "it; 6, 7 before she swims in";
  room.talks = {{0, 1, {{19400, "Belvan", "Something small is hiding in there."}}},
                {1, 1, {{19410, "Lusa", "I fit through that hatch, Belvan does not."}}},
                {2, 1, {{19420, "Lusa", "Our little buddy found a new home."}}},
                {3, 1, {{19430, "Lusa", "Our buddy is safe with us."}}},
                {4, 1, {{19440, "Lusa", "Nobody in there wanted to come."}}},
                {5, 1, {{19450, "Lusa", "Look who came along!"}, {19451, "Belvan", "A buddy for our trip!"}}},
                {6, 1, {{19460, "Lusa", "Wait here, I will have a look inside."}}},
                {7, 1, {{19470, "Lusa", "I will look in there once more."}}}};
  SubArt::AddRoom(data, room);
  data.AddSprite(DataSet::kUniversal, kDb,
                 SubArt::Prop("SubHall2_Buddy", 90, 70, 0xFF40C0E0u, "blenny",
                              {SpriteSpec::Sequence{2, 300, SpriteSpec::kLoop, -1, ""}}));
}

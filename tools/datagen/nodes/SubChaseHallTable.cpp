// The shark-chase hall (node 11), database "SubChaseHall": the chase room's
// characters (SubChaseArt) without a background (the room shows the hall of
// the chase room the characters came from, from "SubSharedArt") and without
// a "wrong" thing (the room looks for one only when a click comes), the ship in a
// bottle "SubChaseHall1_CPshipinbottle" of the first hall, Belvan's and
// Lusa's placement files; the grint time; the entrances from nodes 8, 9 and
// 10; the one exit northwest, through the hatch back to node 8 (also the
// chase exit); captions and voices of the three halls.
#include "tools/datagen/DataTables.h"
#include "tools/datagen/SubChaseArt.h"

namespace {

std::string AnimPos() {
  return "idleDefault = 0 0\r\n"
         "idleTalking = 0 -4\r\n"
         "idleListening = 0 2\r\n"
         "swimInN = 0 -80\r\n"
         "swimOutNW = -80 -60\r\n";
}

}  // namespace

void AddSubChaseHallTable(DataSet& data) {
  const std::string db = "SubChaseHall";
  SpriteSpec bottle;
  bottle.name = "SubChaseHall1_CPshipinbottle";
  bottle.width = 70;
  bottle.height = 40;
  bottle.offsetX = 600;
  bottle.offsetY = 300;
  bottle.shape = SpriteSpec::Shape::kEllipse;
  bottle.color = 0xFF80C0A0u;
  bottle.label = "ship in a bottle";
  data.AddSprite(DataSet::kUniversal, db, bottle);
  data.AddText(DataSet::kLanguage, db, "SubChaseHall_BelvanPos.txt", AnimPos());
  data.AddText(DataSet::kLanguage, db, "SubChaseHall_LusaPos.txt", AnimPos());
  SubChaseArt::AddRoom(data, db, SubChaseArt::ChaseCharacters(),
                       "grint_timer = 20000\r\n"
                       "entrance = subchase1 north\r\n"
                       "entrance = subchase2 north\r\n"
                       "entrance = subchase3 north\r\n"
                       "; the hatch back to node 8, the way Grint chases them out too\r\n"
                       "exit = 0 0 50 60 160 subchase1 northwest northwest\r\n",
                       {
                           {12950, "Belvan", "A dead end!"},
                           {12960, "Lusa", "There is a hatch up there."},
                           {12970, "Belvan", "Back through the hatch, quick!"},
                           {12980, "Belvan", "This hall again!"},
                           {12990, "Lusa", "Wrong way, Belvan."},
                           {13010, "Belvan", "Not here again!"},
                           {13020, "Lusa", "The hatch, hurry!"},
                           {13070, "Belvan", "Where is the way out?"},
                           {13080, "Belvan", "Look, a ship in a bottle!"},
                           {13100, "Lusa", "No time to look around!"},
                           {13110, "Lusa", "Grint is coming!"},
                           {13130, "Grint", "ROAR!"},
                           {13140, "Belvan", "The hatch!"},
                           {13150, "Lusa", "Go, go!"},
                           {13160, "Belvan", "Cables everywhere."},
                           {13170, "Lusa", "No way out here."},
                           {13180, "Belvan", "Back, before he comes!"},
                           {13210, "Belvan", "The cable hall."},
                           {13220, "Lusa", "We were here before."},
                           {13230, "Belvan", "Then back we go."},
                           {13240, "Belvan", "Wrong again!"},
                           {13250, "Lusa", "Back to the hatch."},
                           {13300, "Belvan", "Careful with the cables."},
                           {13310, "Belvan", "It is so dark."},
                           {13330, "Lusa", "Let us go back!"},
                           {13340, "Lusa", "I do not like it here."},
                           {13360, "Grint", "GROOOAR!"},
                           {13370, "Belvan", "Run!"},
                           {13380, "Lusa", "Back to the hatch!"},
                           {13390, "Belvan", "An empty hall."},
                           {13400, "Lusa", "Nothing here. Back!"},
                           {13410, "Belvan", "Empty again."},
                           {13420, "Lusa", "We keep getting lost."},
                           {13430, "Belvan", "The other way, then."},
                           {13470, "Belvan", "Echo! Echo!"},
                           {13480, "Belvan", "Shh, he will hear us."},
                           {13500, "Lusa", "Quiet, Belvan!"},
                           {13510, "Lusa", "Let us go back."},
                           {13530, "Grint", "ROOOAAR!"},
                           {13540, "Belvan", "He found us!"},
                           {13550, "Lusa", "Swim!"},
                       });
}

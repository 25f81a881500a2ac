// The first shark-chase room (node 8), database "SubChase1": the chase room's
// parts (SubChaseArt), its backdrop and the hatch "hatch" up to the hall
// (sequence 1 opens it and ends) with its sound "sub1_hatch"; the grint time;
// the entrances from the shark club (node 6), the other chase rooms and the
// hall; the exits northwest to the shark club (the chase exit), east to
// node 9 and north to the hall (node 11); captions and voices.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SubChaseArt.h"

void AddSubChase1Table(DataSet& data) {
  const std::string db = "SubChase1";
  SpriteSpec hatch;
  hatch.name = "SubChase1_Hatch";
  hatch.width = 160;
  hatch.height = 50;
  hatch.color = 0xFF707060u;
  hatch.label = "hatch";
  hatch.sequences = {SpriteSpec::Sequence::Doing(1, 1000, SpriteSpec::kLoop, "shut"),
                     SpriteSpec::Sequence::Doing(4, 100, SpriteSpec::kStop, "opens")};
  data.AddSprite(DataSet::kUniversal, db, hatch);
  StoryArt::AddSound(data, db, "sub1_hatch", 400, 110);
  SubChaseArt::AddBackdropRoom(data, db, 0xFF18283Cu, RoomTitle(Node::kSubChase1),
                               StoryArt::Object("ambient", "hatch", "SubChase1_Hatch", 320, 10, 5),
                               "grint_timer = 20000\r\n"
                               "entrance = toothclub southwest\r\n"
                               "entrance = subchase2 east\r\n"
                               "entrance = subchase3 east\r\n"
                               "entrance = subchasehall north\r\n"
                               "; the way Grint chases them out\r\n"
                               "exit = 0 0 50 60 160 toothclub northwest northwest\r\n"
                               "exit = 740 220 50 60 200 subchase2 east east\r\n"
                               "exit = 300 0 50 200 60 subchasehall north north\r\n",
                               {
                                   {12270, "Belvan", "Grint is right behind us!"},
                                   {12280, "Lusa", "Into the submarine, quick!"},
                                   {12290, "Belvan", "Which way now?"},
                                   {12300, "Lusa", "Find a way out before he gets in!"},
                                   {12310, "Belvan", "Ow, my head. Is he gone?"},
                                   {12320, "Lusa", "For now. We must find the right way."},
                                   {12330, "Belvan", "Let us try again."},
                                   {12390, "Belvan", "Hurry, Lusa!"},
                                   {12400, "Belvan", "I can hear him coming!"},
                                   {12420, "Lusa", "Which way, Belvan?"},
                                   {12430, "Lusa", "Do not let him catch us!"},
                                   {12450, "Grint", "ROAAAR!"},
                                   {12460, "Belvan", "Swim!"},
                                   {12470, "Lusa", "He is here!"},
                               });
}

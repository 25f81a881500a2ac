// The second shark-chase room (node 9), database "SubChase2": the chase
// room's parts (SubChaseArt) and its backdrop; the grint time; the entrance
// from node 8; the exits west to node 8 (the chase exit), east to node 10
// and north to the hall (node 11); captions and voices.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SubChaseArt.h"

void AddSubChase2Table(DataSet& data) {
  SubChaseArt::AddBackdropRoom(data, "SubChase2", 0xFF1C2C38u, RoomTitle(Node::kSubChase2), "",
                               "grint_timer = 20000\r\n"
                               "entrance = subchase1 west\r\n"
                               "; the way Grint chases them out\r\n"
                               "exit = 0 200 50 60 200 subchase1 west west\r\n"
                               "exit = 740 220 50 60 200 subchase3 east east\r\n"
                               "exit = 300 0 50 200 60 subchasehall north north\r\n",
                               {
                                   {12500, "Belvan", "Pots and pans everywhere!"},
                                   {12510, "Lusa", "Keep going, Belvan!"},
                                   {12590, "Belvan", "Is this the way?"},
                                   {12600, "Belvan", "He is getting closer!"},
                                   {12620, "Lusa", "Hurry!"},
                                   {12630, "Lusa", "I hear his teeth!"},
                                   {12650, "Grint", "GRRROAR!"},
                                   {12660, "Belvan", "Back, back!"},
                                   {12670, "Lusa", "Swim for it!"},
                               });
}

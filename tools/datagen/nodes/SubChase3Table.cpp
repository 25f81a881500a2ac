// The third shark-chase room (node 10), database "SubChase3": the chase
// room's parts (SubChaseArt) and its backdrop; the grint time; the entrance
// from node 9; the exits west to node 8 (the chase exit), east to the
// torpedo room (node 12) and north to the hall (node 11); captions and
// voices.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SubChaseArt.h"

void AddSubChase3Table(DataSet& data) {
  SubChaseArt::AddBackdropRoom(data, "SubChase3", 0xFF202C34u, RoomTitle(Node::kSubChase3), "",
                               "grint_timer = 20000\r\n"
                               "entrance = subchase2 west\r\n"
                               "; the way Grint chases them out\r\n"
                               "exit = 0 200 50 60 200 subchase1 west west\r\n"
                               "exit = 740 220 50 60 200 subchasetorpedo east east\r\n"
                               "exit = 300 0 50 200 60 subchasehall north north\r\n",
                               {
                                   {12720, "Belvan", "The engine room!"},
                                   {12730, "Lusa", "There must be a way out here."},
                                   {12740, "Belvan", "Quick, before he finds us!"},
                                   {12810, "Belvan", "Which pipe leads out?"},
                                   {12820, "Belvan", "Hurry, hurry!"},
                                   {12840, "Lusa", "He is coming!"},
                                   {12850, "Lusa", "Not that way!"},
                                   {12870, "Grint", "RRROOOAR!"},
                                   {12880, "Belvan", "Out, out!"},
                                   {12890, "Lusa", "Help!"},
                               });
}

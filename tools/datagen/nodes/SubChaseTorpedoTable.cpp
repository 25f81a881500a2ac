// The torpedo room (node 12), database "SubChaseTorpedo", the end of the
// shark chase: its backdrop and Grint's animation (two sequences, the first
// chained to the second: the first ends while the bash still sounds, the
// second ends after it, and the story goes on at the edge of the abyss), no
// characters, no lines, and a data file without entrances or exits.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/SubChaseArt.h"

void AddSubChaseTorpedoTable(DataSet& data) {
  const std::string db = "SubChaseTorpedo";
  data.AddSprite(DataSet::kUniversal, db,
                 StoryArt::Backdrop("SubChaseTorpedo_Back", 0xFF1A2430u, RoomTitle(Node::kSubChaseTorpedo)));
  SubChaseArt::AddRoom(data, db, StoryArt::Object("background", "back", "SubChaseTorpedo_Back", 0, 0, 0),
                       "; Grint comes at once: the room sets its own grint time\r\n", {},
                       SubChaseArt::GrintAnim::kChained);
}

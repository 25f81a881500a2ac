// The torpedo room (node 19), database "SubTorpedo": a scene without
// characters, HUD or room data, played by its objects: the torpedo tube
// "torpedo" and Lusa "lusa" swimming through it (0 ends: the room goes on to
// the abyss).
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"
#include "tools/datagen/SubArt.h"

namespace {

constexpr const char* kDb = "SubTorpedo";

}  // namespace

void AddSubTorpedoTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("SubTorpedoBack", 0xFF141E26u, RoomTitle(Node::kSubTorpedo)));
  data.AddSprite(
      DataSet::kUniversal, kDb,
      SubArt::Prop("SubTorpedo_Tube", 420, 90, 0xFF5A646Eu, "torpedo tube", {SpriteSpec::Sequence::Still()}));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Figure("SubTorpedo_Lusa", Cast::kLusa, 88, 60,
                                  {SpriteSpec::Sequence::Doing(10, 150, SpriteSpec::kStop, "swims out")},
                                  SpriteSpec::Shape::kBox));
  data.AddText(DataSet::kLanguage, kDb, "SubTorpedo_Objs.txt",
               Object("background", "back", "SubTorpedoBack", 0, 0, 0) +
                   Object("ambient", "torpedo", "SubTorpedo_Tube", 190, 260, 10) +
                   Object("ambient", "lusa", "SubTorpedo_Lusa", 300, 275, 20));
}

// The filter entry (node 40), database "EnterFilter": the scene of Tuli
// swimming into the filter ("tuli" plays one sequence that ends, after which
// the filter puzzle follows), its splash "filter_sequence" and its music. No
// data file, captions or conversations: the scene has no words.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "EnterFilter";

}  // namespace

void AddEnterFilterTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("EnterFilterBack", 0xFF283848u, RoomTitle(Node::kEnterFilter)));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Figure("EnterFilter_Tuli", Cast::kTuli, 88, 60,
                                  {SpriteSpec::Sequence::Doing(8, 150, SpriteSpec::kStop, "swims in")}));

  data.AddText(DataSet::kLanguage, kDb, "EnterFilterObjs.txt",
               Object("background", "back", "EnterFilterBack", 0, 0, 0) +
                   Object("ambient", "tuli", "EnterFilter_Tuli", 340, 300, 20));

  StoryArt::AddSound(data, kDb, "filter_sequence", 900, 180);
  StoryArt::AddMusic(data, "enter_the_filter_22k", 1000, 220);
}

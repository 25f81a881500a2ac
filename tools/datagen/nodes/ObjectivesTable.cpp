// The objectives room (node 29), database "Objectives": Tuli (his special 21
// takes the bracelet) and Brom (his specials 5 and 6 give it; he does not
// leave) with their heads, the conversations 0 and 1, captions and voices, the
// entrance from and the exit southwest to node 38. Brom's music comes with
// the tutorial room's.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

// Fills one room's data in a single pass: sprites go into the universal set, text files into the
// language set, both under this database name. The parts refer to one another by plain strings and
// numbers. An object line repeats the name of its sprite, and a conversation line repeats the name
// of an object and the number of a caption, so a rename or renumbering has to be made at both
// ends.
constexpr const char* kDb = "Objectives";

}  // namespace

void AddObjectivesTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("ObjectivesBack", 0xFF384828u, RoomTitle(Node::kObjectives)));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Objectives_Tuli", Cast::kTuli, {StoryArt::Special("takes it", 4)}));
  // Brom's moves take over sequences 5 and 6, which Body must already have made, instead of being
  // passed in the list of specials as Tuli's is. Both are replaced before the sprite is handed to
  // the data set.
  SpriteSpec brom = StoryArt::Body("Objectives_Brom", Cast::kBrom, {}, 110, 70);
  brom.sequences[5] = StoryArt::Special("shows it", 4);
  brom.sequences[6] = StoryArt::Special("gives it", 3);
  data.AddSprite(DataSet::kUniversal, kDb, brom);
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Objectives_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Objectives_BromHead", Cast::kBrom));

  // A head repeats the position of its character and ends in 21 instead of 20, so moving a
  // character means changing both lines.
  data.AddText(DataSet::kLanguage, kDb, "ObjectivesObjs.txt",
               Object("background", "back", "ObjectivesBack", 0, 0, 0) +
                   Object("character", "tuli", "Objectives_Tuli", 260, 340, 20) +
                   Object("talkinghead", "tulihead", "Objectives_TuliHead", 260, 340, 21) +
                   Object("character", "brom", "Objectives_Brom", 470, 300, 20) +
                   Object("talkinghead", "bromhead", "Objectives_BromHead", 470, 300, 21));

  data.AddText(DataSet::kLanguage, kDb, "ObjectivesData.txt",
               "entrance = volcano southwest\r\n"
               "exit = 0 420 50 180 120 volcano southwest southwest\r\n");

  // Written by hand, so a new line needs its cue here and again in the caption list below.
  data.AddText(DataSet::kLanguage, kDb, "ObjectivesConv.txt",
               "conversation = 0\r\n"
               "var = 1 brom 11110\r\n"
               "var = 1 tuli 11111\r\n"
               "conversation = 1\r\n"
               "var = 1 brom 11120\r\n"
               "var = 1 tuli 11121\r\n");

  StoryArt::AddLines(data, kDb, "ObjectivesCC",
                     {{11110, "Brom", "Tuli, the filter of our tank is failing."},
                      {11111, "Tuli", "What can I do?"},
                      {11120, "Brom", "Wear this bracelet and find the shaped pebbles."},
                      {11121, "Tuli", "I will go at once!"}});
}

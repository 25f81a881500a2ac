// The tank tutorial room (node 28), database "Tutorial": Brom with his head,
// the conversations 0 and 1, captions and voices, and Brom's music (also the
// objectives room's). No exits: the player leaves by the HUD's switch button.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Tutorial";

}  // namespace

// Fills the database with one character and two conversations. The cue numbers tie the
// conversation file to the spoken lines, and the object names tie it to the object list.
void AddTutorialTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("TutorialBack", 0xFF305030u, RoomTitle(Node::kTutorial)));
  // The empty list means Brom has no specials in this room.
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Tutorial_Brom", Cast::kBrom, {}, 110, 70));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Tutorial_BromHead", Cast::kBrom));

  // Brom's head shares his position, one number higher, so the two must move together.
  data.AddText(DataSet::kLanguage, kDb, "TutorialObjs.txt",
               Object("background", "back", "TutorialBack", 0, 0, 0) +
                   Object("character", "brom", "Tutorial_Brom", 360, 300, 20) +
                   Object("talkinghead", "bromhead", "Tutorial_BromHead", 360, 300, 21));

  // The file is added although it holds just a comment line, with no entrance or exit.
  data.AddText(DataSet::kLanguage, kDb, "TutorialData.txt", "; Brom's tank has no way out but the switch\r\n");

  // The speaker is the object name "brom" from TutorialObjs.txt, and each cue needs its line in
  // the list below: conversation 0 plays 11010 and then 11011, conversation 1 plays 11020.
  data.AddText(DataSet::kLanguage, kDb, "TutorialConv.txt",
               "conversation = 0\r\n"
               "var = 1 brom 11010\r\n"
               "var = 1 brom 11011\r\n"
               "conversation = 1\r\n"
               "var = 1 brom 11020\r\n");

  StoryArt::AddLines(data, kDb, "TutorialCC",
                     {{11010, "Brom", "Welcome to the tank, little one."},
                      {11011, "Brom", "Watch the button in the corner."},
                      {11020, "Brom", "Press it to go back to Belvan whenever you like."}});

  StoryArt::AddMusic(data, "theme_brom_22k", 1000, 294);
}

// The buddy room (node 7), database "Buddy": Lusa alone with her head, the
// blenny "blenny" (1, swimming into Lusa's hands, ends), two things of the
// submarine that wobble when clicked ("bunk" and "porthole", sequence 1
// ends), the way back "exitbut", the conversations of "BuddyConv" (0 a
// thing, 1 the blenny, 2 Lusa, 3 leaving), captions and voices, and the
// music. No data file: the room has no entrances or exits of its own.
#include <string>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Buddy";

SpriteSpec Thing(const std::string& name, uint32_t color, int width, int height, const std::string& label) {
  SpriteSpec thing;
  thing.name = name;
  thing.width = width;
  thing.height = height;
  thing.color = color;
  thing.label = label;
  thing.sequences = {SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, ""},
                     SpriteSpec::Sequence{4, 120, SpriteSpec::kStop, -1, ""}};
  return thing;
}

}  // namespace

void AddBuddyTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("BuddyBack", 0xFF283028u, RoomTitle(Node::kBuddy)));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Buddy_Lusa", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Buddy_LusaHead", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, Thing("Buddy_Blenny", 0xFF40C0E0u, 50, 30, "blenny"));
  data.AddSprite(DataSet::kUniversal, kDb, Thing("Buddy_Bunk", 0xFF605040u, 200, 60, "bunk"));
  data.AddSprite(DataSet::kUniversal, kDb, Thing("Buddy_Porthole", 0xFF90A0B0u, 80, 80, "porthole"));
  // The way back into the hall points down, as its cursor does.
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Way("Buddy_ExitBut", 0xC0A0E0FFu, 100, 80, 4, StoryArt::kExitLabel));

  data.AddText(DataSet::kLanguage, kDb, "BuddyObjs.txt",
               Object("background", "back", "BuddyBack", 0, 0, 0) +
                   Object("character", "lusa", "Buddy_Lusa", 330, 380, 20) +
                   Object("talkinghead", "lusahead", "Buddy_LusaHead", 330, 380, 21) +
                   Object("clickable", "blenny", "Buddy_Blenny", 560, 260, 15, "rollovercursor = 21\r\n") +
                   Object("clickable", "bunk", "Buddy_Bunk", 60, 440, 10) +
                   Object("clickable", "porthole", "Buddy_Porthole", 120, 100, 10) +
                   Object("clickable", "exitbut", "Buddy_ExitBut", 690, 515, 40, "rollovercursor = 6\r\n"));

  data.AddText(DataSet::kLanguage, kDb, "BuddyConv.txt",
               "conversation = 0\r\n"
               "var = 1 lusa 12000\r\n"
               "var = 1 lusa 12001\r\n"
               "conversation = 1\r\n"
               "var = 1 lusa 12010\r\n"
               "conversation = 2\r\n"
               "var = 1 lusa 12020\r\n"
               "conversation = 3\r\n"
               "var = 1 lusa 12030\r\n");
  StoryArt::AddLines(data, kDb, "BuddyCC",
                     {{12000, "Lusa", "Just old things."},
                      {12001, "Lusa", "Nothing for us here."},
                      {12010, "Lusa", "A little blenny! Will you be our buddy?"},
                      {12020, "Lusa", "It is dark in here."},
                      {12030, "Lusa", "Back to Belvan!"}});
  StoryArt::AddMusic(data, "subexplore_music", 1000, 220);
}

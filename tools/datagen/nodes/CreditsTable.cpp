// The credits room (node 48), database "credits": the four credit pages
// "credits1" to "credits4" (they start off screen; the room lines them up
// below it), the voice lines 25852 to 25855 with their captions
// "credits_CC", the ambient sound "credits_amb" and the finale movie
// "Finale". The music is the moonfish room's. No entrance or exit: the
// sign-in screen (node 2) follows.
#include <string>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "credits";

SpriteSpec Page(int number, int height) {
  SpriteSpec page;
  page.name = "credits_Page" + std::to_string(number);
  page.width = 360;
  page.height = height;
  page.color = 0xFF203050u + static_cast<uint32_t>(number) * 0x00101010u;
  page.label = "CREDITS " + std::to_string(number);
  page.sequences = {SpriteSpec::Sequence::Still()};
  return page;
}

}  // namespace

void AddCreditsTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  // The pages scroll up the right side of the screen; the title keeps left of them.
  SpriteSpec back = StoryArt::Backdrop("creditsBack", 0xFF081828u, RoomTitle(Node::kCredits));
  back.labelArea = {0, 60, 430, 120};
  data.AddSprite(DataSet::kUniversal, kDb, back);
  std::string objects = Object("background", "back", "creditsBack", 0, 0, 0);
  for (int i = 1; i <= 4; ++i) {
    data.AddSprite(DataSet::kUniversal, kDb, Page(i, 160 + 20 * i));
    objects += Object("ambient", "credits" + std::to_string(i), "credits_Page" + std::to_string(i), 0, 700, 10);
  }
  data.AddText(DataSet::kLanguage, kDb, "creditsobjs.txt", objects);
  data.AddText(DataSet::kLanguage, kDb, "creditsData.txt", "; no entrances or exits: the sign-in screen follows\r\n");

  StoryArt::AddLines(data, kDb, "credits_CC",
                     {
                         {25852, "Tuli", "Thank you for playing!"},
                         {25853, "Belvan", "See you in the ocean!"},
                         {25854, "Lusa", "Goodbye, goodbye!"},
                         {25855, "Tuli", "Come back soon!"},
                     });
  StoryArt::AddSound(data, kDb, "credits_amb", 800, 98);
  StoryArt::AddMovie(data, "Finale");
}

// The diver close-up puzzle (node 36), database "DiverCU": the backdrop, the
// gear images of the five colour groups (0 still, 1 turning: loops), the
// exit and replay buttons and the "scramble" button of replay mode; the
// grid's place and tile size in "DiverCUData"; the greetings, the scramble
// hint and the cheers of replay mode (cues 27170-27220) with captions and
// voices; the sounds of a move, of a bad move and of turning gears, and the
// music. The room is reached from Scuvell's room (node 35) and goes back
// there.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MiniGameArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "DiverCU";

}  // namespace

void AddDiverCUTable(DataSet& data) {
  using StoryArt::Object;
  using Seq = SpriteSpec::Sequence;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  // The title above the grid of gears.
  SpriteSpec back = StoryArt::Backdrop("DiverCUBack", 0xFF203850u, RoomTitle(Node::kDiverCU));
  back.labelArea = {0, 44, 800, 44};
  data.AddSprite(DataSet::kUniversal, kDb, back);
  const struct {
    const char* name;
    uint32_t color;
    const char* label;
  } gears[] = {{"diver_redgear", 0xFFD03030u, "red"},
               {"diver_bluegear", 0xFF3050D0u, "blue"},
               {"diver_greengear", 0xFF30A040u, "green"},
               {"diver_purplegear", 0xFF9040B0u, "purple"},
               {"diver_yellowgear", 0xFFE0C020u, "yellow"}};
  for (const auto& gear : gears) {
    data.AddSprite(DataSet::kUniversal, kDb,
                   StoryArt::Thing(gear.name, gear.color, 76, 76,
                                   {Seq{1, 100, SpriteSpec::kHold, -1, gear.label},
                                    Seq{4, 120, SpriteSpec::kLoop, -1, gear.label, false, "turns"}},
                                   SpriteSpec::Shape::kEllipse));
  }
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ExitButton("DiverCUExit", 2));
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ReplayButton("DiverCUReplay", 2));
  SpriteSpec scramble = StoryArt::Thing("DiverCUScramble", 0xFFA0A040u, 100, 50, std::vector<Seq>(3, Seq{}));
  scramble.label = "mix up";
  data.AddSprite(DataSet::kUniversal, kDb, scramble);
  const std::string button = "rollovercursor = 1\r\nclicksound = buttondown\r\n";
  data.AddText(DataSet::kLanguage, kDb, "DiverCUObjs.txt",
               "; the diver close-up\r\n" + Object("background", "back", "DiverCUBack", 0, 0, 0) +
                   Object("gamebutton", "exitbut", "DiverCUExit", 680, 530, 10, button) +
                   Object("gamebutton", "replaybut", "DiverCUReplay", 680, 530, 10, button) +
                   Object("gamebutton", "scramble", "DiverCUScramble", 40, 530, 10, button));
  data.AddText(DataSet::kLanguage, kDb, "DiverCUData.txt",
               "; the grid's top left, a tile's size and the gap between tiles (pixels)\r\n"
               "gridpos = 200 90\r\n"
               "tilesize = 80\r\n"
               "tilegap = 4\r\n");
  StoryArt::AddLines(data, kDb, "DiverCUCC",
                     {{27170, "Tuli", "The diver's gears are all mixed up."},
                      {27180, "Tuli", "If each colour turns in its own row, the keys come free."},
                      {27190, "Tuli", "This mixes the gears up again."},
                      {27200, "Tuli", "All the gears are turning!"},
                      {27210, "Tuli", "Solved it again!"},
                      {27220, "Tuli", "Look at them spin!"}});
  StoryArt::AddSound(data, kDb, "puzzle_gear_01", 120, 660);
  StoryArt::AddSound(data, kDb, "badMove", 200, 150);
  StoryArt::AddSound(data, kDb, "gears_working", 600, 220);
  StoryArt::AddMusic(data, "DiverPuzzle_music_22k", 1000, 294);
}

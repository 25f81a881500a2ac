// The crab game (node 44), database "CrabGame": the exit button, the three
// crabs "crab0" to "crab2" (0 waiting, looping; 1 complaining and 2 cheering,
// back to waiting; crab0's 3, the swipe at Tuli, back to waiting well before
// Tuli's start ends), the seven spouts "spout0" to "spout6" (1 blows water
// and goes back to 0) with their click areas "spoutClick0" to "spoutClick6",
// and "tuli" (1 startled by the swipe and 2 leaving, both end). The room's
// data file holds nothing of its own. Captions and voices of Tuli's and the
// crabs' lines, the spouts' six notes, the wrong pick's buzz, the swipe and
// the music.
#include <string>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MiniGameArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "CrabGame";
constexpr int kSpouts = 7;
constexpr int kCrabs = 3;

SpriteSpec Crab(int index) {
  using Seq = SpriteSpec::Sequence;
  SpriteSpec crab = StoryArt::Figure(
      "CrabGame_Crab" + std::to_string(index), index == 0 ? Cast::kRedCrab : Cast::kCrab, 90, 50,
      {Seq::Doing(2, 500, SpriteSpec::kLoop, ""), Seq::Doing(4, 150, SpriteSpec::kChain, "grumbles", 0),
       Seq::Doing(4, 150, SpriteSpec::kChain, "cheers", 0)});
  if (index == 0) crab.sequences.push_back(Seq::Doing(3, 100, SpriteSpec::kChain, "swipes", 0));
  return crab;
}

SpriteSpec Spout() {
  SpriteSpec spout;
  spout.name = "CrabGame_Spout";
  spout.width = 60;
  spout.height = 90;
  spout.color = 0xFF4090D0u;
  spout.label = "spout";
  spout.sequences = {SpriteSpec::Sequence::Doing(1, 100, SpriteSpec::kHold, ""),
                     SpriteSpec::Sequence::Doing(4, 120, SpriteSpec::kChain, "blows", 0)};
  return spout;
}

SpriteSpec ClickArea() {
  SpriteSpec area;
  area.name = "CrabGame_SpoutClick";
  area.width = 80;
  area.height = 110;
  area.color = 0x20FFFFFFu;
  area.label = " ";
  return area;
}

SpriteSpec Tuli() {
  return StoryArt::Figure("CrabGame_Tuli", Cast::kTuli, 88, 60,
                          {SpriteSpec::Sequence::Doing(2, 500, SpriteSpec::kLoop, ""),
                           SpriteSpec::Sequence::Doing(6, 150, SpriteSpec::kStop, "startled"),
                           SpriteSpec::Sequence::Doing(6, 150, SpriteSpec::kStop, "leaves")});
}

}  // namespace

void AddCrabGameTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("CrabGameBack", 0xFF305060u, RoomTitle(Node::kCrabGame)));
  for (int i = 0; i < kCrabs; ++i) data.AddSprite(DataSet::kUniversal, kDb, Crab(i));
  data.AddSprite(DataSet::kUniversal, kDb, Spout());
  data.AddSprite(DataSet::kUniversal, kDb, ClickArea());
  data.AddSprite(DataSet::kUniversal, kDb, Tuli());
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ExitButton("CrabGame_ExitBut", 2));

  std::string objects = Object("background", "back", "CrabGameBack", 0, 0, 0);
  objects += Object("gamebutton", "exitbut", "CrabGame_ExitBut", 680, 530, 40,
                    "rollovercursor = 1\r\nclicksound = buttondown\r\n");
  for (int i = 0; i < kCrabs; ++i) {
    objects +=
        Object("ambient", "crab" + std::to_string(i), "CrabGame_Crab" + std::to_string(i), 150 + i * 220, 150, 20);
  }
  for (int i = 0; i < kSpouts; ++i) {
    const int x = 40 + i * 105;
    objects += Object("ambient", "spout" + std::to_string(i), "CrabGame_Spout", x, 360, 10);
    objects += Object("clickable", "spoutClick" + std::to_string(i), "CrabGame_SpoutClick", x - 10, 350, 30,
                      "rollovercursor = 1\r\n");
  }
  objects += Object("ambient", "tuli", "CrabGame_Tuli", 60, 500, 25);
  data.AddText(DataSet::kLanguage, kDb, "CrabGameObjs.txt", objects);
  data.AddText(DataSet::kLanguage, kDb, "CrabGameData.txt", "; the crab game has no entrances, exits or keys\r\n");

  StoryArt::AddLines(data, kDb, "CrabGameCC",
                     {
                         {27500, "Tuli", "Crabs! And holes that blow water."},
                         {27510, "Crab", "Hey! Watch where you swim, little fish!"},
                         {27520, "Tuli", "Sorry! What are you playing?"},
                         {27530, "Tuli", "My turn: I click the spouts in the same order."},
                         {27720, "Crab", "Wrong!"},
                         {27730, "Crab", "No, no, no!"},
                         {27740, "Crab", "Watch again!"},
                         {27750, "Crab", "Not bad for a fish."},
                         {27760, "Tuli", "That was easy!"},
                         {27770, "Crab", "Lucky guess."},
                         {27780, "Tuli", "Give me a harder one!"},
                         {27790, "Crab", "All right, you win. Off you go."},
                         {27800, "Tuli", "Thanks, crabs! Bye!"},
                     });
  for (int i = 1; i <= 6; ++i) StoryArt::AddSound(data, kDb, "CrabHoles_blow" + std::to_string(i), 250, 262 + 60 * i);
  StoryArt::AddSound(data, kDb, "CrabHoles_incorrect", 300, 110);
  StoryArt::AddSound(data, kDb, "crab_jumpsnap", 200, 700);
  StoryArt::AddMusic(data, "crabholegame_music_22k", 1000, 247);
}

// The Bubbles room (node 32), database "Bubbles": Tuli (his specials 21 go to
// the chest close-up, 22 come back, 23 take the charm, 24 take the pearl, on
// whose frame 62 the pearl is in his fins) with his head; the sprites of the
// sad and the happy Bubbles the room makes itself (5 cheers at the opened
// chest, 6 shows the charm, 7 gives it, 8 a chest burst with a yell on frame
// 27, 9 gives the pearl) with their heads, placed by the sprites; the chest
// (1 a burst, 2 open, 3 the unlocking), its padlock, its two bubble streams,
// the pearl and the way out "fakeexit" over the north exit area; the hidden
// cylinder pebble and its three places ("pebblepos"); the conversations of
// "BubblesConv" with captions and voices; the room's music and sounds; the
// entrance from and the exit west back to the volcano room (node 38), which
// sends Tuli east to this room; the exit east to the bubble-catch game (node
// 34) and the entrance back from it.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Bubbles";

struct Talk {
  int id;
  std::vector<StoryArt::Line> lines;  // spoken in this order
};

int Cue(int id, int n) { return 19200 + id * 10 + n; }

std::vector<Talk> Talks() {
  auto tuli = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Tuli", text}; };
  auto bubbles = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Bubbles", text}; };
  return {
      {0, {tuli(0, 0, "Hello! What a shiny chest.")}},
      {1, {tuli(1, 0, "The chest is still locked.")}},
      {2, {tuli(2, 0, "Bubbles' charm is on my bracelet.")}},
      {3, {tuli(3, 0, "All six charms! Off to Brom.")}},
      {4, {tuli(4, 0, "Brom has all the charms now.")}},
      {5, {tuli(5, 0, "The filter is jammed. No more bubbles!")}},
      {10, {bubbles(10, 0, "Hi! I'm Bubbles. I love bubbles!")}},
      {11, {bubbles(11, 0, "My chest is locked. The keys are somewhere in the tank.")}},
      {12, {bubbles(12, 0, "Look at my bubbles go!")}},
      {13, {bubbles(13, 0, "Six charms! Brom will be proud.")}},
      {14, {bubbles(14, 0, "Thank you for opening my chest.")}},
      {15, {bubbles(15, 0, "The filter is jammed! My bubbles stopped.")}},
      {20, {tuli(20, 0, "Here is a bubble for you."), bubbles(20, 1, "A bubble! Take my pearl.")}},
      {21, {bubbles(21, 0, "Behind the chest there is a way out. Swim along!")}},
      {30, {bubbles(30, 0, "That's my treasure chest. It is locked.")}},
      {31, {bubbles(31, 0, "My pearl! I would trade it for a bubble.")}},
      {33, {bubbles(33, 0, "The chest is open. The way out is behind it.")}},
      {40, {tuli(40, 0, "Let me try these keys.")}},
      {41, {tuli(41, 0, "That was the wrong key.")}},
      {42, {bubbles(42, 0, "You opened it! Here, take my charm.")}},
      {50, {tuli(50, 0, "A cylinder pebble! I need a bag to carry it.")}},
      {51, {tuli(51, 0, "The cylinder pebble! One in the bag.")}},
      {52, {tuli(52, 0, "The cylinder pebble! Two in the bag.")}},
      {53, {tuli(53, 0, "The cylinder pebble! Three in the bag.")}},
      {54, {tuli(54, 0, "The cylinder pebble! Four in the bag.")}},
      {55, {tuli(55, 0, "The cylinder pebble! All five are in the bag.")}},
  };
}

SpriteSpec Placed(SpriteSpec sprite, int x, int y) {
  sprite.offsetX = x;
  sprite.offsetY = y;
  return sprite;
}

using StoryArt::Thing;

SpriteSpec BubblesBody(const std::string& name, const Cast::Member& who) {
  SpriteSpec body = StoryArt::Body(name, who, {}, 90, 70);
  body.sequences[5] = StoryArt::Special("cheers", 4);
  body.sequences[6] = StoryArt::Special("shows the charm", 4);
  body.sequences[7] = StoryArt::Special("gives the charm", 3);
  body.sequences[8] = StoryArt::Special("bursts", 32, 30);
  body.sequences[9] = StoryArt::Special("gives the pearl", 3);
  return Placed(body, 480, 240);
}

}  // namespace

void AddBubblesTable(DataSet& data) {
  using StoryArt::Object;
  using Seq = SpriteSpec::Sequence;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("BubblesBack", 0xFF305070u, RoomTitle(Node::kBubbles)));
  data.AddSprite(
      DataSet::kUniversal, kDb,
      StoryArt::Body("Bubbles_Tuli", Cast::kTuli,
                     {StoryArt::Special("to the chest", 4), StoryArt::Special("back from the chest", 4),
                      StoryArt::Special("takes the charm", 4), StoryArt::Special("takes the pearl", 64, 20)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Bubbles_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, BubblesBody("bubbles_bubblessad", Cast::kBubblesSad));
  data.AddSprite(DataSet::kUniversal, kDb, BubblesBody("bubbles_bubbleshappy", Cast::kBubbles));
  data.AddSprite(DataSet::kUniversal, kDb,
                 Placed(StoryArt::Head("bubbles_bubblessadtalkies", Cast::kBubblesSad), 505, 250));
  data.AddSprite(DataSet::kUniversal, kDb,
                 Placed(StoryArt::Head("bubbles_bubbleshappytalkies", Cast::kBubbles), 505, 250));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Pebble("Bubbles_pebble", 0xFFB0A090u));
  // The chest: 0 shut, 1 a burst (on to 2), 2 open (loops), 3 the unlocking (ends).
  data.AddSprite(DataSet::kUniversal, kDb,
                 Thing("Bubbles_Chest", 0xFF806030u, 140, 90,
                       {Seq{1, 100, SpriteSpec::kHold, -1, "chest"},
                        Seq{3, 120, SpriteSpec::kChain, 2, "chest", false, "bursts open"},
                        Seq{2, 300, SpriteSpec::kLoop, -1, "chest", false, "open"},
                        Seq{4, 120, SpriteSpec::kStop, -1, "chest", false, "unlocks"}}));
  // The padlock: 0 hangs, 1 a jiggle (back to 0).
  data.AddSprite(DataSet::kUniversal, kDb,
                 Thing("Bubbles_Lock", 0xFFC0C0C0u, 30, 30,
                       {Seq{1, 100, SpriteSpec::kHold, -1, "lock"}, Seq{3, 100, SpriteSpec::kChain, 0, "lock"}}));
  data.AddSprite(DataSet::kUniversal, kDb,
                 Thing("Bubbles_ChestStream", 0x80E0F0FFu, 40, 140, {Seq{2, 150, SpriteSpec::kLoop, -1, "stream"}}));
  data.AddSprite(DataSet::kUniversal, kDb,
                 Thing("Bubbles_Pearl", 0xFFF0F0F0u, 36, 24, {Seq{1, 100, SpriteSpec::kHold, -1, "pearl"}},
                       SpriteSpec::Shape::kEllipse));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Way("Bubbles_FakeExit", 0xFF60A0C0u, 120, 70, 0, StoryArt::kExitLabel));

  data.AddText(DataSet::kLanguage, kDb, "BubblesObjs.txt",
               Object("background", "back", "BubblesBack", 0, 0, 0) +
                   Object("character", "tuli", "Bubbles_Tuli", 240, 360, 20) +
                   Object("talkinghead", "tulihead", "Bubbles_TuliHead", 240, 360, 21) +
                   Object("clickable", "chest", "Bubbles_Chest", 300, 330, 6) +
                   Object("clickable", "lock", "Bubbles_Lock", 355, 395, 7) +
                   Object("ambient", "cheststream1", "Bubbles_ChestStream", 310, 190, 9) +
                   Object("ambient", "cheststream2", "Bubbles_ChestStream", 390, 190, 9) +
                   Object("clickable", "pearl", "Bubbles_Pearl", 600, 420, 7) +
                   Object("clickable", "fakeexit", "Bubbles_FakeExit", 340, 0, 60, "rollovercursor = 4\r\n"));

  // The way out north lies under "fakeexit": the room sends Tuli through it.
  data.AddText(DataSet::kLanguage, kDb, "BubblesData.txt",
               "pebblepos = (120, 440) (680, 470) (560, 160)\r\n"
               "entrance = volcano west\r\n"
               "entrance = bubblecatch east\r\n"
               "exit = 0 220 50 50 160 volcano west west\r\n"
               "exit = 750 220 50 50 160 bubblecatch east east\r\n"
               "exit = 340 0 40 120 50 volcano north north\r\n");

  std::string conversations = "; Tuli's and Bubbles' conversations in Bubbles' room\r\n";
  std::vector<StoryArt::Line> lines;
  for (const Talk& talk : Talks()) {
    conversations += "conversation = " + std::to_string(talk.id) + "\r\n";
    for (const StoryArt::Line& line : talk.lines) {
      const std::string speaker = line.speaker == "Tuli" ? "tuli" : "bubbles";
      conversations += "var = 1 " + speaker + " " + std::to_string(line.cue) + "\r\n";
      lines.push_back(line);
    }
  }
  data.AddText(DataSet::kLanguage, kDb, "BubblesConv.txt", conversations);
  lines.push_back(StoryArt::Line{19800, "Bubbles", "Wheee! Bubbles!"});
  StoryArt::AddLines(data, kDb, "BubblesCC", lines);
  StoryArt::AddSound(data, kDb, "fish_move_5", 200, 660);
  StoryArt::AddSound(data, kDb, "pebble_bounce", 150, 880);
  StoryArt::AddSound(data, kDb, "chest", 300, 196);
  StoryArt::AddSound(data, kDb, "chest_unlock", 300, 523);
  StoryArt::AddSound(data, kDb, "chest_unlock_fail", 300, 147);
  StoryArt::AddSound(data, kDb, "padlock", 200, 392);
  StoryArt::AddMusic(data, "theme_bubbles22k", 1000, 262);
}

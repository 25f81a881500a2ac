// The Zae room (node 37), database "Zae": Tuli (his special 21 hands over
// the Pearl, 22 takes the charm, 23 takes the frond) with his head; Pufka
// standing by without a head; the sprites of the two Zaes the room makes
// itself (sad; happy: special 21 puts the pearl up, 22 reaches out, 23 gives
// the charm) with their heads, placed by the sprites; the pearl on its shelf
// and the frond that comes loose; the hidden diamond pebble and its three
// places ("pebblepos"); the conversations of "ZaeConv" with captions and
// voices, Zae's cheer "21710"; the room's music and sounds; the entrance from
// and the exit southeast back to the volcano room (node 38), which sends Tuli
// northwest to this room.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Zae";

struct Talk {
  int id;
  std::vector<StoryArt::Line> lines;  // spoken in this order
};

int Cue(int id, int n) { return 13700 + id * 10 + n; }

std::vector<Talk> Talks() {
  auto tuli = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Tuli", text}; };
  auto zae = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Zae", text}; };
  return {
      {0, {tuli(0, 0, "Hello, Zae! Why so sad?")}},
      {1, {tuli(1, 0, "Zae is still sad. She misses something shiny.")}},
      {2, {tuli(2, 0, "Zae's pearl looks lovely up there.")}},
      {3, {tuli(3, 0, "All six charms! Off to Brom.")}},
      {4, {tuli(4, 0, "Brom has all the charms now.")}},
      {5, {tuli(5, 0, "The filter is jammed. The water is getting murky.")}},
      {10, {zae(10, 0, "Oh, hello. I lost my beautiful pearl...")}},
      {11, {zae(11, 0, "If only I had my pearl back.")}},
      {12, {zae(12, 0, "Thank you again for my pearl!")}},
      {13, {zae(13, 0, "Six charms! Brom will be so pleased.")}},
      {14, {zae(14, 0, "My pearl shines brighter than ever.")}},
      {15, {zae(15, 0, "I can hardly see my pearl in this murky water.")}},
      {20, {zae(20, 0, "That frond? It is just an old frond.")}},
      {21, {zae(21, 0, "The frond? Nobody has ever asked for it.")}},
      {22, {zae(22, 0, "I am too sad to think about fronds.")}},
      {23, {tuli(23, 0, "Ostra would love this frond."), zae(23, 1, "Take it, Tuli, it is yours.")}},
      {30, {zae(30, 0, "My pearl! Thank you, Tuli! I have something for you.")}},
      {31, {tuli(31, 0, "Zae's pearl is back in its place.")}},
      {40, {tuli(40, 0, "A sparkly pebble! I need a bag to carry it.")}},
      {41, {tuli(41, 0, "The sparkly pebble! One in the bag.")}},
      {42, {tuli(42, 0, "The sparkly pebble! Two in the bag.")}},
      {43, {tuli(43, 0, "The sparkly pebble! Three in the bag.")}},
      {44, {tuli(44, 0, "The sparkly pebble! Four in the bag.")}},
      {45, {tuli(45, 0, "The sparkly pebble! All five are in the bag.")}},
  };
}

SpriteSpec Placed(SpriteSpec sprite, int x, int y) {
  sprite.offsetX = x;
  sprite.offsetY = y;
  return sprite;
}

}  // namespace

void AddZaeTable(DataSet& data) {
  using StoryArt::Object;
  using Seq = SpriteSpec::Sequence;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("ZaeBack", 0xFF204860u, RoomTitle(Node::kZae)));
  // Tuli's frond special passes frame 14 before the frond comes loose.
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Zae_Tuli", Cast::kTuli,
                                {StoryArt::Special("gives the pearl", 4), StoryArt::Special("takes the charm", 4),
                                 StoryArt::Special("takes the frond", 20, 40)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Zae_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Zae_Pufka", Cast::kPufka, {}, 70, 50));
  // The bodies sit 45 below the sprites' places: the room raises them.
  data.AddSprite(DataSet::kUniversal, kDb,
                 Placed(StoryArt::Body("Zae_ZaeSadAnim", Cast::kZaeSad, {}, 90, 70), 480, 245));
  // The happy Zae puts the pearl up past frame 97 of her special 21.
  data.AddSprite(DataSet::kUniversal, kDb,
                 Placed(StoryArt::Body("Zae_ZaeHappyAnim", Cast::kZae,
                                       {StoryArt::Special("puts the pearl up", 100, 15),
                                        StoryArt::Special("reaches out", 3), StoryArt::Special("gives the charm", 3)},
                                       90, 70),
                        480, 245));
  data.AddSprite(DataSet::kUniversal, kDb, Placed(StoryArt::Head("Zae_ZaeSadTalkies", Cast::kZaeSad), 510, 205));
  data.AddSprite(DataSet::kUniversal, kDb, Placed(StoryArt::Head("Zae_ZaeHappyTalkies", Cast::kZae), 510, 205));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Pebble("Zae_pebble", 0xFFC0E0FFu));
  SpriteSpec pearl;
  pearl.name = "Zae_Pearl";
  pearl.width = 36;
  pearl.height = 24;
  pearl.color = 0xFFF8F0F0u;
  pearl.shape = SpriteSpec::Shape::kEllipse;
  pearl.sequences = {Seq{1, 100, SpriteSpec::kHold, -1, "pearl"}};
  data.AddSprite(DataSet::kUniversal, kDb, pearl);
  // The frond: 0 swaying (loops), 1 coming loose (ends).
  SpriteSpec frond;
  frond.name = "Zae_Frond";
  frond.width = 30;
  frond.height = 110;
  frond.color = 0xFF40A040u;
  frond.sequences = {Seq{2, 300, SpriteSpec::kLoop, -1, "weed"},
                     Seq{3, 100, SpriteSpec::kStop, -1, "weed", false, "free"}};
  data.AddSprite(DataSet::kUniversal, kDb, frond);

  data.AddText(DataSet::kLanguage, kDb, "ZaeObjs.txt",
               Object("background", "back", "ZaeBack", 0, 0, 0) +
                   Object("character", "tuli", "Zae_Tuli", 260, 360, 20) +
                   Object("talkinghead", "tulihead", "Zae_TuliHead", 260, 360, 21) +
                   Object("character", "pufka", "Zae_Pufka", 120, 420, 18) +
                   Object("clickable", "pearl", "Zae_Pearl", 520, 140, 30, "rollovercursor = 1\r\n") +
                   Object("clickable", "frond", "Zae_Frond", 680, 300, 15, "rollovercursor = 1\r\n"));

  data.AddText(DataSet::kLanguage, kDb, "ZaeData.txt",
               "pebblepos = (80, 300) (380, 470) (620, 120)\r\n"
               "entrance = volcano southeast\r\n"
               "exit = 700 440 50 100 120 volcano southeast southeast\r\n");

  std::string conversations = "; Tuli's and Zae's conversations in Zae's room\r\n";
  std::vector<StoryArt::Line> lines;
  for (const Talk& talk : Talks()) {
    conversations += "conversation = " + std::to_string(talk.id) + "\r\n";
    // Zae speaks as the sad one (slot 1) until the Pearl, then as the happy
    // one (slot 2).
    const bool happyTalk = talk.id == 12 || (talk.id >= 13 && talk.id <= 15) || talk.id == 21 || talk.id >= 23;
    for (const StoryArt::Line& line : talk.lines) {
      const std::string speaker = line.speaker == "Tuli" ? "tuli" : (happyTalk ? "hzae" : "szae");
      conversations += "var = 1 " + speaker + " " + std::to_string(line.cue) + "\r\n";
      lines.push_back(line);
    }
  }
  data.AddText(DataSet::kLanguage, kDb, "ZaeConv.txt", conversations);
  StoryArt::AddLines(data, kDb, "ZaeCC", lines);
  StoryArt::AddSound(data, kDb, "ZORB_21710", 600, 523);
  StoryArt::AddSound(data, kDb, "fish_move_5", 200, 660);
  StoryArt::AddSound(data, kDb, "pebble_bounce", 150, 880);
  StoryArt::AddMusic(data, "theme_zae_22k", 1000, 262);
}

// The Ostra room (node 39), database "Ostra": the three backgrounds the room
// picks from (before the charms are given, after, and with the filter
// jammed); Tuli (his special 21 takes the charm, 22 hands over the frond,
// past frame 33) with his head; Ostra on the glass (special 21 peels off, 22
// reaches out, 23 gives the charm, 24 sticks back) with her head; the wall
// calendar and the frond Ostra keeps; the conversations of "OstraConv" with
// captions and voices; the peel and stick sounds, the room's music; the
// entrance from and the exit northeast back to the volcano room (node 38),
// which sends Tuli southwest to this room.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Ostra";

struct Talk {
  int id;
  std::vector<StoryArt::Line> lines;  // spoken in this order
};

int Cue(int id, int n) { return 13900 + id * 10 + n; }

std::vector<Talk> Talks() {
  auto tuli = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Tuli", text}; };
  auto ostra = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Ostra", text}; };
  return {
      {0, {tuli(0, 0, "Hello! Are you stuck to the glass?")}},
      {1, {tuli(1, 0, "Ostra would like something green.")}},
      {2, {tuli(2, 0, "Ostra's charm is on my bracelet.")}},
      {3, {tuli(3, 0, "Brom has all the charms now.")}},
      {4, {tuli(4, 0, "The filter is jammed. Ostra can hardly see.")}},
      {10, {ostra(10, 0, "Hello, little fish! I am Ostra. I like it up here.")}},
      {11, {ostra(11, 0, "Zae has a lovely frond. I would give anything for it.")}},
      {12, {ostra(12, 0, "My frond looks lovely, thank you.")}},
      {13, {ostra(13, 0, "All the charms together! How wonderful.")}},
      {14, {ostra(14, 0, "The water is so murky today.")}},
      {20, {ostra(20, 0, "That is my calendar. I keep track of every day.")}},
      {21, {ostra(21, 0, "Glorpo wants my calendar? He should read his letters first.")}},
      {22, {ostra(22, 0, "Glorpo has his message now. Take him my calendar.")}},
      {23, {ostra(23, 0, "I will make a new calendar.")}},
      {24, {ostra(24, 0, "A new page: the day Brom got all the charms.")}},
      {25, {ostra(25, 0, "I cannot even see my calendar in this murk.")}},
      {30, {ostra(30, 0, "A frond! For me? It is beautiful!")}},
      {31, {ostra(31, 0, "Here, take my charm. Thank you, Tuli!")}},
  };
}

SpriteSpec Placed(SpriteSpec sprite, int x, int y) {
  sprite.offsetX = x;
  sprite.offsetY = y;
  return sprite;
}

}  // namespace

void AddOstraTable(DataSet& data) {
  using StoryArt::Object;
  using Seq = SpriteSpec::Sequence;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("ostraBKG1", 0xFF305070u, RoomTitle(Node::kOstra)));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("ostraBKG2", 0xFF407090u, RoomTitle(Node::kOstra) + " - CHARMS"));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("ostraBKG3", 0xFF404830u, RoomTitle(Node::kOstra) + " - MURKY"));
  data.AddSprite(
      DataSet::kUniversal, kDb,
      StoryArt::Body("Ostra_Tuli", Cast::kTuli,
                     {StoryArt::Special("takes the charm", 4), StoryArt::Special("hands the frond", 40, 25)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Ostra_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Ostra_Ostra", Cast::kOstra,
                                {StoryArt::Special("peels off", 3), StoryArt::Special("reaches out", 3),
                                 StoryArt::Special("gives the charm", 3), StoryArt::Special("sticks back", 3)},
                                100, 100));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Ostra_OstraHead", Cast::kOstra));
  SpriteSpec calendar;
  calendar.name = "Ostra_Calendar";
  calendar.width = 50;
  calendar.height = 60;
  calendar.color = 0xFFF0F0E0u;
  calendar.sequences = {Seq{1, 100, SpriteSpec::kHold, -1, "calendar"}};
  data.AddSprite(DataSet::kUniversal, kDb, calendar);
  SpriteSpec frond;
  frond.name = "Ostra_Frond";
  frond.width = 30;
  frond.height = 110;
  frond.color = 0xFF40A040u;
  frond.sequences = {Seq{2, 300, SpriteSpec::kLoop, -1, "weed"}};
  data.AddSprite(DataSet::kUniversal, kDb, Placed(frond, 0, 0));

  // The room makes its own background "bg1".
  data.AddText(DataSet::kLanguage, kDb, "OstraObjs.txt",
               Object("character", "tuli", "Ostra_Tuli", 260, 360, 20) +
                   Object("talkinghead", "tulihead", "Ostra_TuliHead", 260, 360, 21) +
                   Object("character", "ostra", "Ostra_Ostra", 480, 160, 20) +
                   Object("talkinghead", "Ostrahead", "Ostra_OstraHead", 480, 160, 21) +
                   Object("clickable", "calendar", "Ostra_Calendar", 660, 120, 10, "rollovercursor = 1\r\n") +
                   Object("ambient", "frond", "Ostra_Frond", 600, 260, 15));

  data.AddText(DataSet::kLanguage, kDb, "OstraData.txt",
               "entrance = volcano northeast\r\n"
               "exit = 700 0 50 100 120 volcano northeast northeast\r\n");

  std::string conversations = "; Tuli's and Ostra's conversations in Ostra's room\r\n";
  std::vector<StoryArt::Line> lines;
  for (const Talk& talk : Talks()) {
    conversations += "conversation = " + std::to_string(talk.id) + "\r\n";
    for (const StoryArt::Line& line : talk.lines) {
      const std::string speaker = line.speaker == "Tuli" ? "tuli" : "ostra";
      conversations += "var = 1 " + speaker + " " + std::to_string(line.cue) + "\r\n";
      lines.push_back(line);
    }
  }
  data.AddText(DataSet::kLanguage, kDb, "OstraConv.txt", conversations);
  StoryArt::AddLines(data, kDb, "OstraCC", lines);
  StoryArt::AddSound(data, kDb, "ostra_peel", 250, 330);
  StoryArt::AddSound(data, kDb, "ostra_stick", 250, 294);
  StoryArt::AddSound(data, kDb, "fish_move_5", 200, 660);
  StoryArt::AddMusic(data, "theme_ostra_22k", 1000, 233);
}

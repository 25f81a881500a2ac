// The volcano room (node 38), database "Volcano": Tuli (his special 21 takes
// the pebble bag) and Brom (his specials 5 and 6 give it; he does not leave)
// with their heads; the closed ways "faketikiexit" (southeast) and
// "fakefilterexit" (northeast) over the exits they stand for, and the bubbles
// "filterbubbles" that show while the filter way is open; the conversations of
// "volcanoConv" with captions and voices; the story movies "Initiation",
// "EscapePlan" and "ClogFilter"; the entrances and exits: southeast to the
// tiki game (node 42), northeast into the filter (node 40), southwest back to
// Brom's task (node 29), and the ways to the tank characters' rooms.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MovieArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Volcano";

struct Talk {
  int id;
  std::vector<StoryArt::Line> lines;  // spoken in this order
};

// The cue of line `n` of conversation `id`.
int Cue(int id, int n) { return 11400 + id * 10 + n; }

std::vector<Talk> Talks() {
  auto tuli = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Tuli", text}; };
  auto brom = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Brom", text}; };
  std::vector<Talk> talks = {
      {0, {tuli(0, 0, "I have no charms for the bracelet yet.")}},
      {1, {brom(1, 0, "Bring me the bracelet with all six charms, Tuli.")}},
      {2, {brom(2, 0, "Not yet, Tuli. The bracelet needs all six charms.")}},
      {3, {brom(3, 0, "All six charms! You are ready for the initiation."), tuli(3, 1, "Hooray!")}},
      {4, {brom(4, 0, "You won at the tiki! Take this pebble bag."), tuli(4, 1, "Thank you, Brom!")}},
      {5, {brom(5, 0, "Now swim southeast to the tiki.")}},
      {6, {brom(6, 0, "The tiki waits for you to the southeast.")}},
      {7, {tuli(7, 0, "First I must win at the tiki.")}},
      {8, {brom(8, 0, "The filter is to the northeast. Hurry!")}},
      {9, {tuli(9, 0, "The way to the filter is open.")}},
      {10, {tuli(10, 0, "I cannot go this way yet.")}},
      {11, {tuli(11, 0, "I need all five pebbles in the bag first.")}},
      {12, {tuli(12, 0, "The filter is jammed. No need to go there.")}},
      {13, {tuli(13, 0, "All six charms! I should show Brom my bracelet.")}},
      {25, {brom(25, 0, "All five pebbles! The way to the filter is open."), tuli(25, 1, "Here I go!")}},
      {30, {brom(30, 0, "Fill the bag with the five shaped pebbles.")}},
      {31, {tuli(31, 0, "All five pebbles! I should show Brom the bag.")}},
      {32, {tuli(32, 0, "Some pebbles are still missing.")}},
      {40, {tuli(40, 0, "We did it, the filter is jammed!")}},
      {41, {brom(41, 0, "Well done, Tuli. Now tell the others.")}},
      {42, {brom(42, 0, "The filter is jammed! Now we wait."), tuli(42, 1, "I will tell Belvan.")}},
  };
  // The bag shown with fewer than five pebbles: Brom counts them.
  static const char* const kCounts[] = {"The bag is empty. Find the five pebbles.",
                                        "One pebble. Four are still missing.", "Two pebbles. Three are still missing.",
                                        "Three pebbles. Two are still missing.", "Four pebbles. Just one more!"};
  for (int count = 0; count < 5; ++count) talks.push_back({20 + count, {brom(20 + count, 0, kCounts[count])}});
  return talks;
}

}  // namespace

void AddVolcanoTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("VolcanoBack", 0xFF503828u, RoomTitle(Node::kVolcano)));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Volcano_Tuli", Cast::kTuli, {StoryArt::Special("takes the bag", 4)}));
  SpriteSpec brom = StoryArt::Body("Volcano_Brom", Cast::kBrom, {}, 110, 70);
  brom.sequences[5] = StoryArt::Special("shows the bag", 4);
  brom.sequences[6] = StoryArt::Special("gives the bag", 3);
  data.AddSprite(DataSet::kUniversal, kDb, brom);
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Volcano_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Volcano_BromHead", Cast::kBrom));
  // The closed ways to the tikis (southeast) and into the filter (northeast).
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Way("Volcano_TikiWayClosed", 0x80806040u, 110, 120, 3, "tikis closed"));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Way("Volcano_FilterWayClosed", 0x80806040u, 110, 120, 1, "filter closed"));
  SpriteSpec bubbles;
  bubbles.name = "Volcano_FilterBubbles";
  bubbles.width = 100;
  bubbles.height = 120;
  bubbles.shape = SpriteSpec::Shape::kEllipse;
  bubbles.color = 0x80C0F0FFu;
  bubbles.sequences = {SpriteSpec::Sequence{3, 200, SpriteSpec::kLoop, -1, "bubbles"}};
  data.AddSprite(DataSet::kUniversal, kDb, bubbles);

  data.AddText(
      DataSet::kLanguage, kDb, "VolcanoObjs.txt",
      Object("background", "back", "VolcanoBack", 0, 0, 0) + Object("character", "tuli", "Volcano_Tuli", 260, 360, 20) +
          Object("talkinghead", "tulihead", "Volcano_TuliHead", 260, 360, 21) +
          Object("character", "brom", "Volcano_Brom", 440, 280, 20) +
          Object("talkinghead", "bromhead", "Volcano_BromHead", 440, 280, 21) +
          Object("clickable", "faketikiexit", "Volcano_TikiWayClosed", 660, 370, 40, "rollovercursor = 29\r\n") +
          Object("clickable", "fakefilterexit", "Volcano_FilterWayClosed", 680, 60, 40, "rollovercursor = 29\r\n") +
          Object("ambient", "filterbubbles", "Volcano_FilterBubbles", 680, 60, 39));

  // The exit areas of the tiki and filter ways lie over their closed ways.
  data.AddText(DataSet::kLanguage, kDb, "VolcanoData.txt",
               "entrance = objectives north\r\n"
               "entrance = tikisequence southeast\r\n"
               "entrance = filter northeast\r\n"
               "entrance = pufka west\r\n"
               "entrance = glorpo north\r\n"
               "entrance = bubbles east\r\n"
               "entrance = scuvell south\r\n"
               "entrance = zae northwest\r\n"
               "entrance = ostra southwest\r\n"
               "exit = 660 370 50 100 120 tikisequence southeast southeast\r\n"
               "exit = 680 60 50 100 120 enterfilter northeast northeast\r\n"
               "exit = 0 220 50 50 160 pufka west west\r\n"
               "exit = 300 0 50 200 50 glorpo north north\r\n"
               "exit = 750 220 50 50 160 bubbles east east\r\n"
               "exit = 300 550 50 200 50 scuvell south south\r\n"
               "exit = 0 0 50 100 120 zae northwest northwest\r\n"
               "exit = 0 440 50 100 120 ostra southwest southwest\r\n");

  const std::vector<Talk> talks = Talks();
  std::string conversations = "; Tuli's and Brom's conversations in the volcano room\r\n";
  std::vector<StoryArt::Line> lines;
  for (const Talk& talk : talks) {
    conversations += "conversation = " + std::to_string(talk.id) + "\r\n";
    for (const StoryArt::Line& line : talk.lines) {
      const std::string speaker = line.speaker == "Tuli" ? "tuli" : "brom";
      conversations += "var = 1 " + speaker + " " + std::to_string(line.cue) + "\r\n";
      lines.push_back(line);
    }
  }
  data.AddText(DataSet::kLanguage, kDb, "volcanoConv.txt", conversations);
  StoryArt::AddLines(data, kDb, "VolcanoCC", lines);

  // The three story movies of the room, short, with sound.
  data.SetForm(DataSet::kUniversal, "Movies", DataSet::Form::kFolder);
  MovieSpec movie;
  movie.width = 160;
  movie.height = 120;
  movie.frames = 5;
  movie.framesPerSecond = 10;
  for (const char* name : {"Initiation", "EscapePlan", "ClogFilter"}) {
    data.AddFile(DataSet::kUniversal, "Movies", std::string(name) + ".bik", MovieArt::Make(movie));
  }
}

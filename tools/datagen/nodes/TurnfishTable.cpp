// The turn-fish game (node 46), database "Turnfish": Tuli's intro animation
// "tuli" (0 goes on into 1, which ends), Belvan "belvan" (0-6, each ending:
// behind the fish, forward, in front, back, and the win), four schools of two
// fish ("FishType" lines, red, green, blue and gold) with their places
// ("fishpos" lines, more than there are fish), the fish sprites (0 arriving, 2
// leaving, 3 turning and 6 turning back end; 1 swimming, 4 turned and 5 turned
// and swimming on loop; 7 absent holds), the exit and replay buttons, the level
// display's art, the click, crowd, cheer and swim sounds, the win music, the
// theme music and the lines of the game.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MiniGameArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Turnfish";

struct School {
  const char* colour;
  uint32_t argb;
};
constexpr School kSchools[] = {
    {"red", 0xFFD04040u}, {"green", 0xFF40C060u}, {"blue", 0xFF4060D0u}, {"gold", 0xFFD0B040u}};
constexpr int kFishPerSchool = 2;
constexpr int kPlaces = 10;
// A turned fish swims on at its next animation step, so a school counts only
// when all its fish are turned within one step window (and their turn, up to
// two sequences of 160 ms, is through). A child clicks about 0.3 s apart: the
// window holds a round of all eight fish at that pace (2.1 s and the turn),
// and even at the fastest speed (half the step) a pair at that pace started in
// the first half of a window. The interval is three steps: the second fish of
// a school, which comes one interval after the first, then steps with it, and
// the story's count of animation steps meets 20 exactly (the four first fish
// step three times, then all eight at once), where the game weighs the clicks
// and sets its speed.
constexpr int kStepMs = 3000;
constexpr int kIntervalMs = 3 * kStepMs;
constexpr int kSpreadMs = 500;

SpriteSpec FishSprite(const School& school) {
  SpriteSpec fish;
  fish.name = std::string("turnfish_") + school.colour;
  fish.width = 90;
  fish.height = 50;
  fish.shape = SpriteSpec::Shape::kEllipse;
  fish.color = school.argb;
  // A fish says its colour. Turned round it shows its other side in large
  // words over its colour: "turned!" while the turn counts for its school,
  // "turn again" once it swam on turned (the school's other fish came too
  // late), where a click makes it count again.
  using Seq = SpriteSpec::Sequence;
  fish.label = school.colour;
  const auto side = [&school](const char* words) {
    return Seq{2, 80, SpriteSpec::kLoop, -1, words, false, school.colour};
  };
  fish.sequences = {
      Seq::Doing(2, 80, SpriteSpec::kStop, ""),
      Seq::Doing(2, 80, SpriteSpec::kLoop, ""),
      Seq::Doing(2, 80, SpriteSpec::kStop, ""),
      Seq::Doing(2, 80, SpriteSpec::kStop, "turns"),
      side("turned!"),
      side("turn again"),
      Seq::Doing(2, 80, SpriteSpec::kStop, "turns back"),
      Seq{1, 100, SpriteSpec::kHold, -1, " "},
  };
  return fish;
}

std::vector<StoryArt::Line> Lines() {
  auto belvan = [](int cue, const char* text) { return StoryArt::Line{cue, "Belvan", text}; };
  auto tuli = [](int cue, const char* text) { return StoryArt::Line{cue, "Tuli", text}; };
  return {
      tuli(25400, "Turn them all!"),
      belvan(25401, "Every fish of a colour at once."),
      tuli(25402, "Quick, before they turn back!"),
      belvan(25410, "Look at them go."),
      tuli(25420, "So many fish!"),
      belvan(25430, "Click a fish to turn it."),
      tuli(25440, "The red ones are fast."),
      belvan(25450, "Watch the blue ones."),
      tuli(25460, "Here comes another."),
      belvan(25470, "Keep going, Tuli."),
      tuli(25480, "I can do this."),
      belvan(25490, "The gold ones shine."),
      tuli(25500, "Turn, fish, turn!"),
      belvan(25510, "Almost there."),
      tuli(25520, "Green, green, green!"),
      belvan(25530, "A whole school at once."),
      tuli(25540, "They keep swimming away."),
      belvan(25550, "Together, all together."),
      tuli(25551, "Wait for me!"),
      belvan(25560, "The groupers are watching."),
      tuli(25570, "Nearly!"),
      belvan(25580, "Again, Tuli."),
      tuli(25590, "Whee!"),
      belvan(25591, "Nice turn."),
      belvan(25640, "A whole school!"),
      tuli(25660, "That school is done!"),
      belvan(25670, "You turned them all!"),
      tuli(25680, "The groupers are free!"),
      belvan(25690, "Let us go, Tuli."),
      tuli(25700, "Hooray!"),
  };
}

}  // namespace

void AddTurnfishTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  // The title above the rows of fish (their places from 100 down), below the
  // caption bar.
  SpriteSpec back = StoryArt::Backdrop("TurnfishBack", 0xFF183850u, RoomTitle(Node::kTurnfish));
  back.labelArea = {0, 44, 800, 52};
  data.AddSprite(DataSet::kUniversal, kDb, back);
  using Seq = SpriteSpec::Sequence;
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Figure("Turnfish_Tuli", Cast::kTuli, 88, 60,
                                  {Seq::Doing(3, 100, SpriteSpec::kChain, "here I come", 1),
                                   Seq::Doing(2, 100, SpriteSpec::kStop, "ready")}));
  // Belvan swims behind the fish, forward, in front of them and back.
  std::vector<Seq> belvan;
  for (const char* note : {"behind", "swims on", "swims on", "in front", "swims back", "swims back", "hooray"}) {
    belvan.push_back(Seq::Doing(2, 200, SpriteSpec::kStop, note));
  }
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Figure("Turnfish_Belvan", Cast::kBelvan, 110, 70, belvan));

  std::string objects = "; the turn-fish game\r\n" + Object("background", "back", "TurnfishBack", 0, 0, 0) +
                        Object("ambient", "tuli", "Turnfish_Tuli", 360, 480, 90) +
                        Object("ambient", "belvan", "Turnfish_Belvan", 600, 470, 3);
  objects += MiniGameArt::AddButtons(data, kDb, "Turnfish_");
  data.AddText(DataSet::kLanguage, kDb, "TurnfishObjs.txt", objects);

  std::string room =
      "; the places of the fish (shifted by 50, 100), then one school per line:\r\n"
      "; name count sprite interval step spread (ms)\r\n";
  for (int p = 0; p < kPlaces; ++p) {
    room += "fishpos = " + std::to_string(20 + (p % 5) * 150) + " " + std::to_string(p < 5 ? 0 : 150) + "\r\n";
  }
  for (const School& school : kSchools) {
    data.AddSprite(DataSet::kUniversal, kDb, FishSprite(school));
    room += std::string("FishType = ") + school.colour + " " + std::to_string(kFishPerSchool) + " turnfish_" +
            school.colour + " " + std::to_string(kIntervalMs) + " " + std::to_string(kStepMs) + " " +
            std::to_string(kSpreadMs) + "\r\n";
  }
  data.AddText(DataSet::kLanguage, kDb, "TurnfishData.txt", room);

  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::Digits());
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::DisplayBackground("turn_level", "level"));

  for (int i = 1; i <= 4; ++i) StoryArt::AddSound(data, kDb, "turnfish_0" + std::to_string(i), 120, 500 + 100 * i);
  StoryArt::AddSound(data, kDb, "turnfish_crowd", 600, 180);
  StoryArt::AddSound(data, kDb, "grouper_whoo", 500, 700);
  StoryArt::AddSound(data, kDb, "belvanswim", 300, 250);
  StoryArt::AddSound(data, kDb, "Turnfish_win_music", 2000, 392);
  StoryArt::AddMusic(data, "turnfish_theme_music", 1000, 294);
  StoryArt::AddLines(data, kDb, "Turnfish_CC", Lines());
}

// The moonfish room (node 23), database "Moonfish": Belvan (his special 7 is
// his swim out east) and Lusa (her special 21 ends) with their heads, the
// school "Moonfish" (sequences 0-15 in groups of three: 1 points, 3 ends,
// n forms, n + 1 holds and n + 2 rests for the shapes 4, 7, 10 and 13), the
// east way out "eastexit", the hint interval "timertime", the entrances from
// nodes 21 and 24, the exits southwest to node 21 and east to node 24 (its
// area lies off screen: "eastexit" leads there), captions and voices, and the
// music. Lusa's line 14792 has no voice of its own: it plays "placeholder".
#include <string>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Moonfish";

// The four shapes the school makes (from its sequence 4 on, three sequences
// each), as Lusa names them.
constexpr const char* kShapes[] = {"a star", "a heart", "a wave", "a bubble"};

SpriteSpec School() {
  using Seq = SpriteSpec::Sequence;
  SpriteSpec school;
  school.name = "Moonfish_School";
  school.width = 160;
  school.height = 100;
  school.shape = SpriteSpec::Shape::kEllipse;
  school.color = 0xFFC0C0E0u;
  school.label = "moonfish";
  school.sequences = {Seq::Doing(2, 400, SpriteSpec::kLoop, ""), Seq::Doing(2, 300, SpriteSpec::kLoop, "an arrow"),
                      Seq::Doing(2, 300, SpriteSpec::kLoop, "an arrow"),
                      Seq::Doing(3, 150, SpriteSpec::kStop, "turns")};
  for (const char* shape : kShapes) {
    const int first = static_cast<int>(school.sequences.size());
    school.sequences.push_back(Seq::Doing(3, 120, SpriteSpec::kChain, shape, first + 1));
    school.sequences.push_back(Seq::Doing(2, 300, SpriteSpec::kLoop, shape));
    school.sequences.push_back(Seq::Doing(3, 120, SpriteSpec::kHold, "rests"));
  }
  return school;
}

}  // namespace

void AddMoonfishTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("MoonfishBack", 0xFF0C3050u, RoomTitle(Node::kMoonfish)));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Moonfish_Belvan", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Moonfish_Lusa", Cast::kLusa, {StoryArt::Special("waves", 4)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Moonfish_BelvanHead", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Moonfish_LusaHead", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, School());
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Way("Moonfish_EastWay", 0x80A0E0FFu, 100, 240, 2, StoryArt::kExitLabel));

  data.AddText(DataSet::kLanguage, kDb, "MoonfishObjs.txt",
               Object("background", "back", "MoonfishBack", 0, 0, 0) +
                   Object("character", "belvan", "Moonfish_Belvan", 200, 360, 20) +
                   Object("talkinghead", "belvanhead", "Moonfish_BelvanHead", 200, 360, 21) +
                   Object("character", "lusa", "Moonfish_Lusa", 340, 380, 20) +
                   Object("talkinghead", "lusahead", "Moonfish_LusaHead", 340, 380, 21) +
                   Object("clickable", "Moonfish", "Moonfish_School", 480, 140, 15, "rollovercursor = 29\r\n") +
                   Object("clickable", "eastexit", "Moonfish_EastWay", 700, 180, 40, "rollovercursor = 4\r\n"));

  data.AddText(DataSet::kLanguage, kDb, "MoonfishData.txt",
               "; the hint line repeats after this many milliseconds without a click\r\n"
               "timertime = 12000\r\n"
               "entrance = abyss southwest\r\n"
               "entrance = jellyfish east\r\n"
               "exit = 0 440 50 160 100 abyss southwest southwest\r\n"
               "; the way east is the object \"eastexit\"; its exit area lies off screen\r\n"
               "exit = -100 -100 50 1 1 jellyfish east east\r\n");

  std::vector<StoryArt::Line> lines = {
      {14281, "Lusa", "Look at the moonfish! Click on them."},
      {14290, "Lusa", "They are making a shape!"},
      {14300, "Belvan", "Do it again!"},
      {14310, "Lusa", "Another shape!"},
      {14320, "Belvan", "They like us."},
      {14330, "Lusa", "Look, they open the way east!"},
      {14340, "Lusa", "They want to show us something."},
      {14350, "Lusa", "An arrow!"},
      {14360, "Belvan", "It points to the east."},
      {14370, "Lusa", "Then that is our way."},
      {14380, "Lusa", "Thank you, moonfish!"},
      {14390, "Belvan", "Let us swim east."},
      {14791, "Lusa", "Goodbye, moonfish!"},
      {14792, "Lusa", "Belvan, wait for me!", false},
      {14793, "Belvan", "Hurry up, Lusa!"},
      {14794, "Lusa", "I am coming!"},
      {14800, "Belvan", "The turtles were faster than the moonfish."},
      {14810, "Belvan", "I still think of the turtles."},
      {14820, "Lusa", "The turtles told us about the filter."},
      {14830, "Lusa", "We should help Tuli."},
      {14840, "Lusa", "The moonfish glow like the moon."},
      {10160, "Belvan", "What a big school of fish."},
      {13680, "Belvan", "They shine!"},
      {13820, "Lusa", "I love moonfish."},
      {13810, "Lusa", "Click on them, Belvan."},
  };
  // The four shapes: each speech in two wordings, 50 apart.
  for (int shape = 0; shape < 4; ++shape) {
    const int high = 14450 + 100 * shape;
    for (int low = 0; low < 2; ++low) {
      const int base = high - 50 * low;
      const std::string lusa = std::string("They make ") + kShapes[shape] + (low ? "." : "!");
      lines.push_back({base, "Lusa", lusa});
      lines.push_back({base + 10, "Belvan", low ? "It changes." : "Look how it changes."});
      lines.push_back({base + 20, "Lusa", low ? "Pretty." : "How pretty!"});
      lines.push_back({base + 30, "Belvan", low ? "Yes." : "Yes, very pretty."});
      lines.push_back({base + 40, "Lusa", low ? "They rest." : "Now they rest."});
    }
  }
  StoryArt::AddLines(data, kDb, "MoonfishCC", lines);

  StoryArt::AddMusic(data, "Moonfish_music", 1000, 392);
}

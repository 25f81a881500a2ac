// The test screen (node 99): database "TestNode", art in universal (folder),
// its object file "TestObjs" in eng_usa (archive).
#include <utility>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

// Fills in the five fields that the sprites below all need. Label and sequences keep their
// SpriteSpec defaults, so each caller sets its own before passing the copy to AddSprite.
SpriteSpec Sprite(const char* name, int width, int height, uint32_t color, SpriteSpec::Shape shape) {
  SpriteSpec spec;
  spec.name = name;
  spec.width = width;
  spec.height = height;
  spec.color = color;
  spec.shape = shape;
  return spec;
}

}  // namespace

// Registers the sprites under kUniversal and then one object text under kLanguage, both in the
// database "TestNode". The two halves meet only by sprite name: the third word of a bracketed
// header, as in "[ambient Fish TestFish]", has to match a name registered here, so rename both
// together.
void AddTestNodeTable(DataSet& data) {
  data.SetForm(DataSet::kUniversal, "TestNode", DataSet::Form::kFolder);
  data.SetForm(DataSet::kLanguage, "TestNode", DataSet::Form::kArchive);

  data.AddSprite(DataSet::kUniversal, "TestNode",
                 StoryArt::Backdrop("TestBackground", 0xFF102840u, RoomTitle(Node::kTest)));

  // Buttons: normal, pressed and hover looks, each pulsing over four frames.
  for (const auto& [name, label] : {std::pair{"TestButton", "button"}, {"TestExit", "exit"}, {"TestGo", "again"}}) {
    SpriteSpec button = Sprite(name, 120, 40, 0xFFE0C040u, SpriteSpec::Shape::kBox);
    button.label = label;
    // assign replaces whatever list the spec held with three equal entries, so the looks share
    // timing and differ only by their index.
    button.sequences.assign(3, SpriteSpec::Sequence{4, 150, SpriteSpec::kLoop, -1, ""});
    data.AddSprite(DataSet::kUniversal, "TestNode", button);
  }

  // A pearl that vanishes when clicked: idle (looping), then its vanishing.
  SpriteSpec pearl = Sprite("TestPearl", 64, 64, 0xFFF0F0F0u, SpriteSpec::Shape::kEllipse);
  // Order matters: index 0 is the looping idle, index 1 the three-frame vanishing, which stops
  // instead of looping.
  pearl.sequences = {SpriteSpec::Sequence{2, 300, SpriteSpec::kLoop, -1, "pearl"},
                     SpriteSpec::Sequence{3, 100, SpriteSpec::kStop, -1, "pop"}};
  data.AddSprite(DataSet::kUniversal, "TestNode", pearl);

  // Unlike the buttons, the fish carries its caption in its sequence and leaves the sprite's label
  // unset.
  SpriteSpec fish = Sprite("TestFish", 96, 48, 0xFFFF8030u, SpriteSpec::Shape::kEllipse);
  fish.sequences = {SpriteSpec::Sequence{4, 200, SpriteSpec::kLoop, -1, "fish"}};
  data.AddSprite(DataSet::kUniversal, "TestNode", fish);

  // The compiler joins these literals into one string, so each piece needs its own \r\n; without
  // it, "x = 100" and "y = 100" would run together as "x = 100y = 100".
  data.AddText(DataSet::kLanguage, "TestNode", "TestObjs.txt",
               "; The test screen: every object acts by itself.\r\n"
               "[background testBack TestBackground]\r\n"
               "z = 0\r\n"
               "\r\n"
               "[gamebutton Button1 TestButton]\r\n"
               "x = 100\r\n"
               "y = 100\r\n"
               "z = 10\r\n"
               "rollovercursor = 1\r\n"
               "clicksound = ButtonDown\r\n"
               "\r\n"
               "[changenodebutton GoTest TestGo]\r\n"
               "x = 100\r\n"
               "y = 160\r\n"
               "z = 10\r\n"
               "rollovercursor = 1\r\n"
               "targetnode = test\r\n"
               "\r\n"
               "[exitbutton ExitBut TestExit]\r\n"
               "x = 660\r\n"
               "y = 540\r\n"
               "z = 10\r\n"
               "rollovercursor = 1\r\n"
               "\r\n"
               "[vanishingclickpoint Pearl TestPearl]\r\n"
               "x = 400\r\n"
               "y = 300\r\n"
               "z = 20\r\n"
               "\r\n"
               "[ambient Fish TestFish]\r\n"
               "x = 500\r\n"
               "y = 120\r\n"
               "z = 5\r\n"
               "vx = 20\r\n"
               "\r\n"
               "[text Label1 none]\r\n"
               "x = 100\r\n"
               "y = 40\r\n"
               "z = 30\r\n"
               "text = Test screen, node 99\r\n"
               "color = 0xFFFFFFFF\r\n");
}

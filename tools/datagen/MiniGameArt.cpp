#include "tools/datagen/MiniGameArt.h"

#include "tools/datagen/StoryArt.h"

namespace MiniGameArt {

SpriteSpec Digits() {
  SpriteSpec digits;
  digits.name = "numbers";
  digits.width = 18;
  digits.height = 24;
  digits.color = 0xFFFFFFFFu;
  digits.sequences.clear();
  for (int d = 0; d < 10; ++d) {
    digits.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, std::to_string(d)});
  }
  return digits;
}

SpriteSpec DisplayBackground(const std::string& name, const std::string& label) {
  SpriteSpec background;
  background.name = name;
  background.width = 90;
  background.height = 70;
  background.color = 0xFF102040u;
  background.label = label;
  return background;
}

std::string AddButtons(DataSet& data, const std::string& db, const std::string& prefix) {
  for (const char* kind : {"Exit", "Replay"}) {
    SpriteSpec button;
    button.name = prefix + kind;
    button.width = 80;
    button.height = 40;
    button.color = 0xFFA0A040u;
    button.label = kind;
    button.sequences.assign(3, SpriteSpec::Sequence{});
    data.AddSprite(DataSet::kUniversal, db, button);
  }
  const std::string extra = "rollovercursor = 1\r\nclicksound = buttondown\r\n";
  return StoryArt::Object("gamebutton", "exitbut", prefix + "Exit", 10, 550, 60, extra) +
         StoryArt::Object("gamebutton", "replaybut", prefix + "Replay", 10, 550, 60, extra);
}

}  // namespace MiniGameArt

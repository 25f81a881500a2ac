/*
 * Builds the sprite specs mini-games have in common and registers their two leave buttons. The
 * specs are plain values; only AddButtons touches a DataSet.
 */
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
  // The list was cleared first, so a sequence's index equals the digit it shows.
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
  LabelAboveDigits(background);
  return background;
}

// On the 70 pixel high background this leaves 70 - 38 = 32 pixels, enough for the 24 pixel digits.
void LabelAboveDigits(SpriteSpec& background) { background.labelArea = {0, 0, background.width, 38}; }

SpriteSpec ExitButton(const std::string& name, int way) {
  return StoryArt::Way(name, 0xFFA0A040u, kButtonWidth, kButtonHeight, way, StoryArt::kExitLabel, 3);
}

SpriteSpec ReplayButton(const std::string& name, int way) {
  return StoryArt::Way(name, 0xFF40A0C0u, kButtonWidth, kButtonHeight, way, StoryArt::kBackLabel, 3);
}

// Sprite failures are left in the data set's errors; the returned text must still go into the
// caller's object file. The y position is 600 - 60 - 5 = 535.
std::string AddButtons(DataSet& data, const std::string& db, const std::string& prefix) {
  data.AddSprite(DataSet::kUniversal, db, ExitButton(prefix + "Exit", 6));
  data.AddSprite(DataSet::kUniversal, db, ReplayButton(prefix + "Replay", 6));
  const std::string extra = "rollovercursor = 1\r\nclicksound = buttondown\r\n";
  return StoryArt::Object("gamebutton", "exitbut", prefix + "Exit", 10, 600 - kButtonHeight - 5, 60, extra) +
         StoryArt::Object("gamebutton", "replaybut", prefix + "Replay", 10, 600 - kButtonHeight - 5, 60, extra);
}

}  // namespace MiniGameArt

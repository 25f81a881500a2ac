// The inventory HUDs (database "Hud"): the two inventory boxes, the switch
// buttons and their flashing twins, the replay button, the item icons (each
// image carries its place in the box; sequence 0 rests, 1 is the pick-up, and
// the Scuvell charm has 2 resting under and 3 picked up under the Glorpo
// charm), the blink and pick-up sounds, the item lines and their captions
// "hudCC". The quit-to-sign-in button, which the sign-in screen shows too,
// lies in "Global".
#include <string>

#include "tools/datagen/DataTables.h"
#include "tools/datagen/SoundArt.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Hud";

SpriteSpec Art(const std::string& name, int x, int y, int width, int height, uint32_t color) {
  SpriteSpec spec;
  spec.name = name;
  spec.offsetX = x;
  spec.offsetY = y;
  spec.width = width;
  spec.height = height;
  spec.color = color;
  return spec;
}

// An icon: its name on it (or `label`), "got it" (or "!" on the small ones)
// while it is picked up.
SpriteSpec Icon(const std::string& name, int x, int y, int size, uint32_t color, const std::string& label = "") {
  SpriteSpec icon = Art(name, x, y, size, size, color);
  icon.shape = SpriteSpec::Shape::kEllipse;
  icon.label = label;
  icon.sequences = {SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, ""},
                    SpriteSpec::Sequence{3, 100, SpriteSpec::kChain, 0, size >= 40 ? "got it" : "!"}};
  return icon;
}

SpriteSpec ButtonArt(const std::string& name, int x, int y, int width, int height, uint32_t color,
                     const std::string& label) {
  SpriteSpec button = Art(name, x, y, width, height, color);
  button.label = label;
  button.sequences.assign(3, SpriteSpec::Sequence{});
  return button;
}

}  // namespace

void AddHudTable(DataSet& data) {
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, "Global", ButtonArt("QuitToSignInBut", 10, 540, 80, 50, 0xFFC06040u, "quit"));

  SpriteSpec belvanBox = Art("BelvanInventoryBox", 200, 520, 400, 80, 0xC0304060u);
  belvanBox.label = " ";
  data.AddSprite(DataSet::kUniversal, kDb, belvanBox);
  SpriteSpec tuliBox = Art("TuliInventoryBox", 110, 516, 580, 84, 0xC0603040u);
  tuliBox.label = " ";
  data.AddSprite(DataSet::kUniversal, kDb, tuliBox);

  for (const auto& [name, label] : {std::pair{"SwitchToTuliBut", "to Tuli"}, {"SwitchToBelvanBut", "to Belvan"}}) {
    data.AddSprite(DataSet::kUniversal, kDb, ButtonArt(name, 720, 10, 70, 50, 0xFF40C0A0u, label));
    data.AddSprite(DataSet::kUniversal, kDb,
                   ButtonArt(std::string(name) + "_flash", 720, 10, 70, 50, 0xFFF0F040u, std::string(label) + "!"));
  }
  SpriteSpec replay = ButtonArt("ReplayBut", 0, 0, 80, 60, 0xFF40A0C0u, "play again");
  replay.sdlVariant = false;
  data.AddSprite(DataSet::kUniversal, kDb, replay);

  // The ocean box: Mask, Address, Buddy.
  const char* ocean[] = {"mask", "address", "buddy"};
  for (int i = 0; i < 3; ++i)
    data.AddSprite(DataSet::kUniversal, kDb, Icon(ocean[i], 230 + 70 * i, 530, 56, 0xFF80C0F0u));

  // The tank box: the bracelet with the charms on it, six items, the bag with
  // the pebbles on it.
  data.AddSprite(DataSet::kUniversal, kDb, Icon("Bracelet", 120, 524, 64, 0xFFD0B060u));
  // The charms carry their owner's initial.
  const char* charms[] = {"PufkaCharm", "GlorpoCharm", "BubblesCharm", "ScuvellCharm", "OstraCharm", "ZaeCharm"};
  for (int i = 0; i < 6; ++i) {
    SpriteSpec charm =
        Icon(charms[i], 124 + (i % 3) * 20, 530 + (i / 3) * 26, 18, 0xFFF08080u, std::string(1, charms[i][0]));
    if (std::string(charms[i]) == "ScuvellCharm") {
      charm.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, "s"});
      charm.sequences.push_back(SpriteSpec::Sequence{3, 100, SpriteSpec::kChain, 2, "!"});
    }
    data.AddSprite(DataSet::kUniversal, kDb, charm);
  }
  const char* items[] = {"Keys", "Bubble", "Pearl", "Message", "Calendar", "Frond"};
  for (int i = 0; i < 6; ++i)
    data.AddSprite(DataSet::kUniversal, kDb, Icon(items[i], 200 + 62 * i, 530, 56, 0xFF80F0A0u));
  data.AddSprite(DataSet::kUniversal, kDb, Icon("PebbleBag", 590, 524, 64, 0xFFA08060u, "bag"));
  // The pebbles carry the first letters of their shapes.
  const char* pebbles[] = {"PebbleSquare", "PebbleSphere", "PebbleCylinder", "PebblePyramid", "PebbleDiamond"};
  for (int i = 0; i < 5; ++i) {
    const std::string shape = std::string(pebbles[i]).substr(6, 2);
    data.AddSprite(DataSet::kUniversal, kDb,
                   Icon(pebbles[i], 594 + (i % 3) * 20, 530 + (i / 3) * 26, 18, 0xFFC0C0C0u, shape));
  }

  data.AddFile(DataSet::kLanguage, kDb, "blink.wav", SoundArt::Tone(80, 1200));
  data.AddFile(DataSet::kLanguage, kDb, "pick_up_02.wav", SoundArt::Tone(150, 990));
  const int cues[] = {26330, 26340, 26341, 26350, 26360, 26370, 26380, 26390, 26400, 26410, 26420, 26430};
  std::string captions = "; what the heroes say about their items\r\n";
  for (int cue : cues) {
    const std::string text = "Item line " + std::to_string(cue) + ".";
    StoryArt::AddVoice(data, kDb, cue, text);
    captions += std::to_string(cue) + " Tuli " + text + "\r\n";
  }
  data.AddText(DataSet::kLanguage, kDb, "hudCC.txt", captions);
}

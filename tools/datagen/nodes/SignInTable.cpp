// The sign-in screen (node 2), database "SignIn": six portraits with their
// empty-slot buttons, the large portraits (one sequence per slot), the room
// pictures of saved slots (one sequence per room from node 4 on, each with
// the room's title), the play, delete, cheat, replay and captions buttons;
// art in universal (archive), the object, data and caption files and the
// voices in eng_usa (folder). Slots count from 1 on screen; the title sits
// above the portraits, left of the large portrait the screen places at
// (402, 66).
#include <string>
#include <utility>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/GlobalLine.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "SignIn";
// The picture of the room a slot was saved in, centred below the large
// portrait.
constexpr int kShotWidth = 160;
constexpr int kShotHeight = 100;
constexpr int kShotX = 402 + (240 - kShotWidth) / 2;

// The name of a slot's player, counting from 1.
std::string PlayerName(int slot) { return "player " + std::to_string(slot + 1); }

SpriteSpec Button(const std::string& name, int width, int height, uint32_t color, const std::string& label = "") {
  SpriteSpec spec;
  spec.name = name;
  spec.label = label;
  spec.width = width;
  spec.height = height;
  spec.color = color;
  // Normal, pressed and hover looks.
  spec.sequences.assign(3, SpriteSpec::Sequence{});
  return spec;
}

std::string Object(const std::string& kind, const std::string& name, const std::string& sprite, int x, int y, int z,
                   const std::string& extra = "") {
  return "[" + kind + " " + name + " " + sprite + "]\r\n" + "x = " + std::to_string(x) +
         "\r\ny = " + std::to_string(y) + "\r\nz = " + std::to_string(z) + "\r\n" + extra + "\r\n";
}

}  // namespace

void AddSignInTable(DataSet& data) {
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  SpriteSpec back = StoryArt::Backdrop("SignInBack", 0xFF1A4A6Au, RoomTitle(Node::kSignIn));
  back.labelArea = {0, 44, 400, 80};
  data.AddSprite(DataSet::kUniversal, kDb, back);

  std::string objects = "; the sign-in screen\r\n" + Object("background", "back", "SignInBack", 0, 0, 0);
  for (int slot = 0; slot < 6; ++slot) {
    const std::string number = std::to_string(slot);
    SpriteSpec portrait = Button("char" + number, 100, 140, 0xFFE0A040u);
    portrait.shape = SpriteSpec::Shape::kEllipse;
    portrait.label = PlayerName(slot);
    data.AddSprite(DataSet::kUniversal, kDb, portrait);
    SpriteSpec unused = Button("char" + number + "unused", 100, 140, 0xFF607080u);
    unused.label = "new player";
    data.AddSprite(DataSet::kUniversal, kDb, unused);
    objects += Object("gamebutton", "c" + number + "u", "char" + number, 40 + (slot % 3) * 120, 130 + (slot / 3) * 160,
                      5, "rollovercursor = 1\r\nclicksound = buttondown\r\n");
  }

  SpriteSpec large;
  large.name = "signInLrgPortraits";
  large.width = 240;
  large.height = 200;
  large.color = 0xFFF0C060u;
  large.sequences.clear();
  for (int slot = 0; slot < 6; ++slot) {
    large.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, PlayerName(slot)});
  }
  data.AddSprite(DataSet::kUniversal, kDb, large);

  // One picture per room a slot can be saved in (node 4 = sequence 0), with
  // the room's title.
  SpriteSpec shots;
  shots.name = "SignInScreenshots";
  shots.width = kShotWidth;
  shots.height = kShotHeight;
  shots.color = 0xFF3070A0u;
  shots.sdlVariant = false;
  shots.sequences.clear();
  for (int node = Node::kLusa1; node <= Node::kCredits; ++node) {
    if (RoomTitle(node).empty()) data.AddError("sign-in: node " + std::to_string(node) + " has no room title");
    shots.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, RoomTitle(node)});
  }
  data.AddSprite(DataSet::kUniversal, kDb, shots);

  SpriteSpec frame;
  frame.name = "SignInFrame";
  frame.width = 240;
  frame.height = 200;
  frame.color = 0x00000000u;
  frame.label = " ";
  frame.sdlVariant = false;
  data.AddSprite(DataSet::kUniversal, kDb, frame);
  SpriteSpec screenFrame = frame;
  screenFrame.name = "SignInScreenFrame";
  screenFrame.width = kShotWidth;
  screenFrame.height = kShotHeight;
  data.AddSprite(DataSet::kUniversal, kDb, screenFrame);

  data.AddSprite(DataSet::kUniversal, kDb, Button("SignInPlay", 120, 50, 0xFF40C040u, "play"));
  data.AddSprite(DataSet::kUniversal, kDb, Button("SignInDelete", 120, 50, 0xFFC04040u, "delete"));
  data.AddSprite(DataSet::kUniversal, kDb, Button("SignInCheat", 60, 30, 0xFF808080u, "cheat"));
  data.AddSprite(DataSet::kUniversal, kDb, Button("SignInReplay", 80, 60, 0xFF40A0C0u, "play again"));
  // The captions are the words at the top of the screen.
  SpriteSpec captions = Button("SignInCaptions", 80, 40, 0xFFC0C0C0u);
  captions.sequences = {SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, "words off"},
                        SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, "words on"}};
  data.AddSprite(DataSet::kUniversal, kDb, captions);

  objects += Object("clickable", "fakeportrait", "SignInFrame", 402, 66, 11, "rollovercursor = 1\r\n");
  objects += Object("ambient", "screenshot", "SignInScreenshots", kShotX, 290, 10);
  objects += Object("clickable", "fakescreen", "SignInScreenFrame", kShotX, 290, 11, "rollovercursor = 1\r\n");
  objects +=
      Object("gamebutton", "playbut", "SignInPlay", 600, 480, 10, "rollovercursor = 1\r\nclicksound = buttondown\r\n");
  objects += Object("gamebutton", "deletebut", "SignInDelete", 440, 480, 10,
                    "rollovercursor = 1\r\nclicksound = buttondown\r\n");
  objects +=
      Object("changenodebutton", "cheatbut", "SignInCheat", 730, 10, 10, "rollovercursor = 1\r\ntargetnode = test\r\n");
  objects += Object("changenodebutton", "replaybut", "SignInReplay", 712, 532, 10,
                    "rollovercursor = 1\r\ntargetnode = replay\r\n");
  objects += Object("clickable", "ccOnOff", "SignInCaptions", 120, 545, 10, "rollovercursor = 1\r\n");
  data.AddText(DataSet::kLanguage, kDb, "SignInObjs.txt", objects);
  data.AddText(DataSet::kLanguage, kDb, "SignInData.txt", "; the sign-in screen has no keys of its own\r\n");

  // The greeting and the buttons' hints (the replay button's voice is the
  // replay question's, in "Global"), and the voices of the quit and delete
  // questions, whose captions are in "Global".
  const std::pair<int, const char*> hints[] = {{26060, "Hello! Pick your player, then press play."},
                                               {26090, "Turn the words on or off."},
                                               {26181, "Delete this player."},
                                               {28000, "Play the games again."},
                                               {28010, "Stop playing."},
                                               {28020, "Play!"}};
  std::string hintCaptions = "; captions of the sign-in screen\r\n";
  for (const auto& [cue, text] : hints) {
    hintCaptions += std::to_string(cue) + " Tuli " + text + "\r\n";
    if (cue != 28000) StoryArt::AddVoice(data, kDb, cue, text);
  }
  data.AddText(DataSet::kLanguage, kDb, "SignInCC.txt", hintCaptions);
  for (int cue : {27900, 27950}) StoryArt::AddVoice(data, kDb, cue, GlobalLineText(cue));
}

// The tests' own mini-game (database "TestMiniGame"): the exit and replay
// buttons every mini-game has, a target to click, the digit sprite "numbers"
// (one sequence per digit 0-9) with a background for number displays, a
// tuning key without a built-in default ("goal") and the voiced question
// "play again?" (cue 29990). Art in universal, text and voices in eng_usa,
// both folders.
#include <string>

#include "tools/datagen/DataTables.h"
#include "tools/datagen/MiniGameArt.h"
#include "tools/datagen/StoryArt.h"

void AddTestMiniGameTable(DataSet& data) {
  using StoryArt::Object;
  constexpr const char* kDb = "TestMiniGame";
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kFolder);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("TestMiniGameBack", 0xFF204020u, "TEST GAME"));
  std::string objects = "; the tests' mini-game\r\n" + Object("background", "back", "TestMiniGameBack", 0, 0, 0);
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ExitButton("TestMiniGameExit", 2));
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ReplayButton("TestMiniGameReplay", 2));
  SpriteSpec target;
  target.name = "TestMiniGameTarget";
  target.label = "target";
  target.width = 80;
  target.height = 50;
  target.color = 0xFFA0A040u;
  target.sequences.assign(3, SpriteSpec::Sequence{});
  data.AddSprite(DataSet::kUniversal, kDb, target);
  const std::string button = "rollovercursor = 1\r\nclicksound = buttondown\r\n";
  objects += Object("gamebutton", "exitbut", "TestMiniGameExit", 680, 530, 10, button);
  objects += Object("gamebutton", "replaybut", "TestMiniGameReplay", 680, 530, 10, button);
  objects += Object("gamebutton", "target", "TestMiniGameTarget", 360, 270, 10, button);
  data.AddText(DataSet::kLanguage, kDb, "TestMiniGameObjs.txt", objects);
  data.AddText(DataSet::kLanguage, kDb, "TestMiniGameData.txt",
               "; tuning: clicks on the target that win, and a key with a default\r\n"
               "Goal = 3\r\n"
               "speed = 0x10\r\n");

  SpriteSpec digits;
  digits.name = "numbers";
  digits.width = 18;
  digits.height = 24;
  digits.color = 0xFFFFFFFFu;
  digits.sequences.clear();
  for (int d = 0; d < 10; ++d)
    digits.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, std::to_string(d)});
  data.AddSprite(DataSet::kUniversal, kDb, digits);
  SpriteSpec background;
  background.name = "TestMiniGameDigitsBG";
  background.width = 60;
  background.height = 32;
  background.color = 0xFF000040u;
  background.label = " ";
  data.AddSprite(DataSet::kUniversal, kDb, background);

  StoryArt::AddLines(data, kDb, "TestMiniGameCC", {{29990, "Tuli", "Play again?"}});
}

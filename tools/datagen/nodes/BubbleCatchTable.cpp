// The bubble-catch game (node 34), database "BubbleCatch": Tuli (his cheers
// after a won level are the specials 21, 22 and 23) with his head; the
// bubbles "catch_bubbles" (three sequences per type, small, medium, big,
// gold, blue, green, red, purple: rising loops, caught and popped end); the
// lights of the coloured bubbles caught ("gotgold" ... "gotpurple": 0 dark,
// 1 lit), the "hi" label, the backgrounds of the score and level displays
// and the digits "numbers"; the exit and replay buttons; the tuning of the
// ten levels in "CatchData" with the entrance from and the exit south back
// to Bubbles' room (node 32); the conversations of "CatchConv" and the
// cheers 20010-20030 with captions and voices; the sounds and the music.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MiniGameArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "BubbleCatch";

std::vector<StoryArt::Talk> Talks() {
  auto tuli = [](int id, int n, const char* text) { return StoryArt::Line{20100 + id * 10 + n, "Tuli", text}; };
  auto talk = [](int id, std::vector<StoryArt::Line> lines) { return StoryArt::Talk{id, 1, std::move(lines)}; };
  return {
      talk(0, {tuli(0, 0, "Bubbles everywhere! Bubbles wants a special one."), tuli(0, 1, "Catch them with the net!")}),
      talk(1, {tuli(1, 0, "Let's catch some bubbles!")}),
      talk(2, {tuli(2, 0, "Catch the bubbles, not me!")}),
      talk(3, {tuli(3, 0, "Nice catch!")}),
      talk(4, {tuli(4, 0, "One got away! Let's try that again.")}),
      talk(6, {tuli(6, 0, "The golden bubble! Bubbles will love it.")}),
  };
}

SpriteSpec Bubbles() {
  using Seq = SpriteSpec::Sequence;
  std::vector<Seq> sequences;
  for (const char* type : {"small", "medium", "big", "GOLD", "blue", "green", "red", "purple"}) {
    sequences.push_back(Seq{2, 200, SpriteSpec::kLoop, -1, type});
    sequences.push_back(Seq{3, 80, SpriteSpec::kStop, -1, type, false, "caught"});
    sequences.push_back(Seq{3, 80, SpriteSpec::kStop, -1, type, false, "pops"});
  }
  return StoryArt::Thing("catch_bubbles", 0xC0A0E0FFu, 56, 56, sequences, SpriteSpec::Shape::kEllipse);
}

std::string AnimPos() {
  return "idleDefault = 0 0\r\n"
         "idleTalking = 0 -4\r\n"
         "idleListening = 0 2\r\n"
         "swimInS = 0 120\r\n"
         "swimOutS = 0 120\r\n";
}

}  // namespace

void AddBubbleCatchTable(DataSet& data) {
  using StoryArt::Object;
  using Seq = SpriteSpec::Sequence;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  // The title right of the score displays the game puts at the top left.
  SpriteSpec back = StoryArt::Backdrop("CatchBack", 0xFF1C5878u, RoomTitle(Node::kBubbleCatch));
  back.labelArea = {280, 80, 520, 80};
  data.AddSprite(DataSet::kUniversal, kDb, back);
  data.AddSprite(
      DataSet::kUniversal, kDb,
      StoryArt::Body("Catch_Tuli", Cast::kTuli,
                     {StoryArt::Special("cheers", 4), StoryArt::Special("jumps", 4), StoryArt::Special("spins", 4)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Catch_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, Bubbles());
  const struct {
    const char* name;
    uint32_t color;
  } lights[] = {{"gold", 0xFFF0C020u},
                {"blue", 0xFF3060F0u},
                {"green", 0xFF30C040u},
                {"red", 0xFFE03030u},
                {"purple", 0xFFA040C0u}};  // lit, each shows its name
  std::string objects = "; the bubble-catch game\r\n" + Object("background", "back", "CatchBack", 0, 0, 0) +
                        Object("character", "tuli", "Catch_Tuli", 60, 420, 20, StoryArt::kNoHand) +
                        Object("talkinghead", "tulihead", "Catch_TuliHead", 60, 420, 21);
  int x = 700;
  for (const auto& light : lights) {
    const std::string sprite = std::string("catch_got") + light.name;
    data.AddSprite(
        DataSet::kUniversal, kDb,
        StoryArt::Thing(sprite, light.color, 38, 38,
                        {Seq{1, 100, SpriteSpec::kHold, -1, "-"}, Seq{2, 200, SpriteSpec::kLoop, -1, light.name}},
                        SpriteSpec::Shape::kEllipse));
    objects += Object("ambient", std::string("got") + light.name, sprite, x, 40, 12);
    x -= 40;
  }
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Thing("catch_hi", 0xFFE0E0E0u, 40, 20, {Seq::Still("HI")}));
  objects += Object("ambient", "hi", "catch_hi", 0, 0, 11);
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Thing("catch_score", 0xFF102030u, 170, 48, {Seq{1, 100, SpriteSpec::kHold, -1, " "}}));
  SpriteSpec level =
      StoryArt::Thing("catch_level", 0xFF102030u, 100, 80, {Seq{1, 100, SpriteSpec::kHold, -1, "LEVEL"}});
  MiniGameArt::LabelAboveDigits(level);
  data.AddSprite(DataSet::kUniversal, kDb, level);
  SpriteSpec digits = StoryArt::Thing("numbers", 0xFFFFFFFFu, 18, 24, {});
  for (int d = 0; d < 10; ++d) digits.sequences.push_back(Seq{1, 100, SpriteSpec::kHold, -1, std::to_string(d)});
  data.AddSprite(DataSet::kUniversal, kDb, digits);
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ExitButton("CatchExit", 6));
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ReplayButton("CatchReplay", 6));
  const std::string button = "rollovercursor = 1\r\nclicksound = buttondown\r\n";
  objects += Object("gamebutton", "exitbut", "CatchExit", 10, 535, 30, button);
  objects += Object("gamebutton", "replaybut", "CatchReplay", 10, 535, 30, button);
  data.AddText(DataSet::kLanguage, kDb, "CatchObjs.txt", objects);

  data.AddText(DataSet::kLanguage, kDb, "CatchData.txt",
               "; per level 1-10: rising speed (pixels per second), bubbles, sizes, least and random extra\r\n"
               "; time between two bubbles (ms)\r\n"
               "speeds = 200 210 220 230 240 250 260 270 280 290\r\n"
               "numbubs = 3 3 4 4 4 5 5 6 6 7\r\n"
               "sizes = b bm bm bms bms bms bms bms bms bms\r\n"
               "mintimes = 700 650 600 550 500 450 400 350 300 250\r\n"
               "maxtimes = 400 400 400 400 400 300 300 300 200 200\r\n"
               "entrance = bubbles south\r\n"
               "exit = 300 550 50 200 50 bubbles south south\r\n");
  data.AddText(DataSet::kLanguage, kDb, "Catch_TuliAnimPos.txt", AnimPos());

  StoryArt::AddConversations(
      data, kDb, "CatchConv", "BubbleCatchCC", "Tuli's lines in the bubble-catch game", Talks(),
      {{20010, "Tuli", "Yay!"}, {20020, "Tuli", "Got them all!"}, {20030, "Tuli", "Bubble-tastic!"}});

  for (int i = 1; i <= 4; ++i) StoryArt::AddSound(data, kDb, "bubble_rise_0" + std::to_string(i), 120, 500 + 60 * i);
  for (int i = 1; i <= 5; ++i) StoryArt::AddSound(data, kDb, "bubble_" + std::to_string(i), 80, 900 + 50 * i);
  StoryArt::AddSound(data, kDb, "success_02", 120, 1320);
  StoryArt::AddSound(data, kDb, "catchbubbles_win_22k", 400, 784);
  StoryArt::AddSound(data, kDb, "catchbubbles_lose_22k", 400, 196);
  StoryArt::AddMusic(data, "music_catchbubbles_22k", 1000, 330);
}

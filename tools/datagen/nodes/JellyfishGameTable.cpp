// The jellyfish-hopping game (node 25), database "JellyfishGame": the
// backdrop "bg0" and the buttons "exitbut" and "replaybut"; the jellyfish
// (small, medium and big, pink and purple; the purple medium one also rests
// on the rest columns) with their normal and lit sequences, the title signs
// "title0" to "title3" at the foot of the four screens, Belvan and Lusa
// (idle sequences 0-11 loop, hops 12-35 hold at their end), the sting image
// with and without alpha (sequence 0 plays and chains to the empty 1), the
// level display's background and digits, the landing and sting sounds, the
// music, the voiced lines, and the routes: 12 levels of 5 variants (fewer
// from level 7 on) of 4 screens, one "route" line each.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MiniGameArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "JellyfishGame";

// The middle of a jellyfish picture, from the object's position.
constexpr int kMiddleX = 175;
constexpr int kMiddleY = 157;

// The field: 21 columns of 3, every fifth a rest column.
constexpr int kRows = 3;
constexpr int kLevels = 12;
constexpr int kScreens = 4;
constexpr float kReach = 260.0f;

float X(int index) { return -119.0f + 160.0f * static_cast<float>(index / kRows); }
float Y(int index) {
  const float y = 180.0f * static_cast<float>(index % kRows) - 21.0f;
  return (index / kRows) % 2 != 0 ? y - 80.0f : y;
}
bool InReach(int a, int b) {
  const float d = std::hypot(X(a) - X(b), Y(a) - Y(b));
  return d > 0.0f && d < kReach;
}

// Variants per level: five, fewer on the long levels.
constexpr std::array<int, kLevels> kVariantCount = {5, 5, 5, 5, 5, 5, 5, 4, 4, 3, 3, 2};

using Route = std::vector<int>;

// The routes shown to the designers first; the rest are walked out below.
struct FixedRoute {
  int level;
  std::array<Route, kScreens> screens;
};
const std::vector<FixedRoute>& FixedRoutes() {
  static const std::vector<FixedRoute> routes = {
      {0, {{{0, 4, 6, 10, 12, 15}, {15, 18, 22, 25, 29, 31}, {31, 35, 37, 40, 43, 46}, {46, 49, 52, 55, 58, 60}}}},
      {1,
       {{{0, 4, 6, 7, 11, 13, 16},
         {16, 19, 22, 24, 25, 29, 31},
         {31, 35, 37, 36, 39, 42, 45},
         {45, 48, 52, 53, 55, 58, 60}}}},
      {7,
       {{{0, 4, 6, 3, 6, 4, 7, 5, 8, 7, 10, 13, 16},
         {16, 19, 23, 20, 19, 18, 21, 22, 23, 25, 24, 28, 30},
         {30, 34, 33, 36, 37, 35, 34, 36, 37, 40, 41, 43, 46},
         {46, 49, 53, 49, 52, 51, 54, 52, 55, 53, 56, 59, 61}}}},
      {11,
       {{{0, 4, 3, 6, 9, 10, 7, 11, 8, 5, 7, 4, 6, 10, 9, 12, 15},
         {15, 18, 21, 22, 19, 20, 23, 19, 22, 25, 24, 21, 22, 25, 26, 29, 31},
         {31, 35, 34, 33, 36, 34, 37, 41, 38, 37, 40, 36, 39, 40, 41, 43, 46},
         {46, 49, 50, 53, 56, 55, 53, 52, 48, 51, 54, 52, 49, 53, 55, 58, 60}}}},
  };
  return routes;
}

// A fixed walk through the screen's clickable jellyfish: `hops` hops from
// the start rest jellyfish (the first also in reach from the one below it,
// where Belvan stands), each in reach of the one before, the last in reach
// of an upper rest jellyfish of the far rest column, which ends the route.
class RouteWalker {
 public:
  explicit RouteWalker(uint32_t seed) : state_(seed) {}

  Route Walk(int screen, int start, int hops) {
    Route route{start};
    if (!Step(screen, hops, route)) return {};
    return route;
  }

 private:
  int Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }
  static int FirstClickable(int screen) { return 15 * screen + kRows; }
  static int FarRest(int screen) { return 15 * screen + 15; }

  bool Step(int screen, int hopsLeft, Route& route) {
    const int at = route.back();
    const int farColumn = FarRest(screen) / kRows;
    if (hopsLeft == 0) {
      if (at / kRows != farColumn - 1) return false;
      const int first = Next() % 2;
      for (int k = 0; k < 2; ++k) {
        const int rest = FarRest(screen) + (first + k) % 2;
        if (InReach(at, rest)) {
          route.push_back(rest);
          return true;
        }
      }
      return false;
    }
    // Every column still to cross takes a hop.
    const int column = route.size() == 1 ? farColumn - 5 : at / kRows;
    if (farColumn - 1 - column > hopsLeft) return false;
    std::vector<int> candidates;
    for (int i = FirstClickable(screen); i < FirstClickable(screen) + 12; ++i) {
      if (!InReach(at, i)) continue;
      if (route.size() == 1 && !InReach(at + 1, i)) continue;
      candidates.push_back(i);
    }
    for (size_t i = candidates.size(); i > 1; --i)
      std::swap(candidates[i - 1], candidates[static_cast<size_t>(Next()) % i]);
    for (int next : candidates) {
      route.push_back(next);
      if (Step(screen, hopsLeft - 1, route)) return true;
      route.pop_back();
    }
    return false;
  }

  uint32_t state_;
};

std::string RouteLines() {
  std::string lines =
      "; the routes: level, variant, screen, then the start rest jellyfish, one jellyfish\r\n"
      "; a hop and the far rest jellyfish\r\n";
  RouteWalker walker(20061u);
  for (int level = 0; level < kLevels; ++level) {
    for (int variant = 0; variant < kVariantCount[static_cast<size_t>(level)]; ++variant) {
      std::array<Route, kScreens> screens;
      bool fixed = false;
      for (const FixedRoute& route : FixedRoutes()) {
        if (route.level == level && variant == 0) {
          screens = route.screens;
          fixed = true;
        }
      }
      if (!fixed) {
        int start = 0;
        for (int screen = 0; screen < kScreens; ++screen) {
          screens[static_cast<size_t>(screen)] = walker.Walk(screen, start, level + 4);
          start = screens[static_cast<size_t>(screen)].back();
        }
      }
      for (int screen = 0; screen < kScreens; ++screen) {
        lines += "route = " + std::to_string(level) + " " + std::to_string(variant) + " " + std::to_string(screen);
        for (int entry : screens[static_cast<size_t>(screen)]) lines += " " + std::to_string(entry);
        lines += "\r\n";
      }
    }
  }
  return lines;
}

// A picture centred on the jellyfish's middle.
SpriteSpec Centred(const std::string& name, int width, int height, uint32_t color) {
  SpriteSpec spec;
  spec.name = name;
  spec.width = width;
  spec.height = height;
  spec.offsetX = kMiddleX - width / 2;
  spec.offsetY = kMiddleY - height / 2;
  spec.color = color;
  return spec;
}

SpriteSpec Jelly(const std::string& name, int diameter, uint32_t color) {
  SpriteSpec spec = Centred(name, diameter, diameter, color);
  spec.shape = SpriteSpec::Shape::kEllipse;
  spec.label = "jellyfish";
  // 0 drifts, 1 (unused) drifts, 2 lit: as many frames as 0, so a jellyfish
  // lights up from the frame it shows.
  using Seq = SpriteSpec::Sequence;
  spec.sequences = {Seq::Doing(3, 200, SpriteSpec::kLoop, ""), Seq::Doing(3, 200, SpriteSpec::kLoop, ""),
                    Seq::Doing(3, 200, SpriteSpec::kLoop, "glows")};
  return spec;
}

// 0-11 idle (on a big jellyfish 0-5, else 6-11) loop; 12-35 hop in six
// directions from and onto big or other jellyfish, at 15 frames a second, and
// hold. Each shows who it is.
SpriteSpec Fish(const std::string& name, const Cast::Member& who) {
  SpriteSpec spec = Centred(name, 90, 56, who.body);
  spec.offsetY -= 40;
  spec.label = who.name;
  spec.sequences.clear();
  for (int s = 0; s < 12; ++s) spec.sequences.push_back(SpriteSpec::Sequence::Doing(2, 150, SpriteSpec::kLoop, ""));
  for (int s = 12; s < 36; ++s) spec.sequences.push_back(SpriteSpec::Sequence::Doing(6, 67, SpriteSpec::kHold, ""));
  return spec;
}

// The room's title on a sign at the foot of each screen of the field, where
// no fish hops (they stand on the jellyfish, 40 px above their middles, and
// the lowest row's middles lie at 496) and no sting reaches (60 px round a
// middle). The signs lie above the jellyfish and scroll with the field, one a
// screen; the backdrop, which stays in view, has the same title under them.
constexpr SpriteSpec::Area kTitleSign = {200, 560, 400, 36};

SpriteSpec TitleSign() {
  SpriteSpec sign = StoryArt::Thing("JellyfishGameTitle", 0xFF102838u, kTitleSign.width, kTitleSign.height,
                                    {SpriteSpec::Sequence::Still()});
  sign.label = RoomTitle(Node::kJellyfishGame);
  return sign;
}

SpriteSpec Shock(const std::string& name, bool alpha) {
  SpriteSpec spec = Centred(name, 120, 120, alpha ? 0xC0FFFF40u : 0xFFFFFF40u);
  spec.shape = SpriteSpec::Shape::kEllipse;
  spec.label = "zap";
  spec.sdlVariant = false;
  SpriteSpec::Sequence rest{1, 100, SpriteSpec::kHold, -1, ""};
  rest.blank = true;
  spec.sequences = {SpriteSpec::Sequence{4, 80, SpriteSpec::kChain, 1, ""}, rest};
  return spec;
}

}  // namespace

void AddJellyfishGameTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  SpriteSpec back = StoryArt::Backdrop("JellyfishGameBack", 0xFF0A3050u, RoomTitle(Node::kJellyfishGame));
  back.labelArea = kTitleSign;
  data.AddSprite(DataSet::kUniversal, kDb, back);
  data.AddSprite(DataSet::kUniversal, kDb, TitleSign());
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ExitButton("JellyfishGameExit", 6));
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ReplayButton("JellyfishGameReplay", 6));
  data.AddSprite(DataSet::kUniversal, kDb, Jelly("jellynpc_pinkjelly_small", 164, 0xFFF0A0C0u));
  data.AddSprite(DataSet::kUniversal, kDb, Jelly("jellynpc_pinkjelly_med", 188, 0xFFF080B0u));
  data.AddSprite(DataSet::kUniversal, kDb, Jelly("jellynpc_pinkjelly_big", 222, 0xFFE06090u));
  data.AddSprite(DataSet::kUniversal, kDb, Jelly("jellynpc_Purplejelly_small", 164, 0xFFC0A0F0u));
  // Also the rest jellyfish ("jellynpc_purplejelly_med": names ignore case).
  data.AddSprite(DataSet::kUniversal, kDb, Jelly("jellynpc_Purplejelly_med", 188, 0xFFA080E0u));
  data.AddSprite(DataSet::kUniversal, kDb, Jelly("jellynpc_Purplejelly_big", 222, 0xFF8060D0u));
  data.AddSprite(DataSet::kUniversal, kDb, Fish("jellyapc_belvan", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, Fish("jellyapc_lusa", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, Shock("jellynpc_shock_big", true));
  data.AddSprite(DataSet::kUniversal, kDb, Shock("jellynpc_shock_bigSDL", false));

  SpriteSpec level;
  level.name = "jelly_level";
  level.width = 100;
  level.height = 70;
  level.color = 0xFF204060u;
  level.label = "LEVEL";
  MiniGameArt::LabelAboveDigits(level);
  data.AddSprite(DataSet::kUniversal, kDb, level);
  SpriteSpec digits;
  digits.name = "numbers";
  digits.width = 18;
  digits.height = 24;
  digits.color = 0xFFFFFFFFu;
  digits.sequences.clear();
  for (int d = 0; d < 10; ++d) {
    digits.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, std::to_string(d)});
  }
  data.AddSprite(DataSet::kUniversal, kDb, digits);

  const std::string button = "rollovercursor = 1\r\nclicksound = buttondown\r\n";
  std::string signs;
  for (int screen = 0; screen < kScreens; ++screen) {
    signs += Object("ambient", "title" + std::to_string(screen), "JellyfishGameTitle", kTitleSign.x + 800 * screen,
                    kTitleSign.y, 10);
  }
  data.AddText(DataSet::kLanguage, kDb, "JellyfishGameObjs.txt",
               "; the jellyfish-hopping game; the room makes the fish and the jellyfish itself\r\n" +
                   Object("background", "bg0", "JellyfishGameBack", 0, 0, 0) +
                   Object("gamebutton", "exitbut", "JellyfishGameExit", 10, 524, 10, button) +
                   Object("gamebutton", "replaybut", "JellyfishGameReplay", 10, 524, 10, button) + signs);
  data.AddText(DataSet::kLanguage, kDb, "JellyfishGameData.txt", RouteLines());

  StoryArt::AddSound(data, kDb, "jelly_bounce_small", 120, 660);
  StoryArt::AddSound(data, kDb, "jelly_bounce_medium", 120, 550);
  StoryArt::AddSound(data, kDb, "jelly_bounce_large", 120, 440);
  StoryArt::AddSound(data, kDb, "jelly_bounce_soft", 120, 330);
  StoryArt::AddSound(data, kDb, "jb_zap4", 250, 990);
  StoryArt::AddMusic(data, "jfb_music_22k", 1400, 294);

  StoryArt::AddLines(data, kDb, "JellyfishGameCC",
                     {{14850, "Lusa", "Look at all these jellyfish!"},
                      {14860, "Belvan", "We have to get across."},
                      {14870, "Lusa", "Watch me and hop where I hop."},
                      {14880, "Belvan", "Click the jellyfish in the same order."},
                      {15210, "Lusa", "The jellyfish field again."},
                      {15220, "Belvan", "Let's try once more."},
                      {15230, "Lusa", "Watch where I hop."},
                      {15240, "Belvan", "Then I follow."},
                      {15250, "Lusa", "We crossed here before."},
                      {15260, "Belvan", "We can do it again."},
                      {15270, "Lusa", "Watch closely."},
                      {15280, "Belvan", "Here we go!"},
                      {14991, "Belvan", "Follow me!"},
                      {14992, "Belvan", "This way."},
                      {14993, "Belvan", "Watch me."},
                      {14994, "Lusa", "Follow me!"},
                      {14995, "Lusa", "This way, Belvan."},
                      {14996, "Lusa", "Watch where I go."},
                      {15060, "Belvan", "Click a jellyfish for me."},
                      {15070, "Belvan", "Where do I hop?"},
                      {15080, "Belvan", "Not me, the jellyfish!"},
                      {15120, "Lusa", "Click the jellyfish, not me."},
                      {15130, "Lusa", "Where should I hop?"},
                      {15140, "Lusa", "Show me the way."},
                      {15090, "Belvan", "That one is too far."},
                      {15100, "Belvan", "I can't jump that far."},
                      {15110, "Belvan", "Too far for me."},
                      {15141, "Lusa", "That one is too far."},
                      {15142, "Lusa", "I can't reach it."},
                      {15143, "Lusa", "Too far away."},
                      {15150, "Belvan", "Ouch! It stung me!"},
                      {15170, "Belvan", "Yow! Wrong one!"},
                      {15190, "Belvan", "Ow, ow, ow!"},
                      {15201, "Lusa", "Ouch!"},
                      {15203, "Lusa", "That stings!"},
                      {15205, "Lusa", "Wrong jellyfish!"},
                      {15281, "Belvan", "Good one!"},
                      {15282, "Belvan", "Boing!"},
                      {15283, "Belvan", "This is fun!"},
                      {15284, "Belvan", "Whee!"},
                      {15286, "Belvan", "Right on!"},
                      {15287, "Belvan", "Bouncy!"},
                      {15288, "Belvan", "Keep going!"},
                      {15371, "Lusa", "Nice!"},
                      {15372, "Lusa", "Wheee!"},
                      {15373, "Lusa", "Good hop!"},
                      {15374, "Lusa", "Right on!"},
                      {15375, "Lusa", "So bouncy!"},
                      {15376, "Lusa", "Keep going!"},
                      {15377, "Lusa", "We're doing it!"},
                      {15378, "Lusa", "Hop, hop!"},
                      {15379, "Lusa", "Yes!"},
                      {15290, "Belvan", "We made it across!"},
                      {15300, "Lusa", "Let's do it again, harder!"},
                      {15310, "Lusa", "The turtles are just ahead."},
                      {15320, "Belvan", "Let's go see them."}});
}

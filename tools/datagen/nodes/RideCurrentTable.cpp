// The ride-the-current game (node 27), database "ridecurrent": the current's
// backdrop, the exit and replay buttons, the progress bar (one sequence per
// unit of progress, 0-33), the art the game places itself (Tuli "rtc_belvan"
// and Lusa "rtc_lusa" with 0 straight, 1 left, 2 right and 3 hit, which
// holds; the obstacles with the same sequences, their hit chaining back to 0
// so that the hit ends; the mile marker with one sequence per marker step
// still to go, 0-9; the vortex), the level display's background and digits,
// the room data with every tuning key, the intro and comment lines, the
// obstacles' sounds, the flag and turbo sounds and the music. Art in
// universal, text and voices in eng_usa.
//
// The tuning is what lets a child who steers towards the mile markers win in
// a couple of minutes. While Tuli is bumped (a second), every obstacle that
// is not bumped itself slows by 100 px/s, which stops the slow ones dead:
// - Tuli and Lusa swim fast enough that the bump carries them out of the
//   current within that second from anywhere in it, so that they never come
//   to rest against a stopped obstacle and get bumped again and again while
//   the ride stands still;
// - an obstacle stays bumped (and keeps its pace) longer than Tuli does, so
//   that it floats on out of his way instead of standing in his lane until
//   he swims back into it;
// - five lanes of 80 px: the turtles, groupers and riders each take three
//   lane slots, so fewer of them come down side by side, while the markers
//   and the small things take one; three obstacles at once, and a current
//   that speeds up well when Tuli rides high, bring the markers round often
//   enough.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MiniGameArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "ridecurrent";
constexpr int kProgressSteps = 34;
constexpr int kMarkerSteps = 10;
constexpr size_t kHitSequence = 3;
// An obstacle's bump: six frames, then back to swimming straight.
constexpr int kObstacleBumpFrames = 6;
constexpr int kObstacleBumpFrameMs = 350;

SpriteSpec Swimmer(const std::string& name, int width, int height, uint32_t color, int hitEnd, int hitNext,
                   const std::string& label) {
  SpriteSpec fish;
  fish.name = name;
  fish.label = label;
  fish.width = width;
  fish.height = height;
  fish.shape = SpriteSpec::Shape::kEllipse;
  fish.color = color;
  fish.sequences = {
      SpriteSpec::Sequence{2, 200, SpriteSpec::kLoop, -1, ""}, SpriteSpec::Sequence{2, 200, SpriteSpec::kLoop, -1, "<"},
      SpriteSpec::Sequence{2, 200, SpriteSpec::kLoop, -1, ">"}, SpriteSpec::Sequence{3, 150, hitEnd, hitNext, "bump"}};
  return fish;
}

// A fish the player moves: the hit sequence holds until the game ends the hit.
SpriteSpec Fish(const std::string& name, int width, int height, uint32_t color, const std::string& label) {
  return Swimmer(name, width, height, color, SpriteSpec::kHold, -1, label);
}

// An obstacle: the hit sequence plays out (the obstacle's bump lasts as long
// as it plays) and goes back to swimming straight.
SpriteSpec Obstacle(const std::string& name, int width, int height, uint32_t color, const std::string& label = "") {
  SpriteSpec obstacle = Swimmer(name, width, height, color, SpriteSpec::kChain, 0, label);
  obstacle.sequences[kHitSequence].frames = kObstacleBumpFrames;
  obstacle.sequences[kHitSequence].durationMs = kObstacleBumpFrameMs;
  return obstacle;
}

SpriteSpec MileMarker() {
  SpriteSpec marker;
  marker.name = "rtc_MileMarker";
  marker.width = 70;
  marker.height = 56;
  marker.color = 0xFFE0E040u;
  marker.sequences.clear();
  for (int left = 0; left < kMarkerSteps; ++left) {
    marker.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, std::to_string(left + 1) + " mi"});
  }
  return marker;
}

SpriteSpec ProgressBar() {
  SpriteSpec bar;
  bar.name = "rtc_progressbar";
  bar.width = 34 * 6;
  bar.height = 20;
  bar.color = 0xFF20A0E0u;
  bar.sequences.clear();
  for (int step = 0; step < kProgressSteps; ++step) {
    bar.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, std::to_string(step) + "/33"});
  }
  return bar;
}

SpriteSpec Plain(const std::string& name, int width, int height, uint32_t color, const std::string& label) {
  SpriteSpec sprite;
  sprite.name = name;
  sprite.width = width;
  sprite.height = height;
  sprite.color = color;
  sprite.label = label;
  return sprite;
}

}  // namespace

void AddRideCurrentTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("RideCurrentBack", 0xFF0A5078u, RoomTitle(Node::kRideCurrent)));
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ExitButton("rtc_exitbut", 6));
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ReplayButton("rtc_replaybut", 6));
  data.AddSprite(DataSet::kUniversal, kDb, ProgressBar());
  // The rider is Belvan, whom the intro tells to hold on.
  data.AddSprite(DataSet::kUniversal, kDb, Fish("rtc_belvan", 60, 40, 0xFFE0A030u, "Belvan"));
  data.AddSprite(DataSet::kUniversal, kDb, Fish("rtc_lusa", 50, 36, 0xFFE060A0u, "Lusa"));
  data.AddSprite(DataSet::kUniversal, kDb, Obstacle("rtc_boyturtle", 80, 64, 0xFF40A060u, "turtle"));
  data.AddSprite(DataSet::kUniversal, kDb, Obstacle("rtc_girlturtle", 80, 64, 0xFF60C080u, "turtle"));
  data.AddSprite(DataSet::kUniversal, kDb, Obstacle("rtc_grouper1", 90, 56, 0xFF806040u, "grouper"));
  data.AddSprite(DataSet::kUniversal, kDb, Obstacle("rtc_torvo", 120, 130, 0xFF307050u, "Torvo"));
  data.AddSprite(DataSet::kUniversal, kDb, Obstacle("rtc_torvo2", 120, 130, 0xFF409060u, "Torvo"));
  data.AddSprite(DataSet::kUniversal, kDb, Obstacle("rtc_boot", 56, 48, 0xFF503020u, "boot"));
  data.AddSprite(DataSet::kUniversal, kDb, Obstacle("rtc_can", 40, 48, 0xFFB0B0C0u, "can"));
  data.AddSprite(DataSet::kUniversal, kDb, Obstacle("rtc_tire", 72, 72, 0xFF202020u, "tire"));
  data.AddSprite(DataSet::kUniversal, kDb, MileMarker());
  SpriteSpec vortex = Plain("rtc_vortex", 800, 240, 0xC080C0FFu, "vortex");
  vortex.shape = SpriteSpec::Shape::kEllipse;
  vortex.sequences = {SpriteSpec::Sequence{4, 150, SpriteSpec::kLoop, -1, "vortex"}};
  data.AddSprite(DataSet::kUniversal, kDb, vortex);
  SpriteSpec level = Plain("rtc_level", 100, 90, 0xFF000040u, "level");
  MiniGameArt::LabelAboveDigits(level);
  data.AddSprite(DataSet::kUniversal, kDb, level);
  SpriteSpec digits = Plain("numbers", 18, 24, 0xFFFFFFFFu, "");
  digits.sequences.clear();
  for (int d = 0; d < 10; ++d)
    digits.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, std::to_string(d)});
  data.AddSprite(DataSet::kUniversal, kDb, digits);

  const std::string button = "rollovercursor = 1\r\nclicksound = buttondown\r\n";
  data.AddText(DataSet::kLanguage, kDb, "RideCurrentObjs.txt",
               "; the ride's own objects; Tuli, Lusa, the obstacles and the vortex are made by the game\r\n" +
                   Object("background", "back", "RideCurrentBack", 0, 0, 0) +
                   Object("gamebutton", "exitbut", "rtc_exitbut", 10, 500, 60, button) +
                   Object("gamebutton", "replaybut", "rtc_replaybut", 10, 500, 60, button) +
                   Object("ambient", "progressbar", "rtc_progressbar", 20, 570, 60));
  data.AddText(DataSet::kLanguage, kDb, "RideCurrentData.txt",
               "; the ride's tuning: a bump carries Tuli and Lusa out of the 400 px wide\r\n"
               "; current within its second, so they swim at least 500 px/s\r\n"
               "TuliSpeed = 600, 0\r\n"
               "LusaSpeed = 600, 0\r\n"
               "LeftLane = 0, 200\r\n"
               "RightLane = 600, 0\r\n"
               "NumberLanes = 5\r\n"
               "MaxObsOnScreen = 3\r\n"
               "VerticalLimit = 300, 540\r\n"
               "FastThreshold = 400\r\n"
               "FastSpeedBonus = 300\r\n"
               "; kept for the art's sake, not used by the ride\r\n"
               "ObstacleSpeed = 100\r\n"
               "CenterLane = 400\r\n"
               "Current = 1\r\n"
               "PlayerBounds = 180, 620\r\n"
               "GameLength = 33\r\n");

  StoryArt::AddLines(data, kDb, "RideCurrent_CC",
                     {{16040, "Lusa", "Hold on, Belvan! Steer with the mouse, press the button for a burst of speed."},
                      {16070, "Lusa", "Here we go again!"},
                      {16080, "Belvan", "Catch the mile markers."},
                      {16090, "Lusa", "And mind the turtles!"},
                      {16130, "Torvo", "Hey, watch where you swim!"},
                      {16140, "Belvan", "Sorry!"},
                      {16180, "Lusa", "That turtle rider was big."},
                      {16190, "Belvan", "Bigger than us."},
                      {16200, "Lusa", "Back into the current!"},
                      {16210, "Lusa", "Oof, a grouper!"},
                      {16220, "Belvan", "Excuse us!"},
                      {16260, "Lusa", "That grouper pushed us out."},
                      {16270, "Belvan", "Where is the current?"},
                      {16280, "Lusa", "Over there."},
                      {16290, "Belvan", "Let's swim back."},
                      {16300, "Lusa", "Ouch, a turtle!"},
                      {16310, "Belvan", "Sorry, turtle!"},
                      {16330, "Lusa", "The turtle knocked us out of the current."},
                      {16340, "Belvan", "We are on the bank."},
                      {16350, "Lusa", "Swim back in!"},
                      {16380, "Lusa", "The vortex! Hold on!"},
                      {16381, "Belvan", "Another mile!"},
                      {16382, "Lusa", "Well caught!"},
                      {16383, "Belvan", "We are getting closer!"},
                      {16390, "Lusa", "There is the vortex!"},
                      {16400, "Belvan", "It will take us to the harbour."},
                      {16410, "Lusa", "Here we go!"},
                      {28040, "Lusa", "Keep going!"},
                      {28050, "Belvan", "Where is the next marker?"}});

  StoryArt::AddSound(data, kDb, "rtc_tire", 180, 220);
  StoryArt::AddSound(data, kDb, "rtc_turtle", 180, 330);
  StoryArt::AddSound(data, kDb, "rtc_boot", 180, 260);
  StoryArt::AddSound(data, kDb, "rtc_can", 180, 880);
  StoryArt::AddSound(data, kDb, "rtc_fish", 180, 440);
  StoryArt::AddSound(data, kDb, "turtle_hit_turtle2", 180, 300);
  StoryArt::AddSound(data, kDb, "ride_flag", 200, 990);
  StoryArt::AddSound(data, kDb, "turbo_fish", 400, 520);
  StoryArt::AddMusic(data, "RideCurrent_theme_music", 2000, 262);
}

// The Glorpo room (node 31), database "Glorpo": Tuli (his special 21 hands
// over the Message, 22 takes the charm) with his head; the sprites of the two
// Glorpos the room makes itself (scared: special 5 takes the Message; happy:
// special 5 shows the charm, 6 gives it) with their heads, placed by the
// sprites; the bubbles (sad and happy sets), the chest with its stream, the
// diver figure and its keys, Scuvell in the background; the hidden round
// pebble and its three places ("pebblepos"); the conversations of
// "GlorpoConv" with captions and voices; the room's music and sounds; the
// entrance from and the exit south back to the volcano room (node 38), which
// sends Tuli north to this room.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Glorpo";

struct Talk {
  int id;
  std::vector<StoryArt::Line> lines;  // spoken in this order
};

int Cue(int id, int n) { return 11700 + id * 10 + n; }

std::vector<Talk> Talks() {
  auto tuli = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Tuli", text}; };
  auto scared = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Glorpo", text}; };
  return {
      {0, {tuli(0, 0, "Hello! Why are you hiding?")}},
      {1, {tuli(1, 0, "Glorpo is still scared of germs.")}},
      {2, {tuli(2, 0, "Glorpo looks much happier now.")}},
      {3, {tuli(3, 0, "Glorpo's charm is on my bracelet.")}},
      {4, {tuli(4, 0, "All six charms! Off to Brom.")}},
      {5, {tuli(5, 0, "Brom has all the charms now.")}},
      {6, {tuli(6, 0, "The filter is jammed. Glorpo will not like that.")}},
      {10, {scared(10, 0, "Stay back! Germs everywhere! Has nobody written to me?")}},
      {11, {scared(11, 0, "Germs, germs, germs...")}},
      {12, {scared(12, 0, "What day is it? I wish I had a calendar.")}},
      {13, {scared(13, 0, "Take good care of my charm.")}},
      {14, {scared(14, 0, "Six charms! Brom will be proud.")}},
      {15, {scared(15, 0, "Thank you for my calendar, Tuli.")}},
      {16, {scared(16, 0, "The water is so murky! Germs!")}},
      {20, {tuli(20, 0, "A message for you, Glorpo!"), scared(20, 1, "For me? Oh, how lovely!")}},
      {21, {scared(21, 0, "Now I only need a calendar to plan my day.")}},
      {22, {tuli(22, 0, "Here is a calendar."), scared(22, 1, "Wonderful! Take my charm.")}},
      {30, {tuli(30, 0, "A round pebble! I need a bag to carry it.")}},
      {31, {tuli(31, 0, "The round pebble! One in the bag.")}},
      {32, {tuli(32, 0, "The round pebble! Two in the bag.")}},
      {33, {tuli(33, 0, "The round pebble! Three in the bag.")}},
      {34, {tuli(34, 0, "The round pebble! Four in the bag.")}},
      {35, {tuli(35, 0, "The round pebble! All five are in the bag.")}},
  };
}

// A sprite of its own size at a place of the room (the room does not place
// the objects it makes, their sprites do).
SpriteSpec Placed(SpriteSpec sprite, int x, int y) {
  sprite.offsetX = x;
  sprite.offsetY = y;
  return sprite;
}

using StoryArt::Thing;

}  // namespace

void AddGlorpoTable(DataSet& data) {
  using StoryArt::Object;
  using Seq = SpriteSpec::Sequence;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("GlorpoBack", 0xFF304060u, RoomTitle(Node::kGlorpo)));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Glorpo_Tuli", Cast::kTuli,
                                {StoryArt::Special("gives the message", 4), StoryArt::Special("takes the charm", 4)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Glorpo_TuliHead", Cast::kTuli));
  SpriteSpec scared = StoryArt::Body("glorpo_glorposcared", Cast::kGlorpoScared, {}, 90, 70);
  scared.sequences[5] = StoryArt::Special("takes the message", 4);
  data.AddSprite(DataSet::kUniversal, kDb, Placed(scared, 470, 200));
  SpriteSpec happy = StoryArt::Body("glorpo_glorpohappy", Cast::kGlorpo, {}, 90, 70);
  happy.sequences[5] = StoryArt::Special("shows the charm", 4);
  happy.sequences[6] = StoryArt::Special("gives the charm", 3);
  data.AddSprite(DataSet::kUniversal, kDb, Placed(happy, 470, 200));
  data.AddSprite(DataSet::kUniversal, kDb,
                 Placed(StoryArt::Head("glorpo_glorposcaredtalkies", Cast::kGlorpoScared), 500, 205));
  data.AddSprite(DataSet::kUniversal, kDb,
                 Placed(StoryArt::Head("glorpo_glorpohappytalkies", Cast::kGlorpo), 500, 205));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Pebble("Glorpo_pebble", 0xFFA0A0C0u));
  // Bubbles: 0 two frames (loops), 1 a puff and 2 a burst (back to 0).
  const std::vector<Seq> bubbleSeqs = {Seq{2, 250, SpriteSpec::kLoop, -1, "bubbles"},
                                       Seq{3, 120, SpriteSpec::kChain, 0, "bubbles", false, "puff"},
                                       Seq{4, 120, SpriteSpec::kChain, 0, "bubbles", false, "burst"}};
  data.AddSprite(
      DataSet::kUniversal, kDb,
      Placed(Thing("glorpo_bubblessad", 0x8090A0B0u, 60, 80, bubbleSeqs, SpriteSpec::Shape::kEllipse), 200, 260));
  data.AddSprite(
      DataSet::kUniversal, kDb,
      Placed(Thing("glorpo_bubbleshappy", 0x80C0F0FFu, 60, 80, bubbleSeqs, SpriteSpec::Shape::kEllipse), 200, 260));
  // The chest: 0 shut, 1 bursting open (on to 2), 2 open (loops).
  data.AddSprite(DataSet::kUniversal, kDb,
                 Thing("Glorpo_Chest", 0xFF806030u, 120, 80,
                       {Seq::Still("chest"), Seq{3, 120, SpriteSpec::kChain, 2, "chest", false, "bursts open"},
                        Seq{2, 300, SpriteSpec::kLoop, -1, "chest", false, "open"}}));
  data.AddSprite(DataSet::kUniversal, kDb,
                 Thing("Glorpo_ChestStream", 0x80E0F0FFu, 40, 120, {Seq{2, 150, SpriteSpec::kLoop, -1, "stream"}}));
  // The diver figure lies at 380 below its object's place, which bobs from 0
  // up to -210 once the diver is freed: 0 stuck, 1 free (loops).
  // Its word at the top, clear of the keys stuck in it.
  SpriteSpec diver = Placed(Thing("Glorpo_Diver", 0xFFA0A0A0u, 70, 110,
                                  {Seq::Still("diver"), Seq{2, 300, SpriteSpec::kLoop, -1, "diver", false, "free"}}),
                            0, 380);
  diver.labelArea = {0, 0, 70, 56};
  data.AddSprite(DataSet::kUniversal, kDb, diver);
  data.AddSprite(
      DataSet::kUniversal, kDb,
      Thing("Glorpo_Keys", 0xFFE0C040u, 30, 20, {Seq::Still("keys"), Seq{2, 200, SpriteSpec::kLoop, -1, "keys"}}));
  // Scuvell: 0 two frames (loops), 1 a wave and 2 a scrub (back to 0).
  data.AddSprite(
      DataSet::kUniversal, kDb,
      StoryArt::Figure("Glorpo_Scuvell", Cast::kScuvell, 50, 30,
                       {Seq::Doing(2, 300, SpriteSpec::kLoop, ""), Seq::Doing(3, 120, SpriteSpec::kChain, "waves", 0),
                        Seq::Doing(3, 120, SpriteSpec::kChain, "scrubs", 0)}));

  data.AddText(DataSet::kLanguage, kDb, "GlorpoObjs.txt",
               Object("background", "back", "GlorpoBack", 0, 0, 0) +
                   Object("character", "tuli", "Glorpo_Tuli", 320, 360, 20) +
                   Object("talkinghead", "tulihead", "Glorpo_TuliHead", 320, 360, 21) +
                   Object("ambient", "chest", "Glorpo_Chest", 170, 330, 8) +
                   Object("ambient", "cheststream", "Glorpo_ChestStream", 210, 210, 9) +
                   Object("ambient", "diver", "Glorpo_Diver", 620, 0, 7) +
                   Object("ambient", "keys", "Glorpo_Keys", 640, 440, 8) +
                   Object("ambient", "scuvell", "Glorpo_Scuvell", 640, 170, 5));

  data.AddText(DataSet::kLanguage, kDb, "GlorpoData.txt",
               "pebblepos = (100, 420) (700, 300) (420, 60)\r\n"
               "entrance = volcano south\r\n"
               "exit = 300 550 50 200 50 volcano south south\r\n");

  std::string conversations = "; Tuli's and Glorpo's conversations in Glorpo's room\r\n";
  std::vector<StoryArt::Line> lines;
  for (const Talk& talk : Talks()) {
    conversations += "conversation = " + std::to_string(talk.id) + "\r\n";
    // Glorpo speaks as the scared one (slot 1) until the Message, then as the
    // happy one (slot 2).
    const bool happyTalk = talk.id == 12 || (talk.id >= 13 && talk.id <= 16) || talk.id >= 20;
    for (const StoryArt::Line& line : talk.lines) {
      const std::string speaker =
          line.speaker == "Tuli" ? "tuli" : (happyTalk && talk.id != 20 ? "hglorpo" : "sglorpo");
      conversations += "var = 1 " + speaker + " " + std::to_string(line.cue) + "\r\n";
      lines.push_back(line);
    }
  }
  data.AddText(DataSet::kLanguage, kDb, "GlorpoConv.txt", conversations);
  StoryArt::AddLines(data, kDb, "GlorpoCC", lines);
  StoryArt::AddSound(data, kDb, "fish_move_5", 200, 660);
  StoryArt::AddSound(data, kDb, "pebble_bounce", 150, 880);
  StoryArt::AddSound(data, kDb, "chest", 300, 196);
  StoryArt::AddSound(data, kDb, "diver_ratchet", 400, 110);
  StoryArt::AddMusic(data, "theme_glorpo_22k", 1000, 247);
}

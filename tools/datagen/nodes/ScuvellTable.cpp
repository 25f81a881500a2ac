// The Scuvell room (node 35), database "Scuvell": Tuli (his specials 21 go to
// the diver close-up, 22 come back, 23 take the keys, in his fins from frame
// 27 on, 24 take the charm, 25 to 28 take the Message) with his head;
// Scuvell (specials 21 fiddles at the diver, 22 shows the charm, 23 gives
// it, 26 gives the Message) with his head; the diver figure (0 stuck, 1
// free), the way to the puzzle "divergame" over it, the stuck keys
// "fakekeys" and the keys "keys" (1 falling, 2 lying), the seahorse "mirta";
// the hidden pyramid pebble and its three places ("pebblepos"); the
// conversations of "ScuvellConv" with captions and voices; the room's music
// and sounds; the entrance from and the exit north back to the volcano room
// (node 38), which sends Tuli south to this room.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Scuvell";

struct Talk {
  int id;
  std::vector<StoryArt::Line> lines;  // spoken in this order
};

int Cue(int id, int n) { return 18200 + id * 10 + n; }

std::vector<Talk> Talks() {
  auto tuli = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Tuli", text}; };
  auto scuvell = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Scuvell", text}; };
  return {
      {0, {tuli(0, 0, "Hello! What are you cleaning?")}},
      {1, {tuli(1, 0, "The keys are stuck in the diver.")}},
      {2, {tuli(2, 0, "Scuvell's charm is on my bracelet.")}},
      {3, {tuli(3, 0, "All six charms! Off to Brom.")}},
      {4, {tuli(4, 0, "Brom has all the charms now.")}},
      {5, {tuli(5, 0, "The filter is jammed. Scuvell has a lot to clean.")}},
      {10, {scuvell(10, 0, "Hello! I'm Scuvell. I keep the tank clean.")}},
      {11, {scuvell(11, 0, "The diver's keys are stuck. Maybe you can free them.")}},
      {12, {scuvell(12, 0, "The diver is free! Look at him bob.")}},
      {13, {scuvell(13, 0, "Six charms! Brom will be proud.")}},
      {14, {scuvell(14, 0, "Thank you for freeing the diver.")}},
      {15, {scuvell(15, 0, "The filter is jammed! So much dirt.")}},
      {21, {tuli(21, 0, "I'll take these keys.")}},
      {22, {scuvell(22, 0, "Keys? Try them on a chest.")}},
      {30, {tuli(30, 0, "Keys! Who do they belong to?")}},
      {31, {tuli(31, 0, "Let me try to free those keys.")}},
      {32, {tuli(32, 0, "The keys are still stuck.")}},
      {33, {scuvell(33, 0, "You did it! Here is my charm.")}},
      {34, {tuli(34, 0, "Mirta the seahorse is asleep.")}},
      {40, {scuvell(40, 0, "Glorpo wants a message? Here, take this.")}},
      {41, {tuli(41, 0, "Thank you, Scuvell!")}},
      {50, {tuli(50, 0, "A pyramid pebble! I need a bag to carry it.")}},
      {51, {tuli(51, 0, "The pyramid pebble! One in the bag.")}},
      {52, {tuli(52, 0, "The pyramid pebble! Two in the bag.")}},
      {53, {tuli(53, 0, "The pyramid pebble! Three in the bag.")}},
      {54, {tuli(54, 0, "The pyramid pebble! Four in the bag.")}},
      {55, {tuli(55, 0, "The pyramid pebble! All five are in the bag.")}},
  };
}

using StoryArt::Thing;

}  // namespace

void AddScuvellTable(DataSet& data) {
  using StoryArt::Object;
  using StoryArt::Special;
  using Seq = SpriteSpec::Sequence;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("ScuvellBack", 0xFF306050u, RoomTitle(Node::kScuvell)));
  data.AddSprite(
      DataSet::kUniversal, kDb,
      StoryArt::Body("Scuvell_Tuli", Cast::kTuli,
                     {Special("to the diver", 4), Special("back from the diver", 4), Special("takes the keys", 32, 30),
                      Special("takes the charm", 4), Special("reaches out", 3), Special("takes the message", 3),
                      Special("thanks", 3), Special("stows the message", 3)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Scuvell_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Scuvell_Scuvell", Cast::kScuvell,
                                {Special("fiddles", 4), Special("shows the charm", 4), Special("gives the charm", 3),
                                 Special("waits", 2), Special("waits", 2), Special("gives the message", 3)},
                                90, 44));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Scuvell_ScuvellHead", Cast::kScuvell));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Pebble("Scuvell_pebble", 0xFF90A0B0u));
  // The diver figure lies 420 below its object's place, which bobs from 0 up
  // to -300 once the diver is freed: 0 stuck, 1 free (loops).
  SpriteSpec diver = Thing("Scuvell_Diver", 0xFFA0A0A0u, 90, 140,
                           {Seq::Still("diver"), Seq{2, 300, SpriteSpec::kLoop, -1, "diver", false, "free"}});
  diver.offsetY = 420;
  // Its word at the top, clear of the keys stuck in it.
  diver.labelArea = {0, 0, 90, 46};
  data.AddSprite(DataSet::kUniversal, kDb, diver);
  // The click area over it, which the diver's own word shows through.
  data.AddSprite(DataSet::kUniversal, kDb,
                 Thing("Scuvell_DiverGame", 0x40FFFFFFu, 90, 140, {Seq{1, 100, SpriteSpec::kHold, -1, " "}}));
  data.AddSprite(DataSet::kUniversal, kDb,
                 Thing("Scuvell_FakeKeys", 0xFFC0A030u, 30, 20, {Seq{1, 100, SpriteSpec::kHold, -1, "keys"}}));
  // The keys: 0 gone, 1 falling (on to 2), 2 lying (loops).
  data.AddSprite(DataSet::kUniversal, kDb,
                 Thing("Scuvell_Keys", 0xFFE0C040u, 30, 20,
                       {Seq{1, 100, SpriteSpec::kHold, -1, "keys"}, Seq{4, 100, SpriteSpec::kChain, 2, "keys"},
                        Seq{2, 300, SpriteSpec::kLoop, -1, "keys"}}));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Figure("Scuvell_Mirta", Cast::kMirta, 40, 80, {Seq::Doing(1, 100, SpriteSpec::kHold, "")}));

  data.AddText(DataSet::kLanguage, kDb, "ScuvellObjs.txt",
               Object("background", "back", "ScuvellBack", 0, 0, 0) +
                   Object("character", "tuli", "Scuvell_Tuli", 220, 360, 12) +
                   Object("talkinghead", "tulihead", "Scuvell_TuliHead", 220, 360, 13) +
                   Object("character", "scuvell", "Scuvell_Scuvell", 460, 300, 10) +
                   Object("talkinghead", "scuvellhead", "Scuvell_ScuvellHead", 470, 300, 11) +
                   Object("ambient", "diver", "Scuvell_Diver", 600, 0, 4) +
                   Object("clickable", "divergame", "Scuvell_DiverGame", 600, 420, 5) +
                   Object("clickable", "fakekeys", "Scuvell_FakeKeys", 630, 470, 6) +
                   Object("clickable", "keys", "Scuvell_Keys", 640, 540, 2) +
                   Object("clickable", "mirta", "Scuvell_Mirta", 80, 140, 5));

  data.AddText(DataSet::kLanguage, kDb, "ScuvellData.txt",
               "pebblepos = (120, 460) (360, 470) (700, 120)\r\n"
               "entrance = volcano north\r\n"
               "exit = 300 0 50 200 50 volcano north north\r\n");

  std::string conversations = "; Tuli's and Scuvell's conversations in Scuvell's room\r\n";
  std::vector<StoryArt::Line> lines;
  for (const Talk& talk : Talks()) {
    conversations += "conversation = " + std::to_string(talk.id) + "\r\n";
    for (const StoryArt::Line& line : talk.lines) {
      const std::string speaker = line.speaker == "Tuli" ? "tuli" : "scuvell";
      conversations += "var = 1 " + speaker + " " + std::to_string(line.cue) + "\r\n";
      lines.push_back(line);
    }
  }
  data.AddText(DataSet::kLanguage, kDb, "ScuvellConv.txt", conversations);
  StoryArt::AddLines(data, kDb, "ScuvellCC", lines);
  StoryArt::AddSound(data, kDb, "fish_move_5", 200, 660);
  StoryArt::AddSound(data, kDb, "pebble_bounce", 150, 880);
  StoryArt::AddSound(data, kDb, "diver_ratchet", 400, 110);
  StoryArt::AddSound(data, kDb, "scuvell_keys", 300, 1047);
  StoryArt::AddMusic(data, "theme_scuvell22k", 1000, 220);
}

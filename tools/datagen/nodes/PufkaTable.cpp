// The Pufka room (node 30), database "Pufka": Tuli (his special 21 takes the
// charm), Pufka (her special 21 shows the charm, 22 gives it; she does not
// leave) with their heads, Brom standing by without a head; the hidden square
// pebble "pufka_pebble" and its three places ("pebblepos"); the conversations
// of "pufkaConv" with captions and voices; the room's music; the entrance
// from and the exit east back to the volcano room (node 38), which sends
// Tuli west to this room.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

// Turns one table of conversations into two matching outputs, the conversation text and the list
// of captions, so that the cue numbers in both come from a single source. The rest of the room,
// its sprites, object lines and room data, is written out directly and tied together by sprite and
// object names. Cue numbers are computed from the conversation and the position of the line in it.
constexpr const char* kDb = "Pufka";

// The id is written out as the conversation's number; the cues are already stored in the lines and
// are not derived from it again.
struct Talk {
  int id;
  std::vector<StoryArt::Line> lines;  // spoken in this order
};

// Gives a conversation ten cue numbers, so n has to stay within 0 to 9. Cue(10, 1) is 11500 + 100
// + 1 = 11601, while an n of 10 in conversation 1 would give 11520, the first cue of conversation
// 2.
int Cue(int id, int n) { return 11500 + id * 10 + n; }

// The id appears in the row and again in its lines, and the two must agree: tuli(2, 0, ...) placed
// in row 3 would use cue 11520 twice. The ids have gaps after 6 and 15, so a row's index is not
// its id.
std::vector<Talk> Talks() {
  auto tuli = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Tuli", text}; };
  auto pufka = [](int id, int n, const char* text) { return StoryArt::Line{Cue(id, n), "Pufka", text}; };
  return {
      {0, {tuli(0, 0, "A puffer fish! I should say hello.")}},
      {1, {tuli(1, 0, "Pufka asked me to come back.")}},
      {2, {tuli(2, 0, "Pufka's charm is on my bracelet.")}},
      {3, {tuli(3, 0, "All six charms! Brom will want to see them.")}},
      {4, {tuli(4, 0, "Brom has the charms now. On to the pebbles.")}},
      {5, {tuli(5, 0, "The filter is jammed. I should tell Belvan.")}},
      {6, {pufka(6, 0, "Tuli! Come and talk to me again!")}},
      {10, {pufka(10, 0, "Hello, Tuli! Come back and I will have something for you."), tuli(10, 1, "I will!")}},
      {11, {pufka(11, 0, "Here is my charm for your bracelet."), tuli(11, 1, "Thank you, Pufka!")}},
      {12, {pufka(12, 0, "Good luck finding the other charms.")}},
      {13, {pufka(13, 0, "All six! Show them to Brom.")}},
      {14, {pufka(14, 0, "Brom says you are very brave.")}},
      {15, {pufka(15, 0, "The water is getting murky, Tuli.")}},
      {20, {tuli(20, 0, "A square pebble! I need a bag to carry it.")}},
      {21, {tuli(21, 0, "The square pebble! One in the bag.")}},
      {22, {tuli(22, 0, "The square pebble! Two in the bag.")}},
      {23, {tuli(23, 0, "The square pebble! Three in the bag.")}},
      {24, {tuli(24, 0, "The square pebble! Four in the bag.")}},
      {25, {tuli(25, 0, "The square pebble! All five are in the bag.")}},
  };
}

}  // namespace

void AddPufkaTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("PufkaBack", 0xFF284858u, RoomTitle(Node::kPufka)));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Pufka_Tuli", Cast::kTuli, {StoryArt::Special("takes the charm", 4)}));
  data.AddSprite(
      DataSet::kUniversal, kDb,
      StoryArt::Body("Pufka_Pufka", Cast::kPufka,
                     {StoryArt::Special("shows the charm", 4), StoryArt::Special("gives the charm", 3)}, 90, 80));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Pufka_Brom", Cast::kBrom, {}, 110, 70));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Pufka_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Pufka_PufkaHead", Cast::kPufka));
  // The pebble gets no object line below; its possible positions are in the room data under
  // "pebblepos".
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Pebble("pufka_pebble", 0xFFB0B0A0u));

  data.AddText(DataSet::kLanguage, kDb, "PufkaObjs.txt",
               Object("background", "back", "PufkaBack", 0, 0, 0) +
                   Object("character", "tuli", "Pufka_Tuli", 260, 360, 20) +
                   Object("talkinghead", "tulihead", "Pufka_TuliHead", 260, 360, 21) +
                   Object("character", "pufka", "Pufka_Pufka", 470, 250, 20) +
                   Object("talkinghead", "pufkahead", "Pufka_PufkaHead", 470, 250, 21) +
                   Object("character", "brom", "Pufka_Brom", 120, 180, 15));

  data.AddText(DataSet::kLanguage, kDb, "PufkaData.txt",
               "pebblepos = (150, 470), (620, 480), (400, 160)\r\n"
               "entrance = volcano east\r\n"
               "exit = 750 220 50 50 160 volcano east east\r\n");

  std::string conversations = "; Tuli's and Pufka's conversations in Pufka's room\r\n";
  std::vector<StoryArt::Line> lines;
  // Both outputs grow together here. Conversation 10 gives "conversation = 10", then "var = 1
  // pufka 11600" and "var = 1 tuli 11601", and the same two lines are appended for the captions.
  for (const Talk& talk : Talks()) {
    conversations += "conversation = " + std::to_string(talk.id) + "\r\n";
    for (const StoryArt::Line& line : talk.lines) {
      // The conversation text needs the object names, which are in lower case, not the caption's
      // speaker. Any speaker but "Tuli" becomes "pufka", so a third one would need its own case.
      conversations +=
          "var = 1 " + std::string(line.speaker == "Tuli" ? "tuli" : "pufka") + " " + std::to_string(line.cue) + "\r\n";
      lines.push_back(line);
    }
  }
  data.AddText(DataSet::kLanguage, kDb, "pufkaConv.txt", conversations);
  StoryArt::AddLines(data, kDb, "PufkaCC", lines);
  // Ostra's table adds this sound with the same values to its own database, so a change meant for
  // both rooms has to be made twice.
  StoryArt::AddSound(data, kDb, "fish_move_5", 200, 660);
  StoryArt::AddSound(data, kDb, "pebble_bounce", 150, 880);
  StoryArt::AddMusic(data, "theme_pufka22k", 1000, 262);
}

// The tiki pattern game (node 42), database "TikiSequence": the five tikis
// "Tiki1"-"Tiki5" with their highlights (1 lights up and ends) and rollover
// glows, the strip slots "Pattern0"-"Pattern7" (0 blank, 1-5 the symbols, 7-11
// lit, 12 blank and marked, 13-17 marked), the start button "Map" (0 still, 1
// glowing), Tuli (specials: 21 cheer, 23 the story-win cheer, 24-28 the swims
// to tikis 1-5 and 29-33 the swims back, all ending) and Brom with their heads
// and Brom's placement file, the exit and replay buttons, the score display's
// art, the tiki sounds, the music, the tuning ("basetime", "leveltimemod",
// "amounttowin"), the entrance from the volcano room and the north exit back
// to it, and Brom's and Tuli's lines.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MiniGameArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "TikiSequence";
// Sizes the colour table and drives the tiki objects, Tuli's swims and the tiki sounds. TikiSlot,
// however, has its 18 sequences and steps of 6 written out for five symbols, so a change here
// needs a change there too.
constexpr int kTikis = 5;
constexpr int kSlots = 8;
constexpr uint32_t kTikiColors[kTikis] = {0xFFC04040u, 0xFF40C040u, 0xFF4040C0u, 0xFFC0C040u, 0xFFC040C0u};

// The sequences form three groups of six: plain from 0, "!" from 6 and bracketed from 12. Symbol n
// is therefore at n, 6 + n and 12 + n; symbol 3, for example, is at 3 as "3", at 9 as "3!" and at
// 15 as "[3]".
SpriteSpec TikiSlot() {
  SpriteSpec slot;
  slot.name = "Tiki_Slot";
  slot.width = 60;
  slot.height = 60;
  slot.color = 0xFF606060u;
  slot.sequences.clear();
  for (int s = 0; s < 18; ++s) {
    std::string label;
    if (s == 0) {
      label = "_";
    } else if (s <= kTikis) {
      label = std::to_string(s);
    } else if (s == 6) {
      // Index 6 is the blank's place in the "!" group. It shows only a space, but it must stay, or
      // the symbols after it would no longer be 6 apart from their plain forms.
      label = " ";
    } else if (s <= 11) {
      label = std::to_string(s - 6) + "!";
    } else if (s == 12) {
      label = "[_]";
    } else {
      label = "[" + std::to_string(s - 12) + "]";
    }
    slot.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, label});
  }
  return slot;
}

// Pairs each cue number with its speaker and text; the two lambdas only fill in the speaker's
// name. The numbers are written out, not derived from position, so lines can be reordered without
// changing a cue.
std::vector<StoryArt::Line> Lines() {
  auto brom = [](int cue, const char* text) { return StoryArt::Line{cue, "Brom", text}; };
  auto tuli = [](int cue, const char* text) { return StoryArt::Line{cue, "Tuli", text}; };
  return {
      brom(23521, "These are the five tikis of the reef."),
      brom(23522, "Each tiki has its own sign and its own song."),
      brom(23523, "The strip shows a pattern of their signs."),
      brom(23524, "Watch, and listen."),
      brom(23525, "A blank! Guess it from the rhythm."),
      brom(23526, "Now you try."),
      tuli(23527, "Which tiki goes first?"),
      brom(23528, "Touch the map when you are ready."),
      brom(23530, "Back for the tikis?"),
      brom(23531, "Touch the map to begin."),
      tuli(23540, "I can do this."),
      tuli(23550, "Let me try the tikis."),
      tuli(23560, "The map starts the pattern."),
      brom(23570, "Follow the pattern, Tuli."),
      brom(23580, "Listen to the rhythm."),
      brom(23590, "The blanks repeat the pattern."),
      brom(23600, "Not that tiki!"),
      brom(23610, "Wrong tiki. Try again."),
      brom(23620, "That one does not fit."),
      brom(23630, "Too slow!"),
      brom(23640, "You waited too long."),
      tuli(23650, "I was thinking!"),
      brom(23660, "Think faster next time."),
      brom(23670, "The tikis fell asleep."),
      brom(23680, "Quicker, Tuli!"),
      brom(23690, "Well done!"),
      brom(23700, "You finished the pattern!"),
      brom(23710, "The tikis sing for you!"),
      tuli(23720, "Did you hear that?"),
      brom(23730, "Another one done!"),
      brom(23740, "Great rhythm!"),
      tuli(23750, "That was fun!"),
      brom(23760, "Ready for a harder one?"),
      tuli(20030, "Yes!"),
      tuli(21990, "I did it!"),
  };
}

}  // namespace

void AddTikiSequenceTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  // The title between the pattern strip and the tikis.
  SpriteSpec back = StoryArt::Backdrop("TikiSequenceBack", 0xFF304828u, RoomTitle(Node::kTikiSequence));
  // The band runs from y 124 to 178. The slots end at 60 + 60 = 120 and the highlights start at
  // 180, so the title touches neither.
  back.labelArea = {0, 124, 800, 54};
  data.AddSprite(DataSet::kUniversal, kDb, back);
  // Specials are numbered from 21 in list order, so this list fills 21 to 23. The empty one-frame
  // entry only holds 22, keeping the second cheer at 23.
  std::vector<SpriteSpec::Sequence> tuliSpecials = {StoryArt::Special("cheers", 3, 100), StoryArt::Special("", 1, 100),
                                                    StoryArt::Special("hooray", 3, 100)};
  // Tiki i gets its swim out at 23 + i here and its swim back at 28 + i in the next loop, so tiki
  // 3 uses 26 and 31. The loops must stay in this order and after the three entries above.
  for (int i = 1; i <= kTikis; ++i) tuliSpecials.push_back(StoryArt::Special("to tiki " + std::to_string(i), 3, 100));
  for (int i = 1; i <= kTikis; ++i) tuliSpecials.push_back(StoryArt::Special("from tiki " + std::to_string(i), 3, 100));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Tiki_Tuli", Cast::kTuli, tuliSpecials));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Tiki_Brom", Cast::kBrom, {}, 110, 70));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Tiki_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Tiki_BromHead", Cast::kBrom));

  std::string objects = "; the tiki pattern game\r\n" + Object("background", "back", "TikiSequenceBack", 0, 0, 0);
  // Each pass adds one tiki sprite and appends three object entries. The highlight and rollover
  // sprites are shared by all five tikis, so they are added once, after the loop.
  for (int i = 1; i <= kTikis; ++i) {
    const std::string n = std::to_string(i);
    SpriteSpec tiki;
    tiki.name = "Tiki_Tiki" + n;
    tiki.width = 80;
    tiki.height = 120;
    tiki.color = kTikiColors[i - 1];
    tiki.label = "tiki " + n;
    data.AddSprite(DataSet::kUniversal, kDb, tiki);
    // Tikis stand 140 apart, from x 60 to x 620; at 80 wide, the last ends at 700.
    const int x = 60 + (i - 1) * 140;
    objects += Object("clickable", "Tiki" + n, tiki.name, x, 200, 20, "rollovercursor = 1\r\n");
    objects += Object("ambient", "Highlight" + n, "Tiki_Highlight", x, 180, 21);
    // The glow is 100 by 140 against the tiki's 80 by 120, so moving it 10 left and 10 up leaves
    // an even 10 pixel rim. Its z of 19 puts it under the tiki at 20, while the highlight at 21 is
    // above.
    objects += Object("ambient", "Rollover" + n, "Tiki_Rollover", x - 10, 190, 19);
  }
  SpriteSpec highlight;
  highlight.name = "Tiki_Highlight";
  highlight.width = 80;
  highlight.height = 20;
  highlight.color = 0x40FFFFA0u;
  highlight.label = " ";
  // Sequence 0 holds a blank label. Sequence 1 runs three frames of 100 ms and then chains to 0,
  // so a highlight goes out by itself after 300 ms.
  highlight.sequences = {SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, " "},
                         SpriteSpec::Sequence{3, 100, SpriteSpec::kChain, 0, "light"}};
  data.AddSprite(DataSet::kUniversal, kDb, highlight);
  SpriteSpec rollover;
  rollover.name = "Tiki_Rollover";
  rollover.width = 100;
  rollover.height = 140;
  rollover.shape = SpriteSpec::Shape::kEllipse;
  rollover.color = 0x60FFFF80u;
  rollover.label = " ";
  rollover.sequences = {SpriteSpec::Sequence::Still()};
  data.AddSprite(DataSet::kUniversal, kDb, rollover);
  data.AddSprite(DataSet::kUniversal, kDb, TikiSlot());
  for (int j = 0; j < kSlots; ++j) {
    // All eight slots use the one Tiki_Slot sprite. They are 60 wide at a step of 66, which leaves
    // gaps of 6; the last spans x 602 to 662.
    objects += Object("ambient", "Pattern" + std::to_string(j), "Tiki_Slot", 140 + j * 66, 60, 30);
  }
  SpriteSpec map;
  map.name = "Tiki_Map";
  map.width = 100;
  map.height = 70;
  map.color = 0xFFB09060u;
  map.sequences = {SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, "map"},
                   SpriteSpec::Sequence{2, 300, SpriteSpec::kLoop, -1, "MAP"}};
  data.AddSprite(DataSet::kUniversal, kDb, map);
  objects += Object("clickable", "Map", "Tiki_Map", 660, 380, 30, "rollovercursor = 1\r\n");
  // Each head is given the same position as its body and a z one higher. Move a body and its head
  // entry has to move with it.
  objects += Object("character", "Tuli", "Tiki_Tuli", 300, 420, 40, StoryArt::kNoHand) +
             Object("talkinghead", "tulihead", "Tiki_TuliHead", 300, 420, 41) +
             Object("character", "Brom", "Tiki_Brom", 480, 400, 40, StoryArt::kNoHand) +
             Object("talkinghead", "Bromhead", "Tiki_BromHead", 480, 400, 41);
  // The returned text holds further object entries, so this has to run before the object file is
  // written on the next line.
  objects += MiniGameArt::AddButtons(data, kDb, "Tiki_");
  data.AddText(DataSet::kLanguage, kDb, "TikiSequenceObjs.txt", objects);

  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::Digits());
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::DisplayBackground("tiki_level", "score"));

  // With these values level 1 allows 4000 - 300 = 3700 ms between clicks and level 10 allows 1000
  // ms. Raising leveltimemod makes the later levels tighten faster.
  data.AddText(DataSet::kLanguage, kDb, "TikiSequenceData.txt",
               "; completed patterns that win the story game, and the pause allowed between\r\n"
               "; two clicks: basetime - leveltimemod * level (ms)\r\n"
               "amounttowin = 1\r\n"
               "basetime = 4000\r\n"
               "leveltimemod = 300\r\n"
               "entrance = volcano south\r\n"
               "exit = 300 0 50 200 60 volcano north north\r\n");
  // The file name is the sprite name Tiki_Brom followed by AnimPos, so renaming the sprite means
  // renaming this file. The values are x and y offsets.
  data.AddText(DataSet::kLanguage, kDb, "Tiki_BromAnimPos.txt",
               "idleDefault = 0 0\r\n"
               "idleTalking = 0 -4\r\n"
               "idleListening = 0 2\r\n"
               "swimOutN = 0 -60\r\n");

  // The last argument rises by 60 per tiki, from 360 to 600, so every tiki has a sound of its own;
  // tiki_wrong, at 150, lies below them all.
  for (int i = 1; i <= kTikis; ++i) StoryArt::AddSound(data, kDb, "tiki_" + std::to_string(i), 300, 300 + 60 * i);
  StoryArt::AddSound(data, kDb, "tiki_wrong", 300, 150);
  StoryArt::AddMusic(data, "tiki_sequence_mix22k", 1000, 262);
  StoryArt::AddMusic(data, "tiki_sequence_win_mix", 1000, 330);
  StoryArt::AddLines(data, kDb, "TikiSequenceCC", Lines());
}

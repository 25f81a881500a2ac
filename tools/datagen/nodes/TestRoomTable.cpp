// The test room of the room-service tests (database "TestRoom"): a speaking
// character with a head ("tuli") and one without ("lusa"), their placement
// points, an entrance from the test screen, exits, captions (8-bit and
// UTF-16), conversations and voice lines with lip-sync tracks. Art and sounds
// in universal, text and voices in eng_usa, both folders.
#include <string>

#include "tools/datagen/DataTables.h"
#include "tools/datagen/SoundArt.h"

namespace {

// Body sequences: 0 idle, 1 blink, 2 bored, 3 listening, 4 talking, 5-12 swim
// out, 13-20 swim in.
SpriteSpec CharacterBody(const char* name, uint32_t color) {
  SpriteSpec body;
  body.name = name;
  body.width = 96;
  body.height = 64;
  body.shape = SpriteSpec::Shape::kEllipse;
  body.color = color;
  // Drops whatever sequences a fresh SpriteSpec holds, so the first one pushed gets index 0. The
  // numbers listed above are push positions; inserting or reordering an entry renumbers every
  // sequence after it.
  body.sequences.clear();
  body.sequences.push_back(SpriteSpec::Sequence{2, 400, SpriteSpec::kLoop, -1, "idle"});
  // The fourth value is the sequence a kChain goes on to, here 0, so blink and bored fall back to
  // idle. The looping and stopping entries have no successor and carry -1.
  body.sequences.push_back(SpriteSpec::Sequence{2, 100, SpriteSpec::kChain, 0, "blink"});
  body.sequences.push_back(SpriteSpec::Sequence{2, 200, SpriteSpec::kChain, 0, "bored"});
  body.sequences.push_back(SpriteSpec::Sequence{2, 300, SpriteSpec::kLoop, -1, "listen"});
  body.sequences.push_back(SpriteSpec::Sequence{2, 150, SpriteSpec::kLoop, -1, "talk"});
  // One entry per direction: swim-out d lands at index 5 + d and, after this loop has finished,
  // swim-in d at 13 + d. Merging the two loops would interleave them and break both ranges.
  for (int d = 0; d < 8; ++d) body.sequences.push_back(SpriteSpec::Sequence{3, 100, SpriteSpec::kStop, -1, "out"});
  for (int d = 0; d < 8; ++d) body.sequences.push_back(SpriteSpec::Sequence{3, 100, SpriteSpec::kStop, -1, "in"});
  // 21: a special that ends, 22: a special that loops.
  body.sequences.push_back(SpriteSpec::Sequence{3, 100, SpriteSpec::kStop, -1, "special"});
  body.sequences.push_back(SpriteSpec::Sequence{2, 100, SpriteSpec::kLoop, -1, "loop"});
  return body;
}

// Builds little-endian UTF-16 behind the byte order mark FF FE. Each char simply gets a zero high
// byte, so "2" becomes 32 00; this is right for ASCII text only, since UTF-8 sequences are not
// decoded. Empty text yields just the two mark bytes.
std::vector<uint8_t> Utf16(const std::string& text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

}  // namespace

void AddTestRoomTable(DataSet& data) {
  data.SetForm(DataSet::kUniversal, "TestRoom", DataSet::Form::kFolder);
  data.SetForm(DataSet::kLanguage, "TestRoom", DataSet::Form::kFolder);

  SpriteSpec back;
  back.name = "TestRoomBack";
  back.width = 800;
  back.height = 600;
  back.color = 0xFF103050u;
  back.label = "TEST ROOM";
  data.AddSprite(DataSet::kUniversal, "TestRoom", back);
  data.AddSprite(DataSet::kUniversal, "TestRoom", CharacterBody("TestRoomTuli", 0xFFF08020u));
  data.AddSprite(DataSet::kUniversal, "TestRoom", CharacterBody("TestRoomLusa", 0xFF20A0F0u));

  SpriteSpec head;
  head.name = "TestRoomTuliHead";
  head.width = 32;
  head.height = 16;
  head.color = 0xFF802000u;
  head.sequences.clear();
  // One held single-frame sequence per mouth shape, 0 to 30, with the index as its label, so the
  // picture shows which shape is on.
  for (int mouth = 0; mouth < 31; ++mouth) {
    head.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, std::to_string(mouth)});
  }
  data.AddSprite(DataSet::kUniversal, "TestRoom", head);

  // The last word of each bracketed line must match a sprite name added above. The head shares
  // Tuli's position and sits one z step higher; Lusa gets no head entry.
  data.AddText(DataSet::kLanguage, "TestRoom", "TestRoomObjs.txt",
               "[background back TestRoomBack]\r\n"
               "z = 0\r\n"
               "\r\n"
               "[character tuli TestRoomTuli]\r\n"
               "x = 300\r\n"
               "y = 300\r\n"
               "z = 20\r\n"
               "\r\n"
               "[talkinghead tuliHead TestRoomTuliHead]\r\n"
               "x = 300\r\n"
               "y = 300\r\n"
               "z = 21\r\n"
               "\r\n"
               "[character lusa TestRoomLusa]\r\n"
               "x = 500\r\n"
               "y = 320\r\n"
               "z = 20\r\n");

  // The first exit covers x 700 to 800, flush with the right edge of the 800 wide backdrop. The
  // last three vary the form: a target called nowhere, 99 in place of a direction word, and a line
  // that stops after its target.
  data.AddText(DataSet::kLanguage, "TestRoom", "TestRoomData.txt",
               "; arrivals from the test screen swim in from the west\r\n"
               "entrance = test west\r\n"
               "entrance = titlescreen\r\n"
               "exit = 700 200 50 100 200 test east east\r\n"
               "exit = 0 0 50 800 60 test north north\r\n"
               "exit = 0 540 50 800 60 nowhere south south\r\n"
               "exit = 0 200 50 60 200 test west 99\r\n"
               "exit = 0 0 50 10 10 test\r\n");

  data.AddText(DataSet::kLanguage, "TestRoom", "TestRoomTuliAnimPos.txt",
               "idleDefault = 0 0\r\n"
               "idleTalking = 0 -4\r\n"
               "idleListening = 0 2\r\n"
               "swimInW = -200 0\r\n"
               "swimOutE = 40 0\r\n"
               "swimOutN = 0 -40\r\n");

  // Each line is cue, speaker, text. Cue 104 carries a trailing remark after a semicolon, and 105
  // has a caption but gets no voice file below.
  data.AddText(DataSet::kLanguage, "TestRoom", "TestRoomCC.txt",
               "; captions of the test room\r\n"
               "100 Tuli Hello from the test room.\r\n"
               "101 Tuli First line of the first wording.\r\n"
               "102 Lusa Second line of the first wording.\r\n"
               "103 Tuli First line of the second wording.\r\n"
               "104 Lusa Second line of the second wording. ; not shown\r\n"
               "105 Tuli A line whose voice is missing.\r\n");
  data.AddFile(DataSet::kLanguage, "TestRoom", "TestRoomWideCC.txt",
               Utf16("200 Tuli A wide caption line.\r\n201 Lusa Another wide one.\r\n"));

  // The number after "var =" groups lines into wordings: conversation 1 is either cues 101 and 102
  // or cues 103 and 104. Conversation 2 names a speaker with no object, and conversation 3 has no
  // lines at all.
  data.AddText(DataSet::kLanguage, "TestRoom", "TestRoomConv.txt",
               "conversation = 1\r\n"
               "var = 1 tuli 101\r\n"
               "var = 1 lusa 102\r\n"
               "var = 2 tuli 103\r\n"
               "var = 2 lusa 104\r\n"
               "conversation = 2\r\n"
               "var = 1 Tuli 100\r\n"
               "var = 1 nobody 100\r\n"
               "conversation = 3\r\n");

  // Stops at 104 on purpose of the data: caption 105 describes a missing voice, so extending the
  // range would make it untrue. Each cue gets a .wav and a .snc under the same base name, and the
  // tone arguments differ per cue.
  for (int cue = 100; cue <= 104; ++cue) {
    const std::string name = "ZORB_" + std::to_string(cue);
    data.AddFile(DataSet::kLanguage, "TestRoom", name + ".wav", SoundArt::Tone(600 + 100 * (cue - 100), 300 + cue));
    data.AddFile(DataSet::kLanguage, "TestRoom", name + ".snc", SoundArt::LipSyncTrack(20, 40.0f));
  }
}

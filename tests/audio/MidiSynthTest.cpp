// Which bytes pass for a Standard MIDI file: a whole header chunk and as many
// whole track chunks as it announces; anything cut short or mislabelled does not.

#include "platform/midi/MidiSynth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/MidiFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(MidiSynthFileCheck, WholeFilesPassAndDamagedOnesDoNot) {
  const Bytes good = QelTest::MakeMidiFile({60, 64, 67});
  ASSERT_TRUE(Platform::MidiSynth::LooksLikeMidi(good));
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    bool passes;
  };
  const Case cases[] = {
      {"nothing", [](Bytes& b) { b.clear(); }, false},
      {"header cut", [](Bytes& b) { b.resize(10); }, false},
      {"header only", [](Bytes& b) { b.resize(14); }, false},
      {"track cut by a byte", [](Bytes& b) { b.pop_back(); }, false},
      {"another magic", [](Bytes& b) { b[0] = 'R'; }, false},
      {"track magic", [](Bytes& b) { b[14] = 'X'; }, false},
      {"no tracks", [](Bytes& b) { b[11] = 0; }, false},
      {"two tracks announced", [](Bytes& b) { b[11] = 2; }, false},
      {"no division", [](Bytes& b) { b[12] = b[13] = 0; }, false},
      {"header shorter than six", [](Bytes& b) { b[7] = 5; }, false},
      {"track length beyond the file", [](Bytes& b) { b[18] = 0x7F; }, false},
      {"bytes after the last track", [](Bytes& b) { b.push_back(0); }, true},
      {"a longer header",
       [](Bytes& b) {
         b[7] = 8;
         b.insert(b.begin() + 14, {0, 0});
       },
       true},
  };
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    EXPECT_EQ(Platform::MidiSynth::LooksLikeMidi(bytes), c.passes) << c.what;
  }
}

}  // namespace

// Damaged or hostile bytes in the configuration program's two files end cleanly.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "config/CTextTable.h"
#include "config/IniFile.h"

namespace {

// About three bytes in four come from characters that matter to the two parsers, so sections, keys
// and quotes do form; the rest can be any byte, zero included.
std::string RandomText(std::mt19937& random, size_t size) {
  static const char kAlphabet[] = "aZ09 =;[]\t\r\n\"'x\xFF\xFE";
  std::string text(size, ' ');
  for (char& c : text) {
    // The - 1 leaves out the literal's terminating zero.
    c = random() % 4 == 0 ? static_cast<char>(random()) : kAlphabet[random() % (sizeof kAlphabet - 1)];
  }
  return text;
}

TEST(ConfigGarbage, RandomFilesAreReadAndEditedWithinBounds) {
  // The fixed seed repeats the same texts in each run, so a failing round number can be
  // reproduced.
  std::mt19937 random(7101);
  for (int round = 0; round < 400; ++round) {
    const std::string text = RandomText(random, random() % 2000);
    IniFile file(text);
    file.GetInt("Config", "graphics", 2);
    file.GetString("[", "=", "x", 32);
    file.WriteString("Config", "graphics", " 2");
    // Reading trims the blank that was written, so the test puts it back before comparing.
    ASSERT_EQ(" 2", " " + file.GetValue("Config", "graphics").value_or("missing")) << round;

    CTextTable table;
    table.Parse(std::vector<uint8_t>(text.begin(), text.end()));
    for (const char* key : {"GfxHigh", "", "=", "WindowTitle"}) {
      ASSERT_LE(table.GetString(key, "").size(), CTextTable::kMaxValueLength);
    }
  }
}

}  // namespace

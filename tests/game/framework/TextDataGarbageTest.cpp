// Damaged or hostile bytes end cleanly in every reader of text data.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/framework/shell/AppOptions.h"
#include "game/framework/shell/StringFile.h"
#include "game/framework/textdata/TxtDataLoader.h"
#include "tests/game/framework/TxtDataTestSupport.h"

namespace {

std::vector<uint8_t> RandomBytes(std::mt19937& random, size_t size) {
  // Mostly text-like bytes, with line ends, separators and zeros mixed in.
  static const char kAlphabet[] = "aZ09 =;[]\t\r\n,()x\xFF\xFE\xEF\xBB\xBF";
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) {
    // About one byte in four is fully random and can be zero; the others come from the alphabet.
    // The "- 1" leaves out the array's own terminating zero.
    b = random() % 4 == 0 ? static_cast<uint8_t>(random())
                          : static_cast<uint8_t>(kAlphabet[random() % (sizeof kAlphabet - 1)]);
  }
  return bytes;
}

TEST(TextDataGarbage, RandomBytesAreReadWithinBounds) {
  // The fixed seed gives the same bytes on each run, so a failing round can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    const std::vector<uint8_t> bytes = RandomBytes(random, random() % 3000);
    TxtDataTest::RecordingReceiver receiver;
    // Load has to report success even for garbage; sizes run from 0 to 2999, so empty input can
    // occur too.
    ASSERT_TRUE(GetTxtDataLoader().Load(TxtDataTest::StreamOf(bytes), &receiver));
    for (const auto& [key, value] : receiver.pairs) {
      ASSERT_FALSE(key.empty());
      ASSERT_FALSE(value.empty());
      ASSERT_LE(key.size() + value.size(), TxtDataLoader::kMaxLineLength);
    }
    // The same bytes then go through the options receiver and the title reader, whose results must
    // keep to their own length limits.
    AppOptions options;
    GetTxtDataLoader().Load(TxtDataTest::StreamOf(bytes), &options);
    ASSERT_LE(options.hdPath.size(), AppOptions::kMaxPathLength);
    ASSERT_LE(options.language.size(), AppOptions::kMaxLanguageLength);
    ASSERT_LE(WindowTitleFromBytes(bytes).size(), kMaxWindowTitleLength);
  }
}

}  // namespace

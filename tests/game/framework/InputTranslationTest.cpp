#include <gtest/gtest.h>

#include "game/app/WinApp.h"

namespace {

struct KeyCase {
  int character;
  int virtualKey;
  int expected;
};

class TranslateKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKeyTest, MapsCharactersAndVirtualKeys) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(WinApp::TranslateKey(c.character, c.virtualKey), c.expected)
      << "character " << c.character << " virtual key " << c.virtualKey;
}

INSTANTIATE_TEST_SUITE_P(Table, TranslateKeyTest,
                         testing::Values(KeyCase{8, 0, 8}, KeyCase{9, 0, 9}, KeyCase{13, 0, 13}, KeyCase{27, 0, 27},
                                         KeyCase{10, 0, 0}, KeyCase{31, 0, 0}, KeyCase{32, 0, 32}, KeyCase{33, 0, 33},
                                         KeyCase{96, 0, 96}, KeyCase{97, 0, 65}, KeyCase{'z', 0, 'Z'},
                                         KeyCase{123, 0, 123}, KeyCase{126, 0, 126}, KeyCase{127, 0, 0},
                                         KeyCase{200, 0, 0}, KeyCase{-5, 0, 0},
                                         // A character wins over the virtual key given with it.
                                         KeyCase{'a', 37, 65},
                                         // Virtual keys: End to Down, Insert, Delete, F1 to F8.
                                         KeyCase{0, 35, 35}, KeyCase{0, 40, 40}, KeyCase{0, 34, 0}, KeyCase{0, 41, 0},
                                         KeyCase{0, 45, 45}, KeyCase{0, 46, 46}, KeyCase{0, 112, 112},
                                         KeyCase{0, 119, 119}, KeyCase{0, 120, 0}, KeyCase{0, 13, 0}));

struct SdlCase {
  int symbol;
  int expected;
  bool special;
};

class TranslateSdlKeyTest : public testing::TestWithParam<SdlCase> {};

TEST_P(TranslateSdlKeyTest, CharacterRuleFirstThenSpecialKeys) {
  const SdlCase& c = GetParam();
  bool special = !c.special;
  EXPECT_EQ(WinApp::TranslateSDLKey(c.symbol, special), c.expected) << "symbol " << c.symbol;
  if (c.expected != 0) {
    EXPECT_EQ(special, c.special) << "symbol " << c.symbol;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TranslateSdlKeyTest,
                         testing::Values(SdlCase{'a', 65, false}, SdlCase{'1', '1', false}, SdlCase{32, 32, false},
                                         SdlCase{27, 27, false}, SdlCase{127, 46, true}, SdlCase{273, 38, true},
                                         SdlCase{274, 40, true}, SdlCase{275, 39, true}, SdlCase{276, 37, true},
                                         SdlCase{277, 45, true}, SdlCase{278, 36, true}, SdlCase{279, 35, true},
                                         SdlCase{282, 112, true}, SdlCase{285, 115, true}, SdlCase{289, 119, true},
                                         SdlCase{290, 0, false}, SdlCase{281, 0, false}, SdlCase{304, 0, false},
                                         SdlCase{271, 0, false}));

}  // namespace

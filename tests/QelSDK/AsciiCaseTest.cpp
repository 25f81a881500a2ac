// Names and keys of the game's data compare without regard to ASCII letter case,
// and only that: neighbouring punctuation and bytes above 127 stay distinct.
#include <gtest/gtest.h>

#include <string_view>

#include "QelSDK/src/foundation/AsciiCase.h"

namespace {

using Qel::EqualsNoCase;

TEST(AsciiCaseTest, EqualsNoCaseFoldsOnlyAsciiLetters) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool equal;
  };
  const Case cases[] = {
      {"targetnode", "TargetNode", true},
      {"ANCHORX", "anchorx", true},
      {"", "", true},
      {"seq", "seq2", false},  // a prefix is not the word
      {"seq2", "seq", false},
      {"x", "y", false},
      {"@", "`", false},  // 0x40 and 0x60 differ by the case bit, but are no letters
      {"[", "{", false},
      {"Z", "z", true},
      {"\xC4", "\xE4", false},  // Latin-1 letters are not ASCII: compared as they are
      {"a b", "A B", true},
      {"a\tb", "A B", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.equal, EqualsNoCase(c.a, c.b)) << '"' << c.a << "\" vs \"" << c.b << '"';
  }
}

}  // namespace

#include "QelSDK/src/text/Utf8ToWide.h"

#include <gtest/gtest.h>

#include <string>

#include "QelSDK/src/text/KeyboardCodePage.h"

namespace {

TEST(Utf8ToWide, ConvertsStrictlyAndKeepsWhatCameBeforeAnError) {
  struct Case {
    std::string input;
    int result;
    std::u16string output;
  };
  const Case cases[] = {
      {"plain", 0, u"plain"},
      {"", 0, u""},
      {"\xC3\xA9", 0, u"\u00E9"},
      {"\xE2\x82\xAC", 0, u"\u20AC"},
      {"\xF0\x9F\x98\x80", 0, std::u16string{0xD83D, 0xDE00}},
      {"\xF4\x8F\xBF\xBF", 0, std::u16string{0xDBFF, 0xDFFF}},
      {"\xC0\x80", -1, u""},                 // overlong zero
      {"ab\xC1\xBF", -1, u"ab"},             // overlong
      {"ab\xE0\x80\x80", -1, u"ab"},         // overlong three-byte form
      {"ab\xF0\x80\x80\x80", -1, u"ab"},     // overlong four-byte form
      {"ab\xED\xA0\x80", -1, u"ab"},         // an encoded surrogate
      {"ab\xF4\x90\x80\x80", -1, u"ab"},     // above U+10FFFF
      {"ab\xF5\x80\x80\x80", -1, u"ab"},     // lead byte above 0xF4
      {"ab\x80", -1, u"ab"},                 // a stray trail byte
      {"ab\xC3", -1, u"ab"},                 // cut short at the end
      {"ab\xE2\x82x", -1, u"ab"},            // a bad trail byte
      {std::string("ab\0cd", 5), 0, u"ab"},  // the text ends at its first zero
  };
  for (const Case& c : cases) {
    std::u16string out = u"old";
    EXPECT_EQ(c.result, Qel::Utf8ToWide(c.input, out)) << c.input;
    EXPECT_EQ(c.output, out) << c.input;
  }
}

TEST(KeyboardCodePage, IsWindows1252) {
  EXPECT_EQ(1252, Qel::GetKeyboardCodePage());
  EXPECT_EQ(0, Qel::GetKeyboardCharset());
  const std::u16string text = u"A\u00E9\u20AC\u0416\u2019\xD83D";
  EXPECT_EQ(std::string("A\xE9\x80?\x92?"), Qel::WideToKeyboardAnsi(text.data(), text.size()));
  EXPECT_EQ(u"A\u00E9\u20AC?\u2019?", Qel::KeyboardAnsiToWide("A\xE9\x80?\x92?"));
  EXPECT_EQ(u"\u0081", Qel::KeyboardAnsiToWide("\x81"));  // unassigned bytes keep their value
  EXPECT_EQ("", Qel::WideToKeyboardAnsi(nullptr, 4));
  EXPECT_EQ(u'\u20AC', Qel::ThroughKeyboardCodePage(u'\u20AC'));
  EXPECT_EQ(u'?', Qel::ThroughKeyboardCodePage(u'\u0416'));
  EXPECT_EQ(u'?', Qel::ThroughKeyboardCodePage(0xD83D));
}

}  // namespace

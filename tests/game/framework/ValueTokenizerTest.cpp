/*
 * Checks how a text is split at blanks, commas and parentheses, and how its tokens are read as
 * strings, numbers, booleans and points. The Next methods share one position and move it forward,
 * so the order of calls decides which token each one reads. The static Parse methods take a single
 * token and are checked by tables of cases. Bad input raises no error: it gives zero, false, null
 * or the part that could be read.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <ostream>
#include <string>

#include "game/framework/textdata/ValueTokenizer.h"

namespace {

TEST(ValueTokenizer, SeparatorRunsMakeNoEmptyTokens) {
  // The last text has separators at both ends and doubled ones inside, yet still counts two
  // tokens.
  for (const char* text : {"(10, 20)", "10 20", "10,20", " \t(10),,(20)) "}) {
    ValueTokenizer tokens(text);
    EXPECT_EQ(2u, tokens.TokenCount()) << text;
    EXPECT_STREQ("10", tokens.NextString()) << text;
    EXPECT_STREQ("20", tokens.NextString()) << text;
    EXPECT_EQ(nullptr, tokens.NextString()) << text;
  }
}

TEST(ValueTokenizer, ExhaustedTokenizerGivesEmptyResultsAndStays) {
  ValueTokenizer tokens("7");
  EXPECT_EQ(7, tokens.NextInt());
  EXPECT_EQ(0u, tokens.Remaining());
  // Null is the one result that tells the end from a value: the 0, 0.0f, false and (0, 0) below
  // could also come from real tokens.
  EXPECT_EQ(nullptr, tokens.NextString());
  EXPECT_EQ(0, tokens.NextInt());
  EXPECT_EQ(0.0f, tokens.NextFloat());
  EXPECT_FALSE(tokens.NextBool());
  EXPECT_EQ(Qel::Point(0, 0), tokens.NextPoint());

  // A null text acts like an empty one.
  ValueTokenizer none(static_cast<const char*>(nullptr));
  EXPECT_EQ(0u, none.TokenCount());
  EXPECT_EQ(nullptr, none.NextString());
  ValueTokenizer blanks(" ,() \t");
  EXPECT_EQ(0u, blanks.TokenCount());
}

TEST(ValueTokenizer, TokensOutliveTheSourceText) {
  std::string text = "alpha beta";
  ValueTokenizer tokens(text.c_str());
  // Changing the string before the first read shows that the tokenizer keeps its own copy; a kept
  // pointer would no longer lead to "alpha".
  text.assign("overwritten");
  EXPECT_STREQ("alpha", tokens.NextString());
  EXPECT_STREQ("beta", tokens.NextString());
}

TEST(ValueTokenizer, MixedReads) {
  ValueTokenizer tokens("walk (3,4) 0x10 -2.5e1 TRUE");
  EXPECT_STREQ("walk", tokens.NextString());
  // A point uses up two tokens, here 3 and 4, so the next read starts at 0x10.
  EXPECT_EQ(Qel::Point(3, 4), tokens.NextPoint());
  EXPECT_EQ(16, tokens.NextInt());
  EXPECT_FLOAT_EQ(-25.0f, tokens.NextFloat());
  EXPECT_TRUE(tokens.NextBool());
}

struct IntCase {
  const char* token;
  int value;
};

void PrintTo(const IntCase& c, std::ostream* out) { *out << '"' << c.token << '"'; }

class ParseIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ParseIntTest, Reads) {
  EXPECT_EQ(GetParam().value, ValueTokenizer::ParseInt(GetParam().token)) << GetParam().token;
}

// Reading stops at the first character that does not fit: "0xfg" gives f, which is 15, and "0X1F"
// gives the 0 before the X. Decimal numbers out of range stop at INT_MAX or INT_MIN, while hex
// ones stop at 0xFFFFFFFF, which as an int is -1.
INSTANTIATE_TEST_SUITE_P(Tokens, ParseIntTest,
                         testing::Values(IntCase{"0x1F", 31}, IntCase{"0X1F", 0},  // upper-case X is no prefix
                                         IntCase{"0x", 0}, IntCase{"0xfg", 15}, IntCase{"0xzz", 0},
                                         IntCase{"0xFFFFFFFF", -1}, IntCase{"0x123456789", -1},  // clamped to 32 bits
                                         IntCase{"-5", -5}, IntCase{"+5", 5}, IntCase{"12px", 12}, IntCase{"abc", 0},
                                         IntCase{"-", 0}, IntCase{"007", 7}, IntCase{"2147483647", INT_MAX},
                                         IntCase{"99999999999999999999", INT_MAX},
                                         IntCase{"-99999999999999999999", INT_MIN}, IntCase{"1.9", 1}));

struct FloatCase {
  const char* token;
  float value;
};

void PrintTo(const FloatCase& c, std::ostream* out) { *out << '"' << c.token << '"'; }

class ParseFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(ParseFloatTest, Reads) {
  EXPECT_FLOAT_EQ(GetParam().value, ValueTokenizer::ParseFloat(GetParam().token)) << GetParam().token;
}

// An exponent without digits is ignored, so "4e" is 4. Words such as "inf" and "nan", and hex, are
// not taken as the C library's strtof would take them. 1e39 is above the largest float, about
// 3.4e38, and is expected as FLT_MAX.
INSTANTIATE_TEST_SUITE_P(Tokens, ParseFloatTest,
                         testing::Values(FloatCase{"1.5", 1.5f}, FloatCase{"-0.25", -0.25f}, FloatCase{"+2", 2.0f},
                                         FloatCase{".5", 0.5f}, FloatCase{"3.", 3.0f}, FloatCase{"1e3", 1000.0f},
                                         FloatCase{"2.5E-1", 0.25f}, FloatCase{"4e", 4.0f}, FloatCase{"7.5kg", 7.5f},
                                         FloatCase{"abc", 0.0f}, FloatCase{".", 0.0f}, FloatCase{"-", 0.0f},
                                         FloatCase{"inf", 0.0f}, FloatCase{"nan", 0.0f}, FloatCase{"0x10", 0.0f},
                                         FloatCase{"1e999", FLT_MAX}, FloatCase{"-1e999", -FLT_MAX},
                                         FloatCase{"1e-999", 0.0f}, FloatCase{"1e39", FLT_MAX}));

struct BoolCase {
  const char* token;
  bool value;
};

void PrintTo(const BoolCase& c, std::ostream* out) { *out << '"' << c.token << '"'; }

class ParseBoolTest : public testing::TestWithParam<BoolCase> {};

TEST_P(ParseBoolTest, Reads) {
  EXPECT_EQ(GetParam().value, ValueTokenizer::ParseBool(GetParam().token)) << GetParam().token;
}

// The word "true" counts in any case but must be the whole token; otherwise the token is true when
// it reads as a nonzero number. "truex" and "yes" are neither, so they are false.
INSTANTIATE_TEST_SUITE_P(Tokens, ParseBoolTest,
                         testing::Values(BoolCase{"true", true}, BoolCase{"TRUE", true}, BoolCase{"TrUe", true},
                                         BoolCase{"false", false}, BoolCase{"FALSE", false}, BoolCase{"2", true},
                                         BoolCase{"1", true}, BoolCase{"0", false}, BoolCase{"-1", true},
                                         BoolCase{"yes", false}, BoolCase{"0x1", true}, BoolCase{"truex", false}));

}  // namespace

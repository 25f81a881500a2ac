#pragma once
// Reads the tokens of one text-data value: words, integers (decimal or "0x"
// hexadecimal), floats, points and booleans. Tokens are separated by runs of
// blanks, tabs, commas and parentheses, so "(10, 20)", "10 20" and "10,20" are the
// same two tokens. Each Next operation takes the next token; with none left it
// gives its empty result (null, 0, 0.0, (0, 0), false) and stays at the end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "QelSDK/src/geometry/Point.h"

class ValueTokenizer {
 public:
  // A null text has no tokens.
  explicit ValueTokenizer(const char* text);
  explicit ValueTokenizer(std::string_view text);

  // The token, valid while the tokenizer lives; null when none is left.
  const char* NextString();
  int NextInt();
  // x, then y, each by NextInt.
  Qel::Point NextPoint();
  float NextFloat();
  bool NextBool();

  // The same, held within [min, max]: a number beyond the range reads as the
  // nearer end (a missing token or a non-number still reads 0, clamped too).
  int NextIntWithin(int min, int max);
  float NextFloatWithin(float min, float max);
  Qel::Point NextPointWithin(int min, int max);

  // The same, checked: a number outside [min, max] (a missing token or a
  // non-number reads 0, as above) or a missing word throws Qel::DataValueError
  // naming `key`.
  int RequireInt(const char* key, int min, int max);
  float RequireFloat(const char* key, float min, float max);
  Qel::Point RequirePoint(const char* key, int min, int max);
  const char* RequireString(const char* key);

  size_t TokenCount() const { return starts_.size(); }
  size_t Remaining() const { return starts_.size() - cursor_; }

  // The readings of one token, as the Next operations apply them.
  // Decimal with optional sign up to the first non-digit ("12px" is 12, "abc" 0,
  // clamped to the int range); "0x" followed by hexadecimal digits when the token
  // has at least three characters (clamped to 32 bits, then taken as int).
  static int ParseInt(std::string_view token);
  // Decimal floating point (sign, digits, fraction, exponent) up to the first
  // character that does not fit; 0.0 when there is no number. Independent of the
  // host's locale.
  static float ParseFloat(std::string_view token);
  // "true" and "false" in any letter case, otherwise whether ParseInt is non-zero.
  static bool ParseBool(std::string_view token);

 private:
  const char* Next();

  std::string text_;            // the copy, with every separator replaced by a zero byte
  std::vector<size_t> starts_;  // where each token begins in text_
  size_t cursor_ = 0;
};

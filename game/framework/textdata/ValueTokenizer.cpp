/*
 * Cuts a value text into words once, in the constructor, and then hands them out one after another
 * through a shared cursor. The readers differ in how they treat a bad or absent word: the plain
 * ones give zero, the Within ones clamp into the range, and the Require ones throw an error
 * carrying the key. The static Parse functions do the conversion, and can be used without a
 * tokenizer.
 */
#include "game/framework/textdata/ValueTokenizer.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include "QelSDK/src/foundation/AsciiCase.h"
#include "base/DataValueError.h"

namespace {

// Brackets and commas count as blanks, so "(12, 34)" and "12 34" give the same two words.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '(' || c == ')'; }

// The white space that the C library's number readers skip.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename T>
[[noreturn]] void OutOfRange(const char* key, T min, T max, const char* token) {
  auto text = [](T value) {
    if constexpr (std::is_floating_point_v<T>) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
      return std::string(buffer);
    } else {
      return std::to_string(value);
    }
  };
  // The message quotes the word as it stood in the text, not the number read from it, so a typing
  // error stays visible.
  throw Qel::DataValueError(key ? key : "", "must lie between " + text(min) + " and " + text(max) + " (is " +
                                                (token ? std::string(token) : std::string("missing")) + ")");
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

ValueTokenizer::ValueTokenizer(const char* text) : ValueTokenizer(text ? std::string_view(text) : std::string_view()) {}

ValueTokenizer::ValueTokenizer(std::string_view text) : text_(text) {
  bool inToken = false;
  for (size_t i = 0; i < text_.size(); ++i) {
    if (IsSeparator(text_[i]) || text_[i] == '\0') {
      // Each separator becomes a zero, which makes every word a C string inside text_ without
      // copying it. Runs of separators yield no empty words.
      text_[i] = '\0';
      inToken = false;
    } else if (!inToken) {
      // Offsets are stored rather than pointers, so they stay right if the tokenizer is copied or
      // moved.
      starts_.push_back(i);
      inToken = true;
    }
  }
}

const char* ValueTokenizer::Next() {
  if (cursor_ >= starts_.size()) return nullptr;
  // The pointer leads into text_ and is valid only as long as the tokenizer's text is.
  return text_.c_str() + starts_[cursor_++];
}

const char* ValueTokenizer::NextString() { return Next(); }

int ValueTokenizer::NextInt() {
  const char* token = Next();
  return token ? ParseInt(token) : 0;
}

Qel::Point ValueTokenizer::NextPoint() {
  // Two statements keep x before y; as arguments of one call, the order of the two reads would be
  // unspecified.
  const int x = NextInt();
  const int y = NextInt();
  return Qel::Point(x, y);
}

float ValueTokenizer::NextFloat() {
  const char* token = Next();
  return token ? ParseFloat(token) : 0.0f;
}

// An absent word counts as 0 before the clamp, so with a range of 1 to 5 it gives 1. The minimum
// must not exceed the maximum, a condition of std::clamp.
int ValueTokenizer::NextIntWithin(int min, int max) { return std::clamp(NextInt(), min, max); }

float ValueTokenizer::NextFloatWithin(float min, float max) { return std::clamp(NextFloat(), min, max); }

Qel::Point ValueTokenizer::NextPointWithin(int min, int max) {
  const int x = NextIntWithin(min, max);
  const int y = NextIntWithin(min, max);
  return Qel::Point(x, y);
}

int ValueTokenizer::RequireInt(const char* key, int min, int max) {
  const char* token = Next();
  // An absent word is refused only when 0 lies outside the range; with 0 to 10 it passes as 0.
  const int value = token ? ParseInt(token) : 0;
  if (value < min || value > max) OutOfRange(key, min, max, token);
  return value;
}

float ValueTokenizer::RequireFloat(const char* key, float min, float max) {
  const char* token = Next();
  const float value = token ? ParseFloat(token) : 0.0f;
  // Written as a negated test so that a NaN, which fails every comparison, is refused too.
  if (!(value >= min && value <= max)) OutOfRange(key, min, max, token);
  return value;
}

Qel::Point ValueTokenizer::RequirePoint(const char* key, int min, int max) {
  const int x = RequireInt(key, min, max);
  const int y = RequireInt(key, min, max);
  return Qel::Point(x, y);
}

const char* ValueTokenizer::RequireString(const char* key) {
  const char* token = Next();
  if (!token) {
    // A failed Next leaves the cursor where it was, so after two words taken the message asks for
    // at least 3.
    throw Qel::DataValueError(key ? key : "", "needs at least " + std::to_string(cursor_ + 1) + " words");
  }
  return token;
}

bool ValueTokenizer::NextBool() {
  const char* token = Next();
  return token ? ParseBool(token) : false;
}

int ValueTokenizer::ParseInt(std::string_view token) {
  // Hexadecimal needs a small "x", a digit's place after it and no sign or blank in front; "0X10"
  // takes the decimal path and gives 0.
  if (token.size() >= 3 && token[0] == '0' && token[1] == 'x') {
    uint64_t value = 0;
    for (size_t i = 2; i < token.size(); ++i) {
      const int digit = HexValue(token[i]);
      if (digit < 0) break;
      // Capping at every step keeps a long number from wrapping around in 64 bits. The result is
      // then taken as a bit pattern: "0x1F" gives 31, "0xFFFFFFFF" and anything larger give -1.
      value = std::min<uint64_t>(value * 16 + static_cast<uint64_t>(digit), 0xFFFFFFFFu);
    }
    return static_cast<int>(static_cast<uint32_t>(value));
  }
  size_t i = 0;
  while (i < token.size() && IsSpace(token[i])) ++i;
  bool negative = false;
  // Takes one sign at most: "--5" stops at the second one and gives 0.
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  int64_t value = 0;
  // One above the largest int, so that -2147483648 can still be reached; without its minus sign
  // the same number is clamped to 2147483647.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int>::max()} + 1;
  // Stops at the first other character, so "12abc" gives 12.
  for (; i < token.size() && IsDigit(token[i]); ++i) {
    value = std::min<int64_t>(value * 10 + (token[i] - '0'), kLimit);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float ValueTokenizer::ParseFloat(std::string_view token) {
  size_t i = 0;
  while (i < token.size() && IsSpace(token[i])) ++i;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  // The sign is already taken off, because std::from_chars does not accept a leading plus.
  const std::string_view rest = token.substr(i);
  // Only a plain decimal number: no "inf", "nan" or hexadecimal forms.
  const bool startsNumber =
      !rest.empty() && (IsDigit(rest[0]) || (rest[0] == '.' && rest.size() > 1 && IsDigit(rest[1])));
  if (!startsNumber) return 0.0f;
  double value = 0.0;
  // Does not depend on the locale, so the decimal point is a dot on every system. Text after the
  // number is ignored: "1.5x" gives 1.5.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Too small reads as zero, too large as the largest float.
    const std::string_view number(rest.data(), static_cast<size_t>(end - rest.data()));
    const size_t exponent = number.find_first_of("eE");
    // An out-of-range result leaves `value` unset, so the exponent's sign decides: "1e-999" gives
    // 0, "1e999" the largest float.
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
    value = tiny ? 0.0 : DBL_MAX;
  } else if (error != std::errc()) {
    return 0.0f;
  }
  // The cap precedes the cast, since converting a double beyond the range of float is undefined.
  value = std::min(value, static_cast<double>(FLT_MAX));
  const float result = static_cast<float>(value);
  return negative ? -result : result;
}

bool ValueTokenizer::ParseBool(std::string_view token) {
  if (Qel::EqualsNoCase(token, "true")) return true;
  if (Qel::EqualsNoCase(token, "false")) return false;
  // Other words go by their number: "2" is true, while "yes" reads as 0 and is false.
  return ParseInt(token) != 0;
}

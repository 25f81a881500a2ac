#pragma once
// Arithmetic for numbers that come from data files (and for everything computed
// from them): sums, differences, products and negations of ints clamp to the
// int range instead of overflowing, and floating-point values convert to int
// clamped to that range, NaN as 0. A value at a limit stays at the limit, so an
// absurd number read from a file stays absurd but never wraps into a plausible
// one, and never makes the arithmetic undefined.

#include <concepts>
#include <cstdint>
#include <limits>

namespace Qel {

inline constexpr int kIntMax = std::numeric_limits<int>::max();
inline constexpr int kIntMin = std::numeric_limits<int>::min();

constexpr int SatAdd(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kIntMax : kIntMin;
  return sum;
}

constexpr int SatSub(int a, int b) {
  int difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? kIntMax : kIntMin;
  return difference;
}

constexpr int SatMul(int a, int b) {
  int product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return (a < 0) != (b < 0) ? kIntMin : kIntMax;
  return product;
}

constexpr int SatNeg(int a) { return a == kIntMin ? kIntMax : -a; }

constexpr int SatAbs(int a) { return a < 0 ? SatNeg(a) : a; }

// A wider integer, clamped to the int range.
template <std::integral T>
constexpr int ClampToInt(T value) {
  if constexpr (std::numeric_limits<T>::is_signed) {
    const auto wide = static_cast<int64_t>(value);
    if (wide < kIntMin) return kIntMin;
    if (wide > kIntMax) return kIntMax;
  } else {
    if (static_cast<uint64_t>(value) > static_cast<uint64_t>(kIntMax)) return kIntMax;
  }
  return static_cast<int>(value);
}

// A floating-point value cut toward zero (as a cast does), clamped to the int
// range; NaN gives 0.
template <std::floating_point T>
constexpr int ClampToInt(T value) {
  const auto wide = static_cast<double>(value);
  if (!(wide == wide)) return 0;
  if (wide >= 2147483648.0) return kIntMax;
  if (wide <= -2147483649.0) return kIntMin;
  return static_cast<int>(wide);
}

// The nearest int (halves away from zero), clamped as ClampToInt.
template <std::floating_point T>
constexpr int RoundToInt(T value) {
  const auto wide = static_cast<double>(value);
  return ClampToInt(wide < 0.0 ? wide - 0.5 : wide + 0.5);
}

}  // namespace Qel

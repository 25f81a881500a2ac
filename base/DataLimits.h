#pragma once
// The ranges the numbers of data files keep to, checked where they are read
// (a value outside ends the room with an error naming the room, the file and
// the key). Within them, what the game computes from the values stays far
// inside the int range.

namespace Qel::DataLimit {

// A position, size, offset, radius or depth in pixels: far beyond any screen
// or scrolled world, and small enough that the product of two such values, and
// the sum of two such products, still fit in an int.
inline constexpr int kCoordinate = 32767;
// A speed in pixels per second.
inline constexpr int kSpeed = 32767;
// A duration in milliseconds: a day.
inline constexpr int kMilliseconds = 24 * 60 * 60 * 1000;
// A number of things a room makes or counts (fish, turns, rounds).
inline constexpr int kCount = 10000;
// A font's character height in pixels.
inline constexpr int kFontSize = 1000;

}  // namespace Qel::DataLimit

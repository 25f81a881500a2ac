#pragma once
// The ranges the numbers of data files keep to. A value is read as the game
// has always read it wherever that reading is sound, whatever the number: a
// depth only orders objects, a duration of zero or less is due at once, a
// text box of no width shows nothing. Where a reading would carry the
// arithmetic out of the int range, the value is held at the nearer end of its
// range instead: positions, offsets and speeds, for which nothing beyond the
// limit would show anyway. Mini-game tuning keeps a range per key, with its
// own least value where the game needs one (a count of things to make that
// memory holds, a range of random draws that is not empty, a level that can
// end); a value outside it ends the room with an error naming the room, the
// file and the key (DataValueError). Within these ranges, what the game
// computes from the values stays far inside the int range.

namespace Qel::DataLimit {

// A position, offset or radius in pixels: far beyond any screen or scrolled
// world, and small enough that the product of two such values, and the sum of
// two such products, still fit in an int.
inline constexpr int kCoordinate = 32767;
// A speed in pixels per second.
inline constexpr int kSpeed = 32767;
// A duration in milliseconds: a day.
inline constexpr int kMilliseconds = 24 * 60 * 60 * 1000;
// A number of things a room makes or counts (fish, turns, rounds).
inline constexpr int kCount = 10000;

}  // namespace Qel::DataLimit

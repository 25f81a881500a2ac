#pragma once
// The 22 things the heroes can carry, by their numbers in the save file. The
// ocean heroes carry 0-2, the tank hero 3-21; 23 means "no item" (nothing
// held, nothing picked up lately).

namespace InventoryItem {

inline constexpr int kMask = 0;
inline constexpr int kAddress = 1;
inline constexpr int kBuddy = 2;
inline constexpr int kBracelet = 3;
inline constexpr int kPufkaCharm = 4;
inline constexpr int kGlorpoCharm = 5;
inline constexpr int kBubblesCharm = 6;
inline constexpr int kScuvellCharm = 7;
inline constexpr int kOstraCharm = 8;
inline constexpr int kZaeCharm = 9;
inline constexpr int kKeys = 10;
inline constexpr int kBubble = 11;
inline constexpr int kPearl = 12;
inline constexpr int kMessage = 13;
inline constexpr int kCalendar = 14;
inline constexpr int kFrond = 15;
inline constexpr int kPebbleSquare = 16;
inline constexpr int kPebbleSphere = 17;
inline constexpr int kPebbleCylinder = 18;
inline constexpr int kPebblePyramid = 19;
inline constexpr int kPebbleDiamond = 20;
inline constexpr int kPebbleBag = 21;

inline constexpr int kCount = 22;
inline constexpr int kNone = 23;

constexpr bool IsItem(int item) { return item >= 0 && item < kCount; }
constexpr bool IsCharm(int item) { return item >= kPufkaCharm && item <= kZaeCharm; }
constexpr bool IsPebble(int item) { return item >= kPebbleSquare && item <= kPebbleDiamond; }

}  // namespace InventoryItem
